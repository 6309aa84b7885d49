#pragma once
// What the hero's spells that touch monsters share, and what a monster reads of one: what a
// contact does to it (the spell's effect) and the damage one contact (or one fire wall tick)
// deals. The bolts, the blizzard's shards, the tornado, the fire wall's pieces and the final
// beam are HeroSpells; each that deals damage lists `power` among its own fields.
//
// Found on a spell's object with `object.get<HeroSpell>()`.
#include "engine/core/Behaviour.h"

namespace game {

/// What a contact with one of the hero's spells does to a monster.
enum class SpellEffect {
  kBurn,      ///< hurts (both fire bolts)
  kIce1,      ///< hurts and slows as the kind's first ice form says
  kIce2,      ///< hurts and slows as the kind's second ice form says
  kBlizzard,  ///< hurts and slows as the kind's blizzard says (a shard)
  kWind1,     ///< hurts and throws as the kind's first wind form says
  kWind2,     ///< hurts and throws as the kind's second wind form says
  kTornado,   ///< hurts and throws a monster not in the air already
  kFireWall,  ///< hurts while the contact lasts, in its tick's window, not as it begins
  kBeam,      ///< the final beam: a monster dies, the boss loses a share of its health
};

class HeroSpell : public eng::Behaviour {
 public:
  /// Damage of one contact; the hero multiplies it by his own power as he casts.
  float power;

  /// What its contact does to a monster: a constant of the spell's class.
  SpellEffect effect() const { return effect_; }

 protected:
  HeroSpell(SpellEffect e, float p) : power(p), effect_(e) {}

  SpellEffect effect_;
};

}  // namespace game
