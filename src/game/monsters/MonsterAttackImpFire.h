#pragma once
// A fire imp's fireball: flies level at the speed the imp gave it until it touches anything,
// then stops, plays its burst and goes. It hurts nothing itself; the hero takes its `power`.
#include <string>
#include <vector>

#include "game/state/MonsterBlow.h"

namespace eng {
class Animator;
class Body;
class Collider;
}  // namespace eng

namespace game {

class MonsterAttackImpFire : public MonsterBlow {
  ENG_COMPONENT(MonsterAttackImpFire)
 public:
  /// The fire imp replaces its power with its own; it passes the core by.
  MonsterAttackImpFire()
      : MonsterBlow({.power = 2, .hurtsCore = false, .spike = false, .sort = BlowSort::kIncoming}) {
  }

  void fields(eng::FieldVisitor& v) override;
  /// Refuses a template without the body, trigger collider, sprite and animator it flies,
  /// faces its way and bursts with, or whose graph has no bool "isHit".
  void loadAssets(eng::Assets& assets) override;
  void usedAnimStates(std::vector<std::string>& out) const override;
  void setup() override;
  /// Anything it touches stops it, the step a contact begins in and every step it lasts alike.
  void onTriggerBegin(eng::Object& other) override;
  void onTriggerStay(eng::Object& other) override;
  void frame() override;

 private:
  void PassThroughMonsterSide();
  void Burst();
  void EndWhenPlayedThrough();

  eng::Animator* anim = nullptr;
  eng::Body* fire = nullptr;
  eng::Collider* coll = nullptr;
};

}  // namespace game
