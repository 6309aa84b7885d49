#pragma once
// Lets keys and gamepad inputs press and release the scene's on-screen control buttons, the
// way a finger does, so a keyboard or pad player plays exactly the game a touch player plays.
#include <string>
#include <vector>

#include "engine/input/InputMap.h"

namespace eng {

class Input;
class Scene;

/// What a control did to its on-screen button: pressed it, or released it and clicked it,
/// as the pointer `pointer`. Recordings keep these, so a replay needs no input mapping.
struct ControlAction {
  enum class Kind { Press, Release };
  Kind kind = Kind::Press;
  std::string button;
  int pointer = 0;
  friend bool operator==(const ControlAction&, const ControlAction&) = default;
};

class ControlBridge {
 public:
  /// Control i presses its button as pointer kFirstPointer + i: far above the mouse (0) and
  /// the fingers (1..), so a key and a finger on one button each hold it on their own.
  static constexpr int kFirstPointer = 1 << 20;

  explicit ControlBridge(std::vector<InputMap::Control> controls);

  /// Once a frame, after Input::beginFrame and the pointer dispatch: a control whose first
  /// input went down presses its button; when the last one is up it releases and clicks it.
  /// A press and release within one frame does both. Buttons are looked up by name in the
  /// scene each time, so a missing or inactive one is skipped, and a key held across a scene
  /// load presses nothing in the new scene. What was done to a button is added to `done`,
  /// when given.
  void update(Scene& scene, const Input& input, std::vector<ControlAction>* done = nullptr);

  /// Does `a` to the scene's active button of that name, as update does: a press of a
  /// pressable button, a release (with its click) of one the pointer holds. False when
  /// nothing was done.
  static bool apply(Scene& scene, const ControlAction& a);

 private:
  struct Binding {
    InputMap::Control control;
    bool on = false;
  };
  std::vector<Binding> bindings_;
};

}  // namespace eng
