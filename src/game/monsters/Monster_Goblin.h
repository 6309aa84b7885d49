#pragma once
// The goblin, the reference ground monster: it walks to the middle of the field, swings its
// club at the hero or the core right in front of it, and chases the hero once it has seen
// him. Its fields are the ground monsters' (GroundMonster), with `attack_melee` after
// `drop_item_coin`.
#include "game/monsters/GroundMonster.h"

namespace game {

class Monster_Goblin : public GroundMonster {
  ENG_COMPONENT(Monster_Goblin)
 public:
  static const GroundKind kKind;

  Monster_Goblin() : GroundMonster(kKind) {}

  /// The club's blow (a MonsterAttackMelee), made halfway through each swing.
  eng::TemplateRef attack_melee;

 protected:
  void AttackField(eng::FieldVisitor& v) override;
  void CheckAttack() const override;
  void SpawnAttack(eng::Vec3 at, float f) override;
};

}  // namespace game
