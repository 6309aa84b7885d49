#pragma once
// The play field's panel buttons: retry after a defeat, and the return-home question. They
// only raise and lower the round controller's flags; its next frame does the rest.
#include "engine/core/Behaviour.h"

namespace game {

class ButtonRetry : public eng::Behaviour {
  ENG_COMPONENT(ButtonRetry)
 public:
  void OnClickRetry();
  /// Opens the return question.
  void OnClickHome();
  /// Yes: back to the start screen.
  void OnClickHome_Y();
  /// No: the question closes on the next frame.
  void OnClickHome_N();
};

}  // namespace game
