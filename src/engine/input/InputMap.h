#pragma once
// Which keys and gamepad inputs make the named axes and buttons, and which of them press the
// on-screen control buttons: the contents of assets/input.json.
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Assets;

struct InputMap {
  /// A pad input shows among the keys as this prefix and its name: "pad a", "pad leftshoulder",
  /// "pad leftx-" (the left stick pushed left), "pad righttrigger+". Keyboard keys go by their
  /// lower-case names: "a", "space", "left", "escape", ";".
  static constexpr std::string_view kPadPrefix = "pad ";

  struct Axis {
    std::string name;
    /// Keys and pad inputs (with the prefix) that push the axis to -1 and +1; both at once give 0.
    std::vector<std::string> negative, positive;
    /// A pad axis ("leftx") read when no key or pad input pushes it; empty when none.
    std::string padAxis;
    /// Pad axis values nearer 0 than this count as 0 (0..1, default 0.25): a resting stick drifts.
    float deadZone = 0.25f;
  };
  struct Button {
    std::string name;
    /// Held while any of these keys or pad inputs is held.
    std::vector<std::string> inputs;
  };
  /// An on-screen control and the keys and pad inputs that press and release it.
  struct Control {
    /// What the control is for ("jump"), for messages.
    std::string name;
    /// Name of the on-screen button object in the scene.
    std::string button;
    std::vector<std::string> inputs;
  };

  std::vector<Axis> axes;
  std::vector<Button> buttons;
  std::vector<Control> controls;

  /// How a player knows an input of these lists: a key by the back end's name for it, as on
  /// its cap ("Left", "A", "Space", "AC Back"), a pad input as listed ("pad a", "pad leftx-").
  static std::string label(std::string_view input);

  /// Reads the text of a mapping file; every error is a DataError naming `file` and the field.
  static InputMap parse(std::string_view text, const std::string& file);
  /// Reads input.json of `assets`' folders, confined to them as every data file is.
  static InputMap read(const Assets& assets);
};

}  // namespace eng
