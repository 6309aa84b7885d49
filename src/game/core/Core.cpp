#include "game/core/Core.h"

#include "engine/core/Registry.h"

namespace game {

ENG_REGISTER(Core);

void Core::fields(eng::FieldVisitor& v) {
  v.field("health", health);
  v.field("health_max", health_max);
  v.field("invincibleTime", invincibleTime);
  v.field("hitTime", hitTime);
  v.field("explosion", explosion);
}

// The core's steps are filled in by the next change.
void Core::setup() {}
void Core::frame() {}
void Core::onTriggerStay(eng::Object&) {}

}  // namespace game
