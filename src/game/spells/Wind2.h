#pragma once
// A bolt of the second wind form, cast once the hero's wind level is 2: a spiral.
#include "game/spells/Bolt.h"
#include "game/state/Cue.h"

namespace game {

class Wind2 : public Bolt {
  ENG_COMPONENT(Wind2)
 public:
  Wind2()
      : Bolt({.power = 5.0f,
              .manaConsum = 10.0f,
              .endState = "Spiral_End",
              .hitCue = Cue::audio_wind_hit,
              .effect = SpellEffect::kWind2}) {}

  /// The bolt's body, found at setup.
  eng::Body* wind() const { return body(); }
};

}  // namespace game
