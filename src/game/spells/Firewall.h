#pragma once
// One piece of the hero's fire wall: it burns in place, opening a short damage window once
// every `tickTime` seconds for the monsters and the boss standing in it, until its clock
// passes `fireTime`. The hero casts three pieces side by side (left, centre, right).
#include "game/spells/HeroSpell.h"

namespace game {

class Firewall : public HeroSpell {
  ENG_COMPONENT(Firewall)
 public:
  /// Its power (15) is the damage of one tick.
  Firewall() : HeroSpell(SpellEffect::kFireWall, 15) {}
  /// Seconds of one damage cycle.
  float tickTime = 0.2f;
  /// The piece burns out once `currentTime` passes this.
  float fireTime = 5;
  /// Burning clock, seconds; it starts at 1, so with the defaults a piece burns 4 seconds.
  float currentTime = 1;
  /// Clock within the damage cycle; readers hurt while it is near `tickTime`.
  float currentTime_tick = 0;
  /// Mana the whole wall costs; the hero reads it from the centre piece's template.
  float manaConsum = 30;

  void fields(eng::FieldVisitor& v) override;
  /// Refuses a piece without a trigger collider: monsters meet the flames only through one.
  void loadAssets(eng::Assets&) override;
  void setup() override;
  void frame() override;

 private:
  void PassThroughFriends();
  void Burn();
  /// Lowers the wall's held sound and removes the piece once its clock has run out.
  void BurnOut();
  void Tick();
};

}  // namespace game
