#pragma once
// The fire imp: a winged monster that always knows where the hero is, keeps about five units
// from him, turns to face him and throws a fireball whenever he is within six units ahead and
// its cooldown allows. Like the imp it never searches, never attacks the core, and thinks
// for a moment after a hit or a landing before it moves again.
#include <string>
#include <vector>

#include "engine/core/Fields.h"
#include "game/monsters/MonsterCoins.h"
#include "game/state/MonsterBase.h"

namespace eng {
class Animator;
class Body;
class Collider;
class Sprite;
}  // namespace eng

namespace game {

class Monster_Imp_Fire : public MonsterBase {
  ENG_COMPONENT(Monster_Imp_Fire)
 public:
  Monster_Imp_Fire();

  eng::Body* body = nullptr;                  ///< own physics body
  eng::Animator* anim = nullptr;              ///< own animation controller
  eng::Sprite* sRend = nullptr;               ///< own sprite; flipped = facing left
  eng::Collider* coll = nullptr;              ///< own capsule contact volume
  eng::Sprite* mat = nullptr;                 ///< holder of its own material values (its sprite)
  bool flag_idle = true;                      ///< standing
  bool flag_hit = false;                      ///< reeling from a hit
  bool flag_death = false;                    ///< dying
  bool flag_attack = false;                   ///< attacking
  bool flag_attack_did = false;               ///< this attack has thrown its fireball
  bool flag_attack_possible = true;           ///< the cooldown allows a shot; hits leave it alone
  bool flag_walk = false;                     ///< walking toward the hero
  bool flag_think = false;                    ///< thinking: standing still before moving again
  bool flag_ice = false;                      ///< slowed by ice
  bool flag_wind = false;                     ///< carried by wind
  bool flag_wind_up = false;                  ///< thrown high enough that no platform is just below
  bool flag_wind_down = false;                ///< coming down after the throw
  bool flag_wind_did = false;                 ///< this throw's upward push has been given
  bool flag_drop = false;                     ///< the coin drop has been started
  bool flag_in_firewall = false;              ///< fire wall damage locked for a moment
  bool flag_exc = false;                      ///< alert mark shown
  float speed_fire = 0;                       ///< the fireball's flying speed, units per second
  float time_think = 0;                       ///< seconds spent thinking so far
  float time_think_max = 1;                   ///< seconds one thinking period lasts
  float dir_move = 0;                         ///< walking direction: -1, 0 or +1
  float time_ice = 0;                         ///< seconds slowed so far
  float time_ice_max = 0;                     ///< seconds the current slow lasts
  float speed_ice = 1;                        ///< factor on the top speed while slowed
  float speed_wind = 1;                       ///< factor on the push and top speed while thrown
  float dir_wind = 0;                         ///< horizontal direction of the wind push, +1 or -1
  float time_attack = 3;                      ///< seconds since the last shot; starts ready to fire
  float delay_attack = 3;                     ///< cooldown between shots, seconds
  CoinTable drop_table_coin = kImpFireCoins;  ///< chance in % of each successive coin
  int count_drop = 0;                         ///< coins drawn for so far
  eng::TemplateRef drop_item_coin;            ///< the pickup it drops
  eng::TemplateRef attack_imp_fire;           ///< its fireball
  eng::TemplateRef txt_damage;                ///< floating damage number
  eng::TemplateRef E_Mark;                    ///< alert mark
  eng::ObjectRef temp_E;                      ///< the alert mark now shown

  void fields(eng::FieldVisitor& v) override;
  /// Refuses a template without the body, sprite, capsule collider and animator it moves,
  /// faces, takes hits and animates with, or without the templates it makes copies of.
  void loadAssets(eng::Assets& assets) override;
  void usedAnimStates(std::vector<std::string>& out) const override;
  void setup() override;
  void frame() override;
  void lateFrame() override;
  /// Spells at the start of a contact; fire walls on every step a contact lasts.
  void onTriggerBegin(eng::Object& other) override;
  void onTriggerStay(eng::Object& other) override;

  void SetFlags();
  void SetAnim();
  void Move();
  void SetSigns();
  void DropCoin();
  void TurnOffFirewall();

 private:
  void Stand();
  void Walk();
  /// Turns to the hero (no turn when level with him); his offset to the right.
  float FaceHero();
  /// Starts a shot when the hero is in sight and the cooldown allows it.
  bool TryStartShot(bool heroInSight);
  void Shoot();
  void CoolDown();
};

}  // namespace game
