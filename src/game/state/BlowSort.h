#pragma once
// What sort of attack object a monster's attack is, as a player meets it: a constant of each
// attack kind (MonsterBlow), read by the built-in player to tell what it can dodge and how.

namespace game {

enum class BlowSort {
  kStruck,     ///< a blow struck where it lands: seen, it has landed already (melee blows)
  kFromAbove,  ///< comes down from above: a jump meets it, a few steps aside miss it (lightning)
  kIncoming,   ///< comes at the hero or rises where he stands: a jump may clear it (the rest)
};

}  // namespace game
