#pragma once
// A bolt of the second ice form, cast once the hero's ice level is 2; it hits with the
// ice-area sound.
#include "game/spells/Bolt.h"
#include "game/state/Cue.h"

namespace game {

class Ice2 : public Bolt {
  ENG_COMPONENT(Ice2)
 public:
  Ice2()
      : Bolt({.power = 7.0f,
              .manaConsum = 10.0f,
              .endState = "ice2_3_end",
              .hitCue = Cue::audio_ice_area_hit,
              .effect = SpellEffect::kIce2}) {}

  /// The bolt's body, found at setup.
  eng::Body* ice() const { return body(); }
};

}  // namespace game
