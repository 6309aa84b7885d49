#pragma once
// A bolt of the second fire form, cast once the hero's fire level is 2.
#include "game/spells/Bolt.h"
#include "game/state/Cue.h"

namespace game {

class fire2 : public Bolt {
  ENG_COMPONENT(fire2)
 public:
  fire2()
      : Bolt({.power = 10.0f,
              .manaConsum = 10.0f,
              .endState = "fire2_3_end",
              .hitCue = Cue::audio_fire_hit,
              .effect = SpellEffect::kBurn}) {}

  /// The bolt's body, found at setup.
  eng::Body* fire() const { return body(); }
};

}  // namespace game
