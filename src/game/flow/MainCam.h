#pragma once
// The play camera: follows the hero's position, which the round controller copies into the
// class-wide posx and posy each physics step, inside designer-set limits.
#include "engine/core/Behaviour.h"

namespace game {

class MainCam : public eng::Behaviour {
  ENG_COMPONENT(MainCam)
 public:
  /// The point to follow, written by the round controller; kept across scene loads.
  static inline float posx = 0, posy = 0;
};

}  // namespace game
