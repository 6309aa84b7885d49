#pragma once
// A monster's blow: a short-lived hit box in front of the monster. It hurts nothing itself;
// the hero and the core take its `power` when it touches them. It goes at its first lasting
// contact with either of them, or after `finish_time` when it meets neither.
#include "game/state/MonsterBlow.h"

namespace game {

class MonsterAttackMelee : public MonsterBlow {
  ENG_COMPONENT(MonsterAttackMelee)
 public:
  MonsterAttackMelee()
      : MonsterBlow({.power = 0, .hurtsCore = true, .spike = false, .sort = BlowSort::kStruck}) {}

  /// Seconds it lasts when it touches neither the hero nor the core.
  float finish_time = 1;

  void fields(eng::FieldVisitor& v) override;
  /// Refuses a template without a dynamic body and a trigger collider: the core stands on a
  /// static body, and only a moving trigger meets it.
  void loadAssets(eng::Assets&) override;
  void frame() override;
  void onTriggerStay(eng::Object& other) override;

 private:
  void CountDown();
  /// The blow has landed (the hero and the core read it in this same step).
  void Land(const eng::Object& other);

  float count_time = 0;
};

}  // namespace game
