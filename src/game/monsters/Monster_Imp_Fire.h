#pragma once
// The fire imp: a winged monster that goes for the hero (ImpBase) but keeps about five units
// from him, turns to face him and throws a fireball whenever he is within six units ahead
// and its cooldown allows. Its fields: health, healthMax, power, speed_default, speed_fire,
// drop_item_coin, attack_imp_fire, txt_damage, E_Mark.
#include "game/monsters/ImpBase.h"

namespace game {

class Monster_Imp_Fire : public ImpBase {
  ENG_COMPONENT(Monster_Imp_Fire)
 public:
  static const ImpKind kKind;

  Monster_Imp_Fire() : ImpBase(kKind) {}

  float speed_fire = 0;              ///< the fireball's flying speed, units per second
  eng::TemplateRef attack_imp_fire;  ///< its fireball (a MonsterAttackImpFire)
  bool flag_attack_possible = true;  ///< the cooldown allows a shot; hits leave it alone
  float time_attack = 3;             ///< seconds since the last shot; starts ready to fire
  float delay_attack = 3;            ///< cooldown between shots, seconds

  void fields(eng::FieldVisitor& v) override;

 protected:
  void CheckAttack() const override;
  /// Shoots at the hero in sight ahead when the cooldown allows, else walks toward him once
  /// he is beyond its reach, facing him.
  void Stand() override;
  void Walk() override;
  /// The fireball, leaving the way the imp faces now, with its power and speed.
  void Attack() override;
  /// The cooldown runs in every state, reeling included; a hit does not reset it.
  void AfterDecision() override;

 private:
  /// Turns to the hero (no turn when level with him); his offset to the right.
  float FaceHero();
  /// Starts a shot when the hero is in sight and the cooldown allows it.
  bool TryStartShot(bool heroInSight);
};

}  // namespace game
