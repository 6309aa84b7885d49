/*
 * Adds up frame time while `onoff` is set and starts again from zero otherwise; a set
 * `victory_end` stays set.
 */
#include "game/ui/Victory.h"

#include "engine/core/Registry.h"

namespace game {

ENG_REGISTER(Victory);

void Victory::fields(eng::FieldVisitor& v) {
  v.field("onoff", onoff);
  v.field("victory_end", victory_end);
}

void Victory::frame() {
  if (!onoff) {
    time = 0;
    return;
  }
  time += deltaTime();
  if (time > kShowSeconds) victory_end = true;
}

}  // namespace game
