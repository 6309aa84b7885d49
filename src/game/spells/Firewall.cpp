#include "game/spells/Firewall.h"

#include <stdexcept>

#include "engine/core/Object.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMatrix.h"
#include "game/state/GameState.h"

namespace game {

ENG_REGISTER(Firewall);

namespace {
constexpr int kSpellLayer = 7;
/// The hero, its own spells, the monsters' attack objects, doors, pickups and test items: the
/// flames touch none of them.
constexpr int kPassedLayers[] = {3, 7, 9, 11, 13, 14};
}  // namespace

void Firewall::fields(eng::FieldVisitor& v) {
  v.field("power", power, eng::Range::atLeast(0));
  // A cycle of no length would keep the window open for good.
  v.field("tickTime", tickTime, eng::Range::size());
  v.field("fireTime", fireTime, eng::Range::atLeast(0));
  v.field("currentTime", currentTime, eng::Range::atLeast(0));
  v.field("currentTime_tick", currentTime_tick, eng::Range::atLeast(0));
  v.field("manaConsum", manaConsum, eng::Range::atLeast(0));
}

void Firewall::loadAssets(eng::Assets&) {
  const eng::Collider* c = object().get<eng::Collider>();
  if (!c || !c->trigger)
    throw std::invalid_argument(
        "a Collider with \"trigger\": true on the fire wall's object: monsters are burnt "
        "while they overlap it");
}

void Firewall::setup() {
  PassThroughFriends();
  // The first window is open at once: a monster standing where the wall rises burns at once.
  currentTime_tick = tickTime;
}

void Firewall::frame() {
  Burn();
  BurnOut();
  Tick();
}

void Firewall::PassThroughFriends() {
  // A global switch, made by the first spell: asking again would only re-filter every world.
  for (int layer : kPassedLayers)
    if (eng::LayerMatrix::collides(kSpellLayer, layer))
      eng::LayerMatrix::setCollision(kSpellLayer, layer, false);
}

void Firewall::Burn() {
  currentTime += deltaTime();
  currentTime_tick += deltaTime();
}

void Firewall::BurnOut() {
  if (currentTime <= fireTime) return;
  // The first piece to burn out silences the whole wall's sound.
  GameState::of(scene()).lower(Cue::audio_fire_area);
  scene().remove(object());
}

void Firewall::Tick() {
  if (currentTime_tick > tickTime) currentTime_tick = 0;
}

}  // namespace game
