#pragma once
// The mage's attacks: a bolt of the chosen element (its level 2 bolt once the element is at
// level 2), the fire wall, the blizzard and the tornado, and the final beam. Each is paid for
// as it starts (mana; the beam a charge) and released half-way through the attack animation,
// scaled by the hero's power; the animation's end or a jump ends it.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/ObjectRef.h"
#include "game/player/HeroAttacks.h"

namespace eng {
class Object;
}

namespace game {

class MageAttacks : public HeroAttacks {
 public:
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

  std::unique_ptr<HeroAttacks> clone() const override;
  void fields(eng::FieldVisitor& v) override;
  /// Every spell the hero may cast has its template, with the behaviour that makes it that
  /// spell: a hero without one would press its button and see nothing, with no word why.
  void loadAssets(eng::Assets& assets) override;
  void usedAnimStates(std::vector<std::string>& out) const override;
  void Step(Player& hero) override;
  bool AreaCost(int area, float& cost) const override;

 private:
  /// The basic bolt template chosen by the hero's `basicAttack` and its element's level;
  /// null for an element id other than 0, 1, 2.
  const eng::TemplateRef* BasicBoltTemplate(const Player& hero) const;
  /// Marks an attack of kind `skill` as started (cost already paid).
  void BeginAttack(Player& hero, int skill);
  /// Tries one area spell start: owned, button held, template present and its cost paid.
  /// A press of an owned spell's button that the mana cannot pay shows the sign.
  void TryAreaStart(Player& hero, bool key, bool owned, int area);
  /// Raises the not-enough-mana sign over the hero, in place of the one still showing.
  void ShowNoManaSign(Player& hero);
  void AttackStart(Player& hero);
  void AttackRelease(Player& hero);
  void AttackEnd(Player& hero);
  /// The hero's animation is in one of the three attack states.
  static bool InAttackState(const Player& hero);
  /// A copy of `tpl` at (x, y, 0) with the hero's rotation.
  static eng::Object& SpawnCopy(Player& hero, const eng::TemplateRef& tpl, float x, float y);
  /// Sets the velocity of the copy's body, if it has one.
  static void Launch(eng::Object& copy, float vx);

  /// Kind of the attack under way: 1 bolt, 2 area spell, 3 final beam.
  int skillId = 1;
  /// The attack under way has not released its spell yet.
  bool isFiring = false;
  /// The area spell buttons as held in the last attack start, to tell a new press.
  bool areaKeyHeld[3] = {};
  eng::ObjectRef noManaShown;
};

}  // namespace game
