#pragma once
// The level-ten boss: a big armoured knight who stands and thinks facing the hero, walks up
// to him when he is far, and otherwise runs one of seven attack patterns drawn by weighted
// chance: a charge with a sword blow, a flying blade, a fire ball, lightning from above the
// hero, and their combinations. The patterns are driven by its animation: each action happens
// at a fixed point of a state's play time. It staggers at every lost tenth of its health,
// dies through its hit animation, and drops one piece of loot (gold or an element gem).
//
// Every frame: SetFlags (decision), SetAnim (patterns, tint, stagger, death), SetActions
// (movement), CheckTime (timers).
#include <array>
#include <string>
#include <vector>

#include "engine/core/Fields.h"
#include "game/state/MonsterBase.h"

namespace eng {
class Animator;
class Body;
class Collider;
class Object;
class Sprite;
}  // namespace eng

namespace game {

struct MonsterIntake;

class Monster_Boss1 : public MonsterBase {
  ENG_COMPONENT(Monster_Boss1)
 public:
  static constexpr int kPatterns = 7;
  static constexpr int kDrops = 4;

  Monster_Boss1();

  eng::Body* body = nullptr;      ///< own physics body
  eng::Animator* anim = nullptr;  ///< own animation controller
  eng::Sprite* sRend = nullptr;   ///< own sprite; flipped = facing left
  eng::Collider* coll = nullptr;  ///< own capsule; kept on through death
  eng::Sprite* mat = nullptr;     ///< holder of its material values (its sprite)
  bool flag_idle = true;          ///< standing; a think starts from here
  bool flag_hit = false;          ///< a damaging contact waits for the animation step
  bool flag_death = false;        ///< health has reached 0
  bool flag_attack = false;       ///< an attack pattern is running
  bool flag_attack_did = false;   ///< the current attack step has made its object
  int id_attack = 0;              ///< running pattern 1 to 7; 0 for none
  bool flag_walk = false;         ///< walking toward the hero
  bool flag_run = false;          ///< charging toward `pos_run`
  bool flag_think = false;        ///< a think is running
  bool flag_think_done = false;   ///< the think time has passed; the decision is due
  bool flag_in_pattern = false;   ///< the hero was near when the think ended
  bool flag_ice = false;          ///< slowed and tinted by ice
  bool flag_drop = false;         ///< the loot drop has been scheduled
  bool flag_in_firewall = false;  ///< fire wall damage locked for a moment
  float power_melee = 0;          ///< damage handed to the sword blow
  float power_blade = 0;          ///< damage handed to a blade
  float power_fire = 0;           ///< damage handed to a fire ball
  float power_lightning = 0;      ///< damage handed to a lightning bolt
  float dir_move = 0;             ///< walking direction, +1 right or -1 left
  float time_think = 0;           ///< seconds of the current think so far
  float time_think_max = 1;       ///< length of the current think, seconds
  float time_ice = 0;             ///< seconds of the current ice state so far
  float time_ice_max = 0;         ///< length of the current ice state, seconds
  float speed_ice = 1;            ///< factor on the top speed: the ice factor while iced
  float speed_run = 1;            ///< factor on the top speed: 2.5 while charging
  float pos_run = 0;              ///< hero's x when the think began: the charge's goal
  float pattern_total = 0;        ///< sum of `pattern_rate`, single precision
  std::array<float, kPatterns> pattern_rate{};  ///< weights of patterns 1 to 7
  int gamelevel = 0;          ///< level the boss was made for (weights, think time)
  float speed_blade = 0;      ///< speed handed to a blade
  float speed_fire = 0;       ///< speed handed to a fire ball
  float speed_lightning = 0;  ///< falling speed handed to a lightning bolt
  int hit_border = 9;         ///< stagger threshold, in tenths of `healthMax`
  std::array<int, kDrops> drop_table{85, 5, 5, 5};  ///< loot weights in percent
  eng::TemplateRef drop_item_gold;                  ///< gold pickup
  eng::TemplateRef drop_item_firegem;               ///< fire gem pickup
  eng::TemplateRef drop_item_icegem;                ///< ice gem pickup
  eng::TemplateRef drop_item_windgem;               ///< wind gem pickup
  eng::TemplateRef attack_melee;                    ///< the sword blow's hit box
  eng::TemplateRef magic_blade;                     ///< flying blade
  eng::TemplateRef magic_fire;                      ///< fire ball
  eng::TemplateRef magic_lightning;                 ///< lightning bolt
  eng::TemplateRef txt_damage;                      ///< floating damage number

  void fields(eng::FieldVisitor& v) override;
  /// Refuses a template without its body, capsule, sprite and animator, without the
  /// parameters its graph must have, or without the templates it makes copies of.
  void loadAssets(eng::Assets& assets) override;
  void usedAnimStates(std::vector<std::string>& out) const override;
  void setup() override;
  void frame() override;
  /// Spells at the start of a contact; fire walls on every step a contact lasts.
  void onTriggerBegin(eng::Object& other) override;
  void onTriggerStay(eng::Object& other) override;

  void SetFlags();
  void SetAnim();
  void SetActions();
  void CheckTime();
  void SetLevel();
  /// Its health, full health and the strengths of its four attacks by `factor`; it is made
  /// for `level` (its pattern weights and think time follow it).
  void ScaleForLevel(float factor, int level) override;
  /// The pattern whose running weight sum first reaches `rate`; 0 when none does.
  int SetPattern(float rate);
  /// Drops the loot, counts the boss off and removes it; reached by a delayed call.
  void DropItem();
  /// Lifts the fire wall lock; reached by a delayed call.
  void TurnOffFirewall();

  /// Think time at `level`, seconds.
  static float ThinkTime(int level);
  /// The weights of patterns 1 to 7 at `level`.
  static std::array<float, kPatterns> PatternRates(int level);
  /// -1 facing left (sprite flipped), +1 facing right.
  float Facing() const;

 private:
  // decision
  const eng::Object* Hero() const;
  void StandStill();
  void Think(const eng::Object& hero);
  void WalkOn(const eng::Object& hero);
  void ChoosePattern();
  void Restart();
  void FaceRight();
  void FaceLeft();
  // animation
  void ResetParams(bool walk, bool hit);
  void AttackStep();
  void OpenPattern();
  void EndPreMotion();
  void RunOn();
  void Swing();
  void CastMagic();
  void MagicDone();
  void EndPattern();
  void Tint();
  void HitStep();
  void Stagger(int tenth);
  // movement
  void Damp();
  void Push(float limit);
  // damage
  void TakeBeam();
  /// The shared intake's view of the boss: no wind state, and a hit lowers no flag.
  MonsterIntake Intake(bool& wind, float& speed_wind, float& dir_wind);
};

}  // namespace game
