#pragma once
// One ground spike of an orc's row: it hurts nothing itself; the hero (thrown up by it) and
// the core take its `power` on contact. It lives for one play of its animation.
#include "engine/core/Behaviour.h"

namespace eng {
class Animator;
}

namespace game {

class MonsterAttackSpike : public eng::Behaviour {
  ENG_COMPONENT(MonsterAttackSpike)
 public:
  /// Damage it carries; its generator sets it to the orc's power.
  float power = 0;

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
