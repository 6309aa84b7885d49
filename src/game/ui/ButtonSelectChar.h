#pragma once
// A second set of hero-selection handlers: the mage handler logs the click and marks hero
// button 1 as taken, which lasts until the canvas's next frame sets the hero buttons from the
// chosen hero again; start, as the start screen's own, stores the chosen hero and opens the
// play field.
#include "engine/core/Behaviour.h"

namespace game {

class ButtonSelectChar : public eng::Behaviour {
  ENG_COMPONENT(ButtonSelectChar)
 public:
  void OnClickKnight();
  void OnClickMage();
  void OnClickRogue();
  void OnClickStart();
};

}  // namespace game
