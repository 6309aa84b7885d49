#pragma once
// A bolt of the first fire form: the hero's basic fire bolt.
#include "game/spells/Bolt.h"
#include "game/state/Cue.h"

namespace game {

class Fire1 : public Bolt {
  ENG_COMPONENT(Fire1)
 public:
  Fire1()
      : Bolt({.power = 2.0f,
              .manaConsum = 1.0f,
              .endState = "fire_3_end",
              .hitCue = Cue::audio_fire_hit,
              .effect = SpellEffect::kBurn}) {}

  /// The bolt's body, found at setup.
  eng::Body* fire() const { return body(); }
};

}  // namespace game
