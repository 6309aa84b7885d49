#pragma once
// The play field's camera: follows the hero's position, which the round controller copies
// into `posx` and `posy`, held inside the rectangle the designer sets for the scene.
#include "engine/core/Behaviour.h"

namespace game {

class MainCam : public eng::Behaviour {
  ENG_COMPONENT(MainCam)
 public:
  /// The hero's position to follow: one value for the whole run, kept across scene loads.
  static inline float posx = 0, posy = 0;
  /// Highest and lowest camera y.
  float limit_top = 2.0f;
  float limit_bottom = -10.0f;
  /// Largest and smallest camera x.
  float limit_right = 10.0f;
  float limit_left = -6.5f;
  /// Added to the hero's height before the limits: frames the hero above the screen's middle,
  /// so that one limit rectangle can hold both the field and a room below it. 0 follows the
  /// hero's height exactly.
  float offset_y = 0.0f;

  void fields(eng::FieldVisitor& v) override;
  void frame() override;

 private:
  /// The camera sits this far in front of the play field.
  static constexpr float kDepth = -10;
};

}  // namespace game
