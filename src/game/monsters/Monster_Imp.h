#pragma once
// The imp: a small, fast winged monster that goes straight for the hero (ImpBase) and,
// within reach, strikes with a melee hit box, leaving puffs of dust behind while it walks.
// Its fields: health, healthMax, power, speed_default, drop_item_coin, attack_melee,
// txt_damage, E_Mark, dust.
#include "game/monsters/ImpBase.h"

namespace game {

class Monster_Imp : public ImpBase {
  ENG_COMPONENT(Monster_Imp)
 public:
  static const ImpKind kKind;

  Monster_Imp() : ImpBase(kKind) {}

  eng::TemplateRef attack_melee;  ///< its hit box (a MonsterAttackMelee)
  eng::TemplateRef dust;          ///< puff left behind while walking
  float time_dust = 0;            ///< seconds since the last dust puff
  float time_dust_max = 0.2f;     ///< seconds between dust puffs while walking

  void fields(eng::FieldVisitor& v) override;

 protected:
  void CheckAttack() const override;
  void CheckOwn() const override;
  /// Attacks the hero ahead within its front ray, else walks toward him once he is beyond
  /// its reach.
  void Stand() override;
  void Walk() override;
  /// The melee hit box at its front, with its power.
  void Attack() override;
  /// A dust puff every `time_dust_max` seconds of walking.
  void WhileAnimating() override;
};

}  // namespace game
