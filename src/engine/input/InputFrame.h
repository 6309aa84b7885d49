#pragma once
// What an input back end hands over for one frame.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/input/Pointer.h"

namespace eng {

struct InputFrame {
  struct Change {
    enum class Kind { ButtonDown, ButtonUp, KeyDown, KeyUp };
    Kind kind = Kind::ButtonDown;
    std::string name;
    friend bool operator==(const Change&, const Change&) = default;
  };
  /// Presses and releases since the previous frame, in the order they happened.
  std::vector<Change> changes;
  /// Every axis the back end knows, at its value for this frame (-1..1).
  std::map<std::string, float, std::less<>> axes;
  /// Pointer events since the previous frame, in order.
  std::vector<PointerEvent> pointers;
};

}  // namespace eng
