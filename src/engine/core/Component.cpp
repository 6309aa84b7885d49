/*
 * Reaches the scene through the owning object; inScene() tells beforehand whether scene() may be
 * called.
 */
#include "engine/core/Component.h"

#include <cassert>

#include "engine/core/Object.h"

namespace eng {

Scene& Component::scene() const {
  assert(object_ && object_->scene() && "component is not in a scene");
  return *object_->scene();
}

bool Component::inScene() const { return object_ && object_->scene(); }

}  // namespace eng
