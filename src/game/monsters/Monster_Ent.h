#pragma once
// The Ent: a walking tree that a hit does not stop. It has no hit animation: a hit only
// makes it search (and searching goes on while it walks or attacks), or kills it at once
// when its health is gone. Its fields are the ground monsters' (GroundMonster), with
// `attack_melee` after `drop_item_coin`; its decision step has its own order.
#include "game/monsters/GroundMonster.h"

namespace game {

class Monster_Ent : public GroundMonster {
  ENG_COMPONENT(Monster_Ent)
 public:
  static const GroundKind kKind;

  Monster_Ent() : GroundMonster(kKind) {}

  /// The branch's blow (a MonsterAttackMelee), made halfway through each swing.
  eng::TemplateRef attack_melee;

  void SetFlags() override;

 protected:
  void AttackField(eng::FieldVisitor& v) override;
  void CheckAttack() const override;
  void SpawnAttack(eng::Vec3 at, float f) override;
  /// A hit lowers none of the Ent's state flags.
  MonsterIntake Intake() override;

 private:
  /// Attacking: a search under way calls the attack off.
  void AttackingOrSearching();
  /// Searching while walking or after calling off an attack: the hero seen starts a chase.
  void SearchOnTheMove();
  void Hit();
  void WindLanding();
};

}  // namespace game
