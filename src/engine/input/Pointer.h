#pragma once
// A pointer event: the mouse or one touch finger going down, moving or up.
#include "engine/core/Math.h"

namespace eng {

struct PointerEvent {
  enum class Kind { Down, Move, Up };
  /// Stable while the pointer is down: 0 for the mouse, 1.. for fingers.
  int id = 0;
  Kind kind = Kind::Down;
  /// Screen pixels from the lower-left corner.
  Vec2 screen;
  friend bool operator==(const PointerEvent&, const PointerEvent&) = default;
};

}  // namespace eng
