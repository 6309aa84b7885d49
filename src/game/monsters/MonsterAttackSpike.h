#pragma once
// One ground spike of an orc's row: it hurts nothing itself; the hero (thrown up by it) and
// the core take its `power` on contact. It lives for one play of its animation.
#include "game/state/MonsterBlow.h"

namespace eng {
class Animator;
}

namespace game {

class MonsterAttackSpike : public MonsterBlow {
  ENG_COMPONENT(MonsterAttackSpike)
 public:
  /// Its generator sets its power to the orc's.
  MonsterAttackSpike()
      : MonsterBlow({.power = 0, .hurtsCore = true, .spike = true, .sort = BlowSort::kIncoming}) {}

  void fields(eng::FieldVisitor& v) override;
  /// Refuses a template without a dynamic body, a trigger collider and an animator: the core
  /// stands on a static body, and the animation sets the spike's life.
  void loadAssets(eng::Assets&) override;
  void setup() override;
  void frame() override;

 private:
  void SinkWhenPlayedThrough();

  eng::Animator* anim = nullptr;
};

}  // namespace game
