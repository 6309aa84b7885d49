#pragma once
// A bolt of the first ice form: the hero's basic ice bolt.
#include "game/spells/Bolt.h"
#include "game/state/Cue.h"

namespace game {

class ice1 : public Bolt {
  ENG_COMPONENT(ice1)
 public:
  ice1()
      : Bolt({.power = 1.0f,
              .manaConsum = 1.0f,
              .endState = "ice_3_end",
              .hitCue = Cue::audio_ice_hit,
              .effect = SpellEffect::kIce1}) {}

  /// The bolt's body, found at setup.
  eng::Body* ice() const { return body(); }
};

}  // namespace game
