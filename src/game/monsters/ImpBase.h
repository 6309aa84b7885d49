#pragma once
// What the two imp kinds (the imp and the fire imp) share: their state, the parts they take,
// the damage intake, and every step but their standing and walking decisions and their
// attack. An imp always knows where the hero is and goes for him, whatever lies between; it
// never searches and never attacks the core. After a hit, or after landing from a wind
// throw, it hovers in place thinking for a moment before it moves again. The kinds differ in
// their sensing lengths, state names, throw, tint, element answers and coin tables (an
// ImpKind), in their own fields (each kind lists them in its own order), in how they decide
// while standing and walking, and in the attack they make.
//
// Every frame: SetFlags, SetAnim, Move; after all frame steps: SetSigns.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/ObjectRef.h"
#include "game/monsters/MonsterCoins.h"
#include "game/monsters/MonsterDamage.h"
#include "game/state/MonsterBase.h"

namespace eng {
class Animator;
class Body;
class Collider;
class Object;
class Sprite;
}  // namespace eng

namespace game {

/// What sets one imp kind apart from the other.
struct ImpKind {
  /// What it is, for messages ("imp", "fire imp").
  const char* what;
  const char* hitState;         ///< hit animation state
  const char* attackState;      ///< attack animation state
  const char* afterDeathState;  ///< where the death animation rests; the coin drop starts there
  float standRay;               ///< standing front ray, layer "Player"
  float walkRay;                ///< walking front ray, layer "Player"
  float groundRay;              ///< ground check straight down
  float airRay;                 ///< airborne check straight down
  float landRadius;             ///< landing check while standing or reeling
  float deadLandRadius;         ///< landing check while dying
  float reach;                  ///< hero distance beyond which it walks toward him
  float windLift;               ///< upward impulse at the start of a throw, times `speed_wind`
  float tintR, tintG, tintB;    ///< material multipliers while slowed by ice
  MonsterElements elements;
  CoinTable coins;
  /// Construction defaults of the kind's constants (MonsterBase): its bar's height and sort.
  float barHeight;
  MonsterSort sort;
};

class ImpBase : public MonsterBase {
 public:
  eng::Body* body = nullptr;        ///< own physics body
  eng::Animator* anim = nullptr;    ///< own animation controller
  eng::Sprite* sRend = nullptr;     ///< own sprite; flipped = facing left
  eng::Collider* coll = nullptr;    ///< own capsule contact volume
  eng::Sprite* mat = nullptr;       ///< holder of its own material values (its sprite)
  bool flag_idle = true;            ///< standing
  bool flag_hit = false;            ///< reeling from a hit
  bool flag_death = false;          ///< dying
  bool flag_attack = false;         ///< attacking
  bool flag_attack_did = false;     ///< this attack has made its attack object
  bool flag_walk = false;           ///< walking toward the hero
  bool flag_think = false;          ///< thinking: standing still before moving again
  bool flag_ice = false;            ///< slowed by ice
  bool flag_wind = false;           ///< carried by wind
  bool flag_wind_up = false;        ///< thrown high enough that no platform is just below
  bool flag_wind_down = false;      ///< coming down after the throw
  bool flag_wind_did = false;       ///< this throw's upward push has been given
  bool flag_drop = false;           ///< the coin drop has been started
  bool flag_in_firewall = false;    ///< fire wall damage locked for a moment
  bool flag_exc = false;            ///< alert mark shown
  float time_think = 0;             ///< seconds spent thinking so far
  float time_think_max = 1;         ///< seconds one thinking period lasts
  float dir_move = 0;               ///< walking direction: -1, 0 or +1
  float time_ice = 0;               ///< seconds slowed so far
  float time_ice_max = 0;           ///< seconds the current slow lasts
  float speed_ice = 1;              ///< factor on the top speed while slowed
  float speed_wind = 1;             ///< factor on the push and top speed while thrown
  float dir_wind = 0;               ///< horizontal direction of the wind push, +1 or -1
  CoinTable drop_table_coin{};      ///< chance in % of each successive coin: the kind's
  int count_drop = 0;               ///< coins drawn for so far
  eng::TemplateRef drop_item_coin;  ///< the pickup it drops
  eng::TemplateRef txt_damage;      ///< floating damage number
  eng::TemplateRef E_Mark;          ///< alert mark
  eng::ObjectRef temp_E;            ///< the alert mark now shown

  /// Refuses a template without the body, sprite, capsule collider and animator it moves,
  /// faces, takes hits and animates with, without the templates it makes copies of, or
  /// without its kind's constants.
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
  /// One draw of the coin drop; reached by delayed calls only.
  void DropCoin();
  /// Lifts the fire wall lock; reached by the delayed call a fire wall hit asks for.
  void TurnOffFirewall();

  const ImpKind& kind() const { return kind_; }

 protected:
  explicit ImpBase(const ImpKind& kind);

  // --- what the kinds add ---------------------------------------------------------------
  /// Refuses a missing attack template (checked after the coin template).
  virtual void CheckAttack() const = 0;
  /// Refuses a missing template of its own (checked after the others).
  virtual void CheckOwn() const {}
  /// The decision while standing and not thinking or thrown, and while walking.
  virtual void Stand() = 0;
  virtual void Walk() = 0;
  /// Makes the attack object, halfway through the attack animation.
  virtual void Attack() = 0;
  /// Last in the decision step, in every state.
  virtual void AfterDecision() {}
  /// In the animation step, after the attack timing and before the tint.
  virtual void WhileAnimating() {}

  // --- sensing ------------------------------------------------------------------------------
  /// -1 when the sprite is flipped (facing left), else +1.
  float Facing() const;
  void FaceRight();
  void FaceLeft();
  /// How far the hero stands to the right of the imp (negative: to the left); 0 when he is
  /// gone, so that the imp stands and waits.
  float HeroOffset() const;
  /// A ray from the imp's own position along (dir, 0) touches the hero.
  bool HeroAhead(float dir, float length) const;
  /// A platform lies within `length` straight below the imp.
  bool PlatformBelow(float length) const;
  /// A platform overlaps the circle of `radius` around the imp.
  bool PlatformAround(float radius) const;
  /// Caught in a throw: going up or coming down.
  bool Thrown() const { return flag_wind_down || flag_wind_up; }

  // --- shared decisions ---------------------------------------------------------------------
  /// Standing and thinking: once the thinking period is over the imp walks again.
  void Think();
  /// Standing after a throw: a platform within reach ends the throw and starts a thinking spell.
  void LandStanding();

 private:
  /// The damage intake's view of this imp's fields; a hit stops whatever it was doing,
  /// thinking included.
  MonsterIntake Intake();
  void LowerWindFlags();
  void BeginThinking();
  /// Dead in a wind state whose throw never lifted it: with its contact volume off it sinks,
  /// so it lands as a thrown body does, or it would fall through the ground for ever.
  bool StrandedByWind() const;
  void Reel();
  void Die();
  void EndAttack();
  void Thaw();
  void WatchWind();
  /// The animation parameters from the main state (first raised flag). Returns true on the
  /// attacking line, where the attack timing runs.
  bool SetAnimParams();
  /// The attack animation is halfway through and has not made its attack object yet.
  bool StrikeDue() const;
  void Tint();
  /// With nothing under its middle: the side (+1 right, -1 left) on which a platform lies
  /// within `length` under the imp's flank, or 0 for none (or both).
  float PlatformUnderFlank(float length) const;
  void SlipOffCorner();

  ImpKind kind_;
};

}  // namespace game
