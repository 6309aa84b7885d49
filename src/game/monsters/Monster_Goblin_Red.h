#pragma once
// The red goblin: a goblin that dashes. Once it sees the hero ahead within 6 units, or while
// chasing him, it runs at twice its capped speed, raising dust, with its alert mark shown.
// Its fields are the ground monsters' (GroundMonster) with `attack_melee` after
// `drop_item_coin`, and these in between: `flag_dash` after `flag_walk`, `speed_dash` after
// `speed_wind`, `time_dust` and `time_dust_max` after `dir_wind`, `dust` after `Q_Mark`.
#include "game/monsters/GroundMonster.h"

namespace game {

class Monster_Goblin_Red : public GroundMonster {
  ENG_COMPONENT(Monster_Goblin_Red)
 public:
  static const GroundKind kKind;

  Monster_Goblin_Red() : GroundMonster(kKind) {}

  /// Dashing toward the hero. A hit does not end a dash; only the walking step does.
  bool flag_dash = false;
  /// Factor on the capped walking speed: 2 while dashing, else 1.
  float speed_dash = 1;
  /// Seconds since the last dust puff, and between puffs while dashing.
  float time_dust = 0;
  float time_dust_max = 0.2f;
  /// The club's blow (a MonsterAttackMelee), made halfway through each swing.
  eng::TemplateRef attack_melee;
  /// The dust puff left behind while dashing.
  eng::TemplateRef dust;

  void fields(eng::FieldVisitor& v) override;
  void loadAssets(eng::Assets& assets) override;

 protected:
  void AttackField(eng::FieldVisitor& v) override;
  void CheckAttack() const override;
  void SpawnAttack(eng::Vec3 at, float f) override;
  void SetDash(bool on) override;
  bool DashAhead() override;
  float DashFactor() const override { return speed_dash; }
  void WhileWalking() override;
  bool Alerted() const override { return flag_dash; }

 private:
  /// The dash ray: the hero straight ahead within 6 units.
  bool HeroAhead() const;
};

}  // namespace game
