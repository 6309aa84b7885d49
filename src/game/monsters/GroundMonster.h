#pragma once
// What the four ground monster kinds (goblin, red goblin, orc, Ent) share: their fields, the
// goblin's state decision step, the animation and movement steps, the marks, the coin drop
// and the damage intake. A ground monster walks to the middle of the field, attacks the hero
// or the core when one stands right in front of it, chases the hero once it has seen him,
// searches after losing him or after a hit, reels, is thrown by wind and dies. The kinds
// differ in their sensing shapes, state names, element answers and coin tables (a
// GroundKind), in the attack they make, and in the few steps they override.
//
// Every frame: SetFlags, SetAnim, Move; after all frame steps: SetSigns.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/ObjectRef.h"
#include "game/monsters/MonsterCoins.h"
#include "game/monsters/MonsterDamage.h"
#include "game/state/MonsterBase.h"

namespace eng {
class Animator;
class Body;
class Collider;
class Sprite;
}  // namespace eng

namespace game {

/// A ray from an offset of the monster's position (not mirrored by its facing).
struct GroundRay {
  eng::Vec2 from;
  float length;
};

/// A circle at an offset of the monster's position.
struct GroundCircle {
  eng::Vec2 at;
  float radius;
};

/// What sets one ground kind apart from the others.
struct GroundKind {
  /// Search rays for the hero, length 6, to the right and to the left.
  eng::Vec2 searchRightFrom, searchLeftFrom;
  /// Front rays along the facing: standing (hero and core), walking (hero only).
  GroundRay idleFront, walkFront;
  /// Ground under the monster: a ray from `groundCheck.from` along `groundDir`.
  GroundRay groundCheck;
  eng::Vec2 groundDir;
  /// Length of the ray straight down that tells a thrown monster is off the ground.
  float airborneLength;
  /// Landing checks of a thrown monster, standing or reeling, and dying.
  GroundCircle landing, dyingLanding;
  /// Animation states the steps wait on; `hitState` is null for a kind without one.
  const char* hitState;
  const char* attackState;
  const char* afterDeathState;
  /// The attack object is made at (x + attackReach f, y + attackDrop), f the facing.
  float attackReach, attackDrop;
  /// Colour multipliers of the sprite while slowed by ice.
  float iceR, iceG, iceB;
  MonsterElements elements;
  CoinTable coins;
  /// Construction default of `speed_default` (the round controller sets the same at spawn).
  float speed;
  /// Construction defaults of the kind's constants (MonsterBase): its bar's height and sort.
  float barHeight;
  MonsterSort sort;
  /// Writes the wind flags to the debug log as they are raised.
  bool logsWind;
};

class GroundMonster : public MonsterBase {
 public:
  // --- own parts, taken in the setup step ----------------------------------------------
  eng::Body* body = nullptr;
  eng::Animator* anim = nullptr;
  /// Its horizontal flip is the facing: flipped = facing left.
  eng::Sprite* sRend = nullptr;
  /// The capsule the spells touch; switched off for good once health is gone.
  eng::Collider* coll = nullptr;
  /// The sprite again: the monster's own material values ("_R_Multi", ...) live on it.
  eng::Sprite* mat = nullptr;

  // --- state (written by the monster's own steps and contact handlers) ---------------
  bool flag_idle = true;          ///< standing
  bool flag_hit = false;          ///< reeling from a hit
  bool flag_death = false;        ///< dying
  bool flag_attack = false;       ///< attacking
  bool flag_attack_did = false;   ///< this attack has made its attack object
  bool flag_walk = false;         ///< walking
  bool flag_ice = false;          ///< slowed by ice
  bool flag_wind = false;         ///< carried by wind
  bool flag_wind_up = false;      ///< carried high enough that no platform is just below
  bool flag_wind_down = false;    ///< coming down after being carried up
  bool flag_wind_did = false;     ///< the upward push of this wind state has been given
  bool flag_find = false;         ///< searching for the hero
  bool flag_follow = false;       ///< chasing the hero
  bool flag_drop = false;         ///< the coin drop has been started
  bool flag_in_firewall = false;  ///< fire wall damage locked
  bool flag_exc = false;          ///< alert mark shown
  bool flag_qs = false;           ///< search mark shown

  // (its vitals, scaled by the round controller at spawn, are MonsterBase's: health,
  // healthMax, power, speed_default)

  // --- timers and speeds ----------------------------------------------------------------
  float time_find = 0;      ///< seconds searched so far
  float time_find_max = 1;  ///< seconds a search lasts
  float time_mark = 0;      ///< age of the mark made last, shared by both marks
  float dir_move = 0;       ///< walking direction: -1, 0 or +1
  float time_ice = 0;       ///< seconds slowed so far
  float time_ice_max = 0;   ///< seconds the current slow lasts
  float speed_ice = 1;      ///< factor on the top speed while slowed
  float speed_wind = 1;     ///< factor on the push and the top speed while carried
  float dir_wind = 0;       ///< horizontal direction of the wind push, +1 or -1

