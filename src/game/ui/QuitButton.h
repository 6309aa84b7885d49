#pragma once
// The start screen's Quit button: ends the program where the run may be ended from its own
// screens (a program on this machine); on a browser page, which its tab closes, the button
// and everything beneath it are hidden as the screen sets up.
#include "engine/core/Behaviour.h"

namespace game {

class QuitButton : public eng::Behaviour {
  ENG_COMPONENT(QuitButton)
 public:
  void setup() override;
  /// Asks the engine to end the run after this frame.
  void OnClickQuit();
};

}  // namespace game
