/*
 * An object outside a scene gives an empty handle; otherwise the scene resolves slot and serial on
 * each get().
 */
#include "engine/core/ObjectRef.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"

namespace eng {

ObjectRef::ObjectRef(Object* o) {
  if (o && o->scene()) {
    scene_ = o->scene();
    slot_ = o->slot_;
    serial_ = o->serial_;
  }
}

Object* ObjectRef::get() const { return scene_ ? scene_->resolve(slot_, serial_) : nullptr; }

}  // namespace eng
