#pragma once
// The hero: the one character the player steers. Runs its steps each frame (Move, Action,
// Regeneration) and each physics step (drive, speed limit, jump probes), takes damage from
// the monsters' attack objects, and applies pickups to itself.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/ObjectRef.h"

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

  // --- spell templates --------------------------------------------------------------
  /// Bolts by element, level 1 and level 2.
  eng::TemplateRef fire1, fire2, ice1, ice2, wind1, wind2;
  /// Fire wall pieces, left, centre (whose cost is the spell's cost) and right.
  eng::TemplateRef firewall1, firewall2, firewall3;
  /// Blizzard generator, tornado and final beam.
  eng::TemplateRef blizzard, tornado, final;
  /// The sign that rises over the hero when an area spell's button is pressed without the
  /// mana to pay for it; its template carries its text and sound. None: no sign.
  eng::TemplateRef noManaSign;

  // --- launch speeds, units per second, added to the hero's own horizontal speed ----
  float fireSpeed = 3;
  float iceSpeed = 1;
  float windSpeed = 5;  ///< also the tornado's
  float finalSpeed = 10;
  /// Kept for designers; no step reads them.
  float timeBlizzard = 2.5f;
  float tickBlizzard = 0.5f;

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

  void fields(eng::FieldVisitor& v) override;
  /// Every spell the hero may cast has its template, with the behaviour that makes it that
  /// spell: a hero without one would press its button and see nothing, with no word why.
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
  /// The mana the area spell `area` (kFire, kIce, kWind) costs, read from its template (the
  /// fire wall's from its centre piece); false when there is no template or it names no cost.
  bool AreaCost(int area, float& cost) const;

 private:
  /// The pause: the ready phase of the round controller, or the return question.
  bool Paused() const;
  /// How far the top of the hero's contact volume lies above his position (0 without one).
  float HeadAbovePosition() const;
  /// The basic bolt template chosen by `basicAttack` and its element's level; null for an
  /// element id other than 0, 1, 2.
  const eng::TemplateRef* BasicBoltTemplate() const;
  /// Marks an attack of kind `skill` as started (cost already paid).
  void BeginAttack(int skill);
  /// Tries one area spell start: owned, button held, template present and its cost paid.
  /// A press of an owned spell's button that the mana cannot pay shows the sign.
  void TryAreaStart(bool key, bool owned, int area);
  /// Raises the not-enough-mana sign over the hero, in place of the one still showing.
  void ShowNoManaSign();
  void AttackStart();
  void AttackRelease();
  void AttackEnd();
  void HitEnd();
  void Blink();
  /// The current animation state is one of the three attack states.
  bool InAttackState() const;
  /// A copy of `tpl` at (x, y, 0) with the hero's rotation.
  eng::Object& SpawnCopy(const eng::TemplateRef& tpl, float x, float y);
  /// Sets the velocity of the copy's body, if it has one.
  static void Launch(eng::Object& copy, float vx);
  /// The pickups the hero bumps into (coins, gold, element gems), by the pickup's name.
  void TakeSolidPickup(const std::string& name);
  /// The upgrade items the hero walks through (tagged "Item"), by the item's name.
  void TakeTriggerPickup(const eng::Object& item);
  /// An element gem: selects the element, then a level up to 2, past that 100 coins.
  void TakeGem(int element, int& level);
  /// The speed item: the hero runs from now on, once.
  void TakeSpeed();

  eng::Body* body = nullptr;
  eng::Sprite* sprite = nullptr;
  eng::Animator* anim = nullptr;
  eng::Collider* playerShape = nullptr;
  eng::Vec3 blizzardPos;
  int skillId = 1;
  int maxJumpCount = 1;
  int jumpRestCount = 1;
  float currentJumpSpeed = 0;
  bool jumpState = false;
  bool isFiring = false;
  bool isHit = false;
  float animeInvincible = -0.01f;
  eng::Vec2 movingPosition;
  float regenTimer = 0;
  /// The area spell buttons as held in the last attack start, to tell a new press.
  bool areaKeyHeld[3] = {};
  eng::ObjectRef noManaShown;
  /// Layers "Platform", "PlatformFloating" and "Monster", for the jump and landing probes.
  std::uint32_t groundMask = 0;
};

}  // namespace game
