#pragma once
// A first-time hint by on-screen controls on the first level: a short outlined word ("Jump")
// beside its buttons, on a plate if its object has an image, drawn while one of them can be
// pressed, until the player has used each of them (both arrows for "Move"); then it fades out
// and stays away for the rest of the game, whatever scenes are loaded meanwhile. Once a control
// has been pressed from the keyboard, every hint names its controls' first keys as well
// ("Jump: Space", "Move: Left / Right"), as the input map binds them.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "game/ui/FadingLabel.h"

namespace eng {
class UiButton;
class UiRect;
}  // namespace eng

namespace game {

class ControlHint : public eng::Behaviour {
  ENG_COMPONENT(ControlHint)
 public:
  /// Names of the controls' button objects.
  std::vector<std::string> buttons;
  /// What the control does, as the hint says it.
  std::string label;
  /// Width of the hint, canvas units, while it names the keys too.
  float keysWidth = 0;
  /// Seconds over which the hint fades once its control was used.
  float fadeTime = 0.5f;

  /// Each of its controls was used: the hint fades and does not come back.
  bool used = false;
  /// How much of the hint is drawn, 0 to 1.
  float shown = 0;

  void fields(eng::FieldVisitor& v) override;
  /// Refuses a hint with no buttons named.
  void loadAssets(eng::Assets& assets) override;
  /// Its place (a UiRect on its object), its words (a UiText beneath it) and its buttons in the
  /// scene.
  std::string missingInScene(const eng::Scene& scene) const override;
  void setup() override;
  void frame() override;

  /// The level the hints are shown on.
  static constexpr int kHintLevel = 1;

 private:
  void Draw();

  std::vector<eng::UiButton*> buttons_;
  eng::UiRect* rect_ = nullptr;
  FadingLabel label_;
  float width_ = 0;
  /// The buttons' press counts last seen.
  std::vector<long long> presses_;
  /// The keyboard keys (input map names) that press the buttons, and the words for the first
  /// of each button's.
  std::vector<std::string> keys_;
  std::string keyWords_;
};

}  // namespace game
