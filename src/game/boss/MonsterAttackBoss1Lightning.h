#pragma once
// The boss's lightning: falls straight down onto where the hero stood and passes through whatever
// it meets, crackling with the beam's impact sound while it overlaps anything.
#include "game/boss/Boss1Magic.h"
#include "game/state/Cue.h"

namespace game {

class MonsterAttackBoss1Lightning : public Boss1Magic {
  ENG_COMPONENT(MonsterAttackBoss1Lightning)
 public:
  MonsterAttackBoss1Lightning()
      : Boss1Magic({nullptr, Cue::audio_laser_hit, BlowSort::kFromAbove}) {}
};

}  // namespace game
