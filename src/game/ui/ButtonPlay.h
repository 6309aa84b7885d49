#pragma once
// The start screen's buttons: play opens the hero selection, the mage is the one hero that
// can be chosen (the others say they are coming soon), and start stores the choice and opens
// the play field.
#include "engine/core/Behaviour.h"

namespace game {

class ButtonPlay : public eng::Behaviour {
  ENG_COMPONENT(ButtonPlay)
 public:
  void OnClickPlay();
  void OnClickKnight();
  void OnClickMage();
  void OnClickRogue();
  void OnClickStart();
};

}  // namespace game
