/*
 * Holds what monster kinds share: scaling for a level, the pickup collision switch, and the
 * listing and checking of their constants.
 */
#include "game/state/MonsterBase.h"

#include <cmath>

#include "engine/assets/DataError.h"
#include "engine/core/Range.h"
#include "engine/physics/LayerMatrix.h"

namespace game {

// The order must match MonsterSort, since Sort() casts the number straight to it: "flyer" stands
// at 2, as kFlyer does.
const std::vector<std::string> MonsterBase::kSortWords{"light", "heavy", "flyer", "boss"};

void MonsterBase::ScaleForLevel(float factor, int) {
  health *= factor;
  healthMax *= factor;
  power *= factor;
}

void MonsterBase::LetPickupsFallThrough() {
  constexpr int kMonster = 6, kPickup = 13;
  if (eng::LayerMatrix::collides(kMonster, kPickup))
    eng::LayerMatrix::setCollision(kMonster, kPickup, false);
}

void MonsterBase::Constants(eng::FieldVisitor& v) {
  v.constant("bar_height", bar_height, eng::Range{-100, 100});
  v.constant("sort", eng::Choice{sort, kSortWords});
}

void MonsterBase::CheckConstants() const {
  // NaN marks a height nobody gave; it needs isnan, as NaN compares unequal even to itself.
  if (std::isnan(bar_height))
    throw eng::AssetFieldError("bar_height",
                               "how far above the monster its bar floats, a number: 0.6");
  if (sort < 0)
    throw eng::AssetFieldError("sort",
                               "what sort of monster it is: one of \"light\", "
                               "\"heavy\", \"flyer\", \"boss\"");
}

}  // namespace game
