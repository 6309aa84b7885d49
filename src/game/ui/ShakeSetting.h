#pragma once
// The shake row of the return panel: whether heavy blows kick the play field's camera
// (CameraShake), set for the rest of the run, every scene after it too. Its switch calls
// Switch; the text "ShakeState" beneath its object shows "on" or "off", and the switch's label
// "ShakeSwitchLabel" says what a press does.
#include "engine/core/Behaviour.h"

namespace game {

class ShakeSetting : public eng::Behaviour {
  ENG_COMPONENT(ShakeSetting)
 public:
  void setup() override;

  void Switch();

 private:
  /// The texts shown again from the game's setting.
  void Write();
};

}  // namespace game
