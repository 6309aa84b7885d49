#pragma once
// A bolt of the first wind form: the hero's basic wind bolt.
#include "game/spells/Bolt.h"
#include "game/state/Cue.h"

namespace game {

class Wind1 : public Bolt {
  ENG_COMPONENT(Wind1)
 public:
  Wind1()
      : Bolt({.power = 0.5f,
              .manaConsum = 1.0f,
              .endState = "wind_3_end",
              .hitCue = Cue::audio_wind_hit,
              .effect = SpellEffect::kWind1}) {}

  /// The bolt's body, found at setup.
  eng::Body* wind() const { return body(); }
};

}  // namespace game
