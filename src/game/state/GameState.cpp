#include "game/state/GameState.h"

#include <memory>
#include <string>

#include "engine/core/Scene.h"
#include "engine/core/Services.h"

namespace game {

std::string HeroName(HeroChoice hero) {
  switch (hero) {
    case HeroChoice::knight:
      return "the knight";
    case HeroChoice::mage:
      return "the mage";
    case HeroChoice::rogue:
      return "the rogue";
  }
  return "hero " + std::to_string(static_cast<int>(hero));
}

GameState& GameState::of(eng::Services& services) {
  if (!services.game) services.game = std::make_shared<GameState>();
  return *static_cast<GameState*>(services.game.get());
}

GameState& GameState::of(eng::Scene& scene) { return of(scene.services()); }

void RaiseCue(eng::Scene& scene, Cue cue) { GameState::of(scene).raise(cue); }

}  // namespace game
