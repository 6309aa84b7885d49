/*
 * Lets a dropped coin slide to rest on platforms and removes it when the hero's object touches it.
 * Nothing here adds to the hero's coins.
 */
#include "game/items/Item_Coin.h"

#include <stdexcept>

#include "engine/core/Object.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "game/state/Cue.h"

namespace game {

ENG_REGISTER(Item_Coin);

void Item_Coin::loadAssets(eng::Assets&) {
  const eng::Collider* c = object().get<eng::Collider>();
  if (!object().get<eng::Body>() || !c || c->trigger)
    throw std::invalid_argument(
        "a Body and a solid Collider on the object: it drops and lies with them");
}

void Item_Coin::setup() {
  // onContactStay uses this pointer untested; the check in loadAssets is what vouches for it.
  body = object().get<eng::Body>();
  RaiseCue(scene(), Cue::audio_coin_drop);
}

void Item_Coin::onContactBegin(eng::Object& other) {
  if (other.tag() == "Player") scene().remove(object());
}

void Item_Coin::onContactStay(eng::Object& other) {
  if (other.tag() != "Platform" && other.tag() != "PlatformFloating") return;
  const eng::Vec2 v = body->velocity();
  // Each call leaves a tenth of the sideways speed: 5 becomes 0.5, then 0.05.
  body->setVelocity({v.x * 0.1f, v.y});
}

}  // namespace game
