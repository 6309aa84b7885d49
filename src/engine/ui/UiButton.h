#pragma once
// A user-interface button: pointers (or keys standing in for them) press and release it,
// and its events call operations of behaviours by name.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace eng {

class UiButton : public Component {
  ENG_COMPONENT(UiButton)
 public:
  /// Drawn or not ("enabled" in data). A hidden button cannot be pressed.
  bool enabled = true;
  /// A drawn button that is not interactable is shown but cannot be pressed.
  bool interactable = true;
  /// Draw the button dimmed while it is not interactable. Off for buttons whose locked state
  /// means "chosen" or "owned" rather than "unavailable", so they keep their full colour.
  bool dimWhenLocked = true;
  /// Operations to call, each "Class.Operation" (on the first active object of the scene with
  /// a component of that class) or "Class.Operation@Object Name" (on that object). Checked
  /// against the registered operations when loaded.
  std::vector<std::string> onPress, onRelease, onClick;
  /// Buttons of one slide group (a name; empty: none) hand a held pointer on to each other: a
  /// pointer that holds one and slides onto another of the group lets go of the first
  /// (onRelease, no click) and presses the second, as a lift and a new tap would. A rocker a
  /// thumb rolls over, the two direction arrows. Designer data no play changes.
  std::string slideGroup;

  void fields(FieldVisitor& v) override;
  void loadAssets(Assets& assets) override;
  /// A button whose object goes inactive forgets its pointers without a release.
  void onActiveChanged(bool active) override;

  /// Drawn, interactable and on an active object.
  bool pressable() const;
  /// Held by at least one pointer.
  bool isPressed() const { return !pointers_.empty(); }
  /// Presses so far. A reader that polls `isPressed` once a frame misses a press and release
  /// that fall in one frame; comparing this count with the one it saw last catches them.
  long long presses() const { return presses_; }
  bool heldBy(int pointer) const;

  /// `pointer` goes down on the button: onPress. Each pointer presses on its own, so two
  /// fingers on one button give two presses. False (and nothing happens) if not pressable.
  bool press(int pointer);
  /// `pointer` lets go: onRelease, even if the button was hidden meanwhile. No-op for a
  /// pointer that does not hold it.
  void release(int pointer);
  /// onClick, if pressable.
  void click();

 private:
  void run(const std::vector<std::string>& events, const char* field);

  std::vector<int> pointers_;
  long long presses_ = 0;
};

}  // namespace eng
