#pragma once
// Plays an animation graph on its object: parameters, current state, normalised time.
#include "engine/core/Component.h"

namespace eng {

class Animator : public Component {
  ENG_COMPONENT(Animator)
 public:
  void onAttach() override;
  void onDetach() override;
  /// Advances the current state and takes at most one transition.
  void advance(float dt);
};

}  // namespace eng
