/*
 * Ends a blow in one of two ways, both removing its object from the scene: its clock, advanced
 * each frame, passes the limit, or a lasting contact turns out to be with the hero or the core,
 * told by tag.
 */
#include "game/monsters/MonsterAttackMelee.h"

#include <stdexcept>

#include "engine/core/Object.h"
#include "engine/core/Range.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"

namespace game {

ENG_REGISTER(MonsterAttackMelee);

void MonsterAttackMelee::fields(eng::FieldVisitor& v) {
  v.field("power", power);
  v.field("finish_time", finish_time, eng::Range::atLeast(0));
}

void MonsterAttackMelee::loadAssets(eng::Assets&) {
  const eng::Body* b = object().get<eng::Body>();
  const eng::Collider* c = object().get<eng::Collider>();
  if (!b || b->type != eng::Body::kDynamic || !c || !c->trigger)
    throw std::invalid_argument(
        "a dynamic Body and a Collider with \"trigger\": true on the blow's object: the hero "
        "and the core meet the blow through them");
}

void MonsterAttackMelee::frame() { CountDown(); }

void MonsterAttackMelee::onTriggerStay(eng::Object& other) { Land(other); }

void MonsterAttackMelee::CountDown() {
  count_time += deltaTime();
  // The limit itself still counts as alive: with a finish_time of 1 and frames of 0.25 s, the
  // fourth frame reaches 1.0 and keeps the blow, the fifth removes it.
  if (count_time > finish_time) scene().remove(object());
}

void MonsterAttackMelee::Land(const eng::Object& other) {
  if (other.tag() == "Player" || other.tag() == "Core") scene().remove(object());
}

}  // namespace game
