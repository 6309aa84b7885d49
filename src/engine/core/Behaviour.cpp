/*
 * Answers step time and delayed calls through the scene, so the behaviour must be in one.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/Scene.h"

namespace eng {

float Behaviour::deltaTime() const {
  const Scene& s = scene();
  return s.inPhysicsStep() ? s.clock().fixedStep : s.clock().frameTime;
}

void Behaviour::callLater(const char* op, float delay) { scene().callLater(*this, op, delay); }

}  // namespace eng
