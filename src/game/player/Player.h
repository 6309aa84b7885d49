#pragma once
// The hero: the one character the player steers, his body and stats. Runs its steps each
// frame (Move, Action, Regeneration) and each physics step (drive, speed limit, jump probes),
// takes damage from the monsters' attack objects, applies pickups to itself, goes through the
// door and regenerates. What he attacks with is his attack set (HeroAttacks): the mage's
// bolts, area spells and final beam are MageAttacks, whose fields lead the hero's own.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/ObjectRef.h"
#include "game/player/HeroAttacks.h"

namespace eng {
class Animator;
class Body;
class Collider;
class Sprite;
}  // namespace eng

namespace game {

class Player : public eng::Behaviour {
  ENG_COMPONENT(Player)
 public:
  /// Element ids (`basicAttack`) and area spell ids (`areaAttack`).
  static constexpr int kFire = 0, kIce = 1, kWind = 2;

  /// The mage: the hero with MageAttacks.
  Player();

  // --- attack selection ---------------------------------------------------------------
  /// Selected bolt element: 0 fire, 1 ice, 2 wind; any other value casts no bolt.
  int basicAttack = 0;
  /// Area spell of the attack under way: 0 fire wall, 1 blizzard, 2 tornado.
  int areaAttack = 0;
  /// Element levels; 2 casts the stronger bolt, any other value the first.
  int fireLevel = 1, iceLevel = 1, windLevel = 1;

  // --- movement -----------------------------------------------------------------------
  /// Limit of the horizontal speed, units per second.
  float maxSpeed = 1;
  /// Size of the upward jump impulse (kg·units/s: it acts against the body's mass).
  float jumpSpeed = 1;
  /// Runs instead of walking (the speed upgrade).
  bool isRun = false;

  // --- state others read and write --------------------------------------------------
  bool isAttack = false;      ///< an attack is under way
  bool isDeath = false;       ///< dying
  bool isActive = true;       ///< alive; false once the death animation has ended
  bool isInvincible = false;  ///< hits are ignored
  bool inPlatform = false;    ///< touching a "Platform" while moving up; nothing reads it
  bool isAreaFire = false, isAreaIce = false, isAreaWind = false;  ///< area spells owned
  int isFinalAttack = 0;                                           ///< final-beam charges held
  bool isCoreUp = false;  ///< set by the core pickup; nothing reads it

  float health = 0, healthMax = 0;
  float healthRegen = 0;  ///< health per regeneration tick (one tick a second)
  float mana = 0, manaMax = 0;
  float manaRegen = 0;  ///< mana per regeneration tick
  /// Factor applied to the strength of every spell the hero releases.
  float power = 0;
  int coin = 0;

  // --- input: held levels, except key_jump, a request a jump consumes ---------------
  bool key_left = false, key_right = false, key_jump = false, key_bAttack = false;
  bool key_aFire = false, key_aIce = false, key_aWind = false, key_final = false;

  /// The attack set's fields, then the hero's own.
  void fields(eng::FieldVisitor& v) override;
  /// The hero's object carries what his steps use, so that they need not ask at run time: a
  /// dynamic Body, a solid Collider, a Sprite and an Animator whose graph has the parameters
  /// they set; then the attack set checks its spells.
  void loadAssets(eng::Assets& assets) override;
  void usedAnimStates(std::vector<std::string>& out) const override;
  void setup() override;
  void frame() override;
  void physicsStep() override;
  void onContactBegin(eng::Object& other) override;
  void onContactStay(eng::Object& other) override;
  void onContactEnd(eng::Object& other) override;
  void onTriggerBegin(eng::Object& other) override;
  void onTriggerStay(eng::Object& other) override;

  // --- operations -------------------------------------------------------------------
  void Move();
  void Action();
  void Regeneration();
  void TurnOffInvincible();
  void OpenDoor();
  /// Maps the keyboard's named inputs onto the input flags (not called by the game).
  void GetKeyFromPC();

  /// Being hit: the hit reaction is under way.
  bool hit() const { return isHit; }
  int jumpsLeft() const { return jumpRestCount; }
  bool jumping() const { return jumpState; }
  eng::Vec2 doorDestination() const { return movingPosition; }
  /// The mana the area spell `area` (kFire, kIce, kWind) costs, as the attack set tells it;
  /// false when it has no such spell or the spell names no cost.
  bool AreaCost(int area, float& cost) const { return attacks_->AreaCost(area, cost); }

  // --- for the attack set ---------------------------------------------------------------
  HeroAttacks& attacks() const { return *attacks_; }
  /// The attack set as the class it is; null when it is another's.
  template <class A>
  A* attacksAs() const {
    return dynamic_cast<A*>(&*attacks_);
  }
  eng::Animator& animator() const { return *anim; }
  /// 1 facing right, -1 facing left.
  float facing() const;
  eng::Vec2 velocity() const;

 protected:
  /// Another hero: the body and stats of every hero with `attacks`.
  explicit Player(std::unique_ptr<HeroAttacks> attacks);

 private:
  /// The pause: the ready phase of the round controller, or the return question.
  bool Paused() const;
  /// How far the top of the hero's contact volume lies above his position.
  float HeadAbovePosition() const;
  void HitEnd();
  void Blink();
  /// The pickups the hero bumps into (coins, gold, element gems), by the pickup's name.
  void TakeSolidPickup(const std::string& name);
  /// The upgrade items the hero walks through (tagged "Item"), by the item's name.
  void TakeTriggerPickup(const eng::Object& item);
  /// An element gem: selects the element, then a level up to 2, past that 100 coins.
  void TakeGem(int element, int& level);
  /// The speed item: the hero runs from now on, once.
  void TakeSpeed();

  AttackSet attacks_;
  eng::Body* body = nullptr;
  eng::Sprite* sprite = nullptr;
  eng::Animator* anim = nullptr;
  eng::Collider* playerShape = nullptr;
  int maxJumpCount = 1;
  int jumpRestCount = 1;
  float currentJumpSpeed = 0;
  bool jumpState = false;
  bool isHit = false;
  float animeInvincible = -0.01f;
  eng::Vec2 movingPosition;
  float regenTimer = 0;
  /// Layers "Platform", "PlatformFloating" and "Monster", for the jump and landing probes.
  std::uint32_t groundMask = 0;
};

}  // namespace game
