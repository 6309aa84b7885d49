/*
 * Checks on loading that the object has the body and the kind of collider its touch needs, then
 * passes the matching engine callback on to Taken. The other callback is ignored, so a pickup
 * answers to one kind of touch.
 */
#include "game/items/Pickup.h"

#include <stdexcept>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"

namespace game {

void Pickup::fields(eng::FieldVisitor& v) { v.field("isTestItem", isTestItem); }

void Pickup::loadAssets(eng::Assets&) {
  const eng::Object& o = object();
  const eng::Collider* c = o.get<eng::Collider>();
  const bool wantTrigger = touch == Touch::kTrigger;
  if (!o.get<eng::Body>())
    throw std::invalid_argument("a Body on the pickup's object: drops are pushed out by it");
  if (!c || c->trigger != wantTrigger)
    throw std::invalid_argument(
        wantTrigger ? "a Collider with \"trigger\": true: the hero walks into it"
                    : "a solid Collider: it lies on platforms and the hero bumps it");
}

void Pickup::onContactBegin(eng::Object& other) {
  if (touch == Touch::kSolid) Taken(other);
}

void Pickup::onTriggerBegin(eng::Object& other) {
  if (touch == Touch::kTrigger) Taken(other);
}

void Pickup::Taken(const eng::Object& other) {
  if (other.tag() != "Player" && other.tag() != "Effect") return;
  // The pointer to member picks the flag the derived class named: for Item_Fire this sets
  // fireRespawn. Items without isTestItem leave the game state alone.
  if (isTestItem) GameState::of(scene()).*respawnFlag = true;
  scene().remove(object());
}

}  // namespace game