  // --- coin drop, attack, signs ---------------------------------------------------------
  /// Chance in percent of each successive coin: the kind's table.
  CoinTable drop_table_coin{};
  /// Coins drawn for so far.
  int count_drop = 0;
  /// The coin dropped (a pickup with a body).
  eng::TemplateRef drop_item_coin;
  // (the kind's attack template comes here in the field list: `attack_melee`, or
  // `attack_spikes` for the orc)
  /// Floating damage text.
  eng::TemplateRef txt_damage;
  /// Alert mark (the hero is in its sights) and search mark.
  eng::TemplateRef E_Mark, Q_Mark;
  /// The marks now shown.
  eng::ObjectRef temp_E, temp_Q;

  void fields(eng::FieldVisitor& v) override;
  /// Refuses a monster without its body, capsule, sprite and animator, or without its
  /// damage text, marks, coin and attack templates, or without its kind's constants.
  void loadAssets(eng::Assets& assets) override;
  void usedAnimStates(std::vector<std::string>& out) const override;
  void setup() override;
  void frame() override;
  void lateFrame() override;
  /// Bolts, blizzard shards, tornado and final beam.
  void onTriggerBegin(eng::Object& other) override;
  /// Fire wall pieces.
  void onTriggerStay(eng::Object& other) override;

  // --- operations -----------------------------------------------------------------------
  virtual void SetFlags();
  void SetAnim();
  void Move();
  void SetSigns();
  /// Lifts the fire wall lock; reached by the delayed call a fire wall hit asks for.
  void TurnOffFirewall();
  /// One draw of the coin drop; reached by delayed calls only.
  void DropCoin();

  const GroundKind& kind() const { return kind_; }
  /// -1 facing left (sprite flipped), +1 facing right.
  float facing() const;

 protected:
  explicit GroundMonster(const GroundKind& kind);

  /// The kind's attack template, bound under its own name.
  virtual void AttackField(eng::FieldVisitor& v) = 0;
  /// Refuses a missing or wrong attack template.
  virtual void CheckAttack() const = 0;
  /// Makes the attack object at `at`, for facing `f`.
  virtual void SpawnAttack(eng::Vec3 at, float f) = 0;
  /// A copy of a melee blow template at `at` with the monster's rotation, power and facing.
  void SpawnMelee(const eng::TemplateRef& blow, eng::Vec3 at);
  /// Refuses a missing blow template, or one without a MonsterAttackMelee.
  static void CheckMelee(const char* field, const eng::TemplateRef& blow);

  // The red goblin's dash: no dash for the other kinds.
  /// Sets the dash on or off while chasing.
  virtual void SetDash(bool /*on*/) {}
  /// Walking to the middle: true when a dash toward the hero ahead starts or goes on (the
  /// step ends there).
  virtual bool DashAhead() { return false; }
  /// Factor on the capped walking speed.
  virtual float DashFactor() const { return 1; }
  /// Runs each frame of the walking animation line.
  virtual void WhileWalking() {}
  /// The alert mark's condition.
  virtual bool Alerted() const { return flag_follow; }

  // --- pieces of the decision step ----------------------------------------------------
  void Standing();
  /// Step 1.1: searching while standing.
  void SearchStanding();
  /// Step 1.4: the idle front ray, then the walk toward the middle.
  void LookAhead();
  void Reeling();
  void Dying();
  void Attacking();
  void Walking();
  void Chase();
  void WalkToMiddle();
  void Ice();
  void Wind();

  // --- shared actions and sensing -------------------------------------------------------
  void LowerWind();
  void BeginSearch();
  void FaceRight();
  void FaceLeft();
  /// Either search ray touches the hero.
  bool SeesHero() const;
  bool SearchRight() const;
  bool SearchLeft() const;
  bool IdleFront() const;
  bool WalkFront(float dir) const;
  bool OnGround() const;
  /// The airborne check: a platform lies just below (a thrown monster is off the ground when not).
  bool GroundJustBelow() const;
  bool Landed(const GroundCircle& c) const;
  /// Dead in a wind state whose throw never lifted it: with its contact volume off it sinks,
  /// so it lands as a thrown body does, or it would fall through the ground for ever.
  bool StrandedByWind() const;
  bool Ray(eng::Vec2 from, eng::Vec2 dir, float length, std::uint32_t mask) const;
  eng::Vec2 At(eng::Vec2 offset) const;
  /// The damage intake's view of this monster's fields.
  virtual MonsterIntake Intake();

  /// Masks of the casts, built at setup.
  std::uint32_t playerMask = 0, frontMask = 0, platformMask = 0;

 private:
  GroundKind kind_;
};

}  // namespace game
