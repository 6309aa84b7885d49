/*
 * Looks up its body and the platform mask once in `setup`; each frame then probes for ground,
 * picks a direction, pushes and caps the speed. Without a body it does nothing.
 */
#include "sandbox/Walker.h"

#include <algorithm>

#include "engine/core/Registry.h"
#include "engine/core/Scene.h"
#include "engine/physics/Body.h"
#include "engine/physics/PhysicsWorld.h"

namespace sandbox {

ENG_REGISTER(Walker);

void Walker::fields(eng::FieldVisitor& v) {
  v.field("push", push);
  v.field("maxSpeed", maxSpeed, eng::Range::atLeast(0));
  v.field("probe", probe, eng::Range::size());
  v.field("turnAt", turnAt, eng::Range::atLeast(0));
  v.field("direction", direction, eng::Range{-1, 1});
}

void Walker::setup() {
  body_ = object().get<eng::Body>();
  ground_ = eng::PhysicsWorld::mask({"Platform"});
}

void Walker::frame() {
  if (!body_) return;
  eng::Vec2 at = object().position().xy();
  if (!scene().physics().rayHits(at, {0, -1}, probe, ground_)) return;  // in the air
  // Strict comparisons: exactly at `turnAt` it keeps its direction.
  if (at.x > turnAt) direction = -1;
  if (at.x < -turnAt) direction = 1;
  body_->addImpulse({push * static_cast<float>(direction), 0});
  eng::Vec2 v = body_->velocity();
  // Capped after the push, sideways only, so falling speed is kept.
  v.x = std::clamp(v.x, -maxSpeed, maxSpeed);
  body_->setVelocity(v);
}

}  // namespace sandbox
