/*
 * Makes the shared game record on first request, keeps it in the engine's services and clears its
 * handles as scenes end.
 */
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
  if (!services.game) {
    auto state = std::make_shared<GameState>();
    // The hook holds a plain pointer, taken before `state` is moved from; services.game owns the
    // record, so the hook relies on it staying there.
    services.sceneEnding = [raw = state.get()](eng::Scene& scene) { raw->forget(scene); };
    services.game = std::move(state);
  }
  return *static_cast<GameState*>(services.game.get());
}

void GameState::forget(const eng::Scene& scene) {
  if (manager.scene() == &scene) manager = {};
  if (hero.scene() == &scene) hero = {};
}

GameState& GameState::of(eng::Scene& scene) { return of(scene.services()); }

void RaiseCue(eng::Scene& scene, Cue cue) { GameState::of(scene).raise(cue); }

}  // namespace game
