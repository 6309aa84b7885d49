/*
 * Keeps a spike alive for one pass of its clip. Loading rejects an object that lacks the needed
 * parts, setup caches the Animator, and each frame compares the clip's progress with its end.
 */
#include "game/monsters/MonsterAttackSpike.h"

#include <stdexcept>

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"

namespace game {

ENG_REGISTER(MonsterAttackSpike);

void MonsterAttackSpike::fields(eng::FieldVisitor& v) { v.field("power", power); }

void MonsterAttackSpike::loadAssets(eng::Assets&) {
  const eng::Body* b = object().get<eng::Body>();
  const eng::Collider* c = object().get<eng::Collider>();
  if (!b || b->type != eng::Body::kDynamic || !c || !c->trigger || !object().get<eng::Animator>())
    throw std::invalid_argument(
        "a dynamic Body, a Collider with \"trigger\": true and an Animator on the spike's "
        "object: the hero and the core meet it through the first two, the last one ends it");
}

// frame() reads anim without a null test, relying on loadAssets() having refused an object with no
// Animator.
void MonsterAttackSpike::setup() { anim = object().get<eng::Animator>(); }

void MonsterAttackSpike::frame() { SinkWhenPlayedThrough(); }

void MonsterAttackSpike::SinkWhenPlayedThrough() {
  // Whatever the state: the spike's graph plays one clip, rise to sink.
  if (anim->normalizedTime() >= 1) scene().remove(object());
}

}  // namespace game
