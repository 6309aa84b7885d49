#pragma once
// The input the game reads during a frame: named axes, named buttons and keyboard keys, and
// the frame's pointer events. Refreshed once per frame from its back end.
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputBackend.h"

namespace eng {

class Input {
 public:
  /// Without a back end nothing is ever pressed.
  explicit Input(InputBackend* backend = nullptr) : backend_(backend) {}
  void setBackend(InputBackend* b) { backend_ = b; }

  /// Takes the next frame's state from the back end; "went down/up" answers cover only the
  /// changes handed over here.
  void beginFrame();

  /// Raw value of a named axis ("Horizontal"), -1..1; 0 for an axis never reported.
  float axisRaw(std::string_view name) const;
  /// Named buttons ("Jump", "Fire1", "Fire3"). A button pressed and released within one
  /// frame went down and up in that frame but is not held at its end.
  bool buttonHeld(std::string_view name) const { return buttons_.held.contains(name); }
  bool buttonWentDown(std::string_view name) const { return buttons_.down.contains(name); }
  bool buttonWentUp(std::string_view name) const { return buttons_.up.contains(name); }
  /// Keyboard keys by name ("w", "a", "1", "space"), same rules as buttons.
  bool keyHeld(std::string_view name) const { return keys_.held.contains(name); }
  bool keyWentDown(std::string_view name) const { return keys_.down.contains(name); }
  bool keyWentUp(std::string_view name) const { return keys_.up.contains(name); }
  /// This frame's pointer events, in order.
  const std::vector<PointerEvent>& pointerEvents() const { return pointers_; }

 private:
  struct Switches {
    std::set<std::string, std::less<>> held, down, up;
    void press(const std::string& name);
    void release(const std::string& name);
  };
  InputBackend* backend_;
  Switches buttons_, keys_;
  std::map<std::string, float, std::less<>> axes_;
  std::vector<PointerEvent> pointers_;
};

}  // namespace eng
