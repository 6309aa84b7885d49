#pragma once
// What the hero's spells that hurt by contact share, and what a monster reads of one: the
// damage one contact (or one fire wall tick) deals. The bolts, the blizzard's shards, the
// tornado and the fire wall's pieces are HeroSpells; each lists `power` among its own fields.
//
// Found on a spell's object with `object.get<HeroSpell>()`.
#include "engine/core/Behaviour.h"

namespace game {

class HeroSpell : public eng::Behaviour {
 public:
  /// Damage of one contact; the hero multiplies it by his own power as he casts.
  float power;

 protected:
  explicit HeroSpell(float p) : power(p) {}
};

}  // namespace game
