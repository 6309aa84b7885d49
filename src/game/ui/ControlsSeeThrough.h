#pragma once
// Lets the field show through the on-screen controls: a control with the Core, a monster, a
// blow or a coin behind it (or about to come behind it, within `margin`) turns see-through at
// once, and comes back to full strength over `fade_in` seconds once the figure has gone. It
// sits on the controls' canvas and looks after every button on it; the buttons still take
// touches as ever.
#include <vector>

#include "engine/core/Behaviour.h"
#include "game/ui/FieldFigures.h"

namespace eng {
class Camera;
class UiButton;
class UiRect;
}  // namespace eng

namespace game {

class ControlsSeeThrough : public eng::Behaviour {
  ENG_COMPONENT(ControlsSeeThrough)
 public:
  /// Share of its strength a control keeps while something shows through it.
  float see_through = 0.3f;
  /// Seconds a control takes to come back to full strength.
  float fade_in = 0.25f;
  /// Canvas units around a control within which a figure already counts as behind it.
  float margin = 12;

  void fields(eng::FieldVisitor& v) override;
  void setup() override;
  void lateFrame() override;

 private:
  struct Control {
    eng::UiRect* rect = nullptr;
    const eng::UiButton* button = nullptr;
  };
  std::vector<Control> controls_;
  const eng::Camera* camera_ = nullptr;
  std::vector<FieldFigure> figures_;
};

}  // namespace game
