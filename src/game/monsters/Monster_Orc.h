#pragma once
// The orc: a slow, strong ground monster that senses farther (3 units ahead) and strikes the
// ground, raising a row of five spikes in front of it. Its fields are the ground monsters'
// (GroundMonster), with `attack_spikes` after `drop_item_coin`.
#include "game/monsters/GroundMonster.h"

namespace game {

class Monster_Orc : public GroundMonster {
  ENG_COMPONENT(Monster_Orc)
 public:
  static const GroundKind kKind;

  Monster_Orc() : GroundMonster(kKind) {}

  /// The spike row (a MonsterAttackSpikeGenerator), placed halfway through each strike.
  eng::TemplateRef attack_spikes;

 protected:
  void AttackField(eng::FieldVisitor& v) override;
  void CheckAttack() const override;
  void SpawnAttack(eng::Vec3 at, float f) override;
};

}  // namespace game
