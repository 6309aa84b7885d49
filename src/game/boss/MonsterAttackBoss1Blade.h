#pragma once
// The boss's blade: flies level away from the boss and stops at the first thing it touches; it
// rings with the final beam's sound.
#include "game/boss/Boss1Magic.h"
#include "game/state/Cue.h"

namespace game {

class MonsterAttackBoss1Blade : public Boss1Magic {
  ENG_COMPONENT(MonsterAttackBoss1Blade)
 public:
  MonsterAttackBoss1Blade()
      : Boss1Magic({"Monster_Attack_Boss1Blade_Hit", Cue::audio_laser, BlowSort::kIncoming}) {}
};

}  // namespace game
