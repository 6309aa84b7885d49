#pragma once
// The mana an area spell costs, read from its template's behaviour as the hero reads it.
#include "engine/core/Object.h"
#include "game/spells/BlizzardGenerator.h"
#include "game/spells/Firewall.h"
#include "game/spells/Tornado.h"

namespace test {

/// The `manaConsum` of the fire wall piece, blizzard or tornado on `o`, or null.
inline const float* AreaSpellCost(const eng::Object& o) {
  if (const auto* f = o.get<game::Firewall>()) return &f->manaConsum;
  if (const auto* b = o.get<game::BlizzardGenerator>()) return &b->manaConsum;
  if (const auto* t = o.get<game::Tornado>()) return &t->manaConsum;
  return nullptr;
}

}  // namespace test
