#pragma once
// The boss's fire ball: flies level away from the boss and stops at the first thing it touches,
// with the fire cast's sound.
#include "game/boss/Boss1Magic.h"
#include "game/state/Cue.h"

namespace game {

class MonsterAttackBoss1Fire : public Boss1Magic {
  ENG_COMPONENT(MonsterAttackBoss1Fire)
 public:
  MonsterAttackBoss1Fire()
      : Boss1Magic({"Monster_Attack_Boss1Fire_Hit", Cue::audio_fire, BlowSort::kIncoming}) {}
};

}  // namespace game
