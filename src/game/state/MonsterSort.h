#pragma once
// What sort of monster a kind is, as a player fights it: a constant of each monster kind
// (MonsterBase), read by the built-in player to choose its element and how near to stand.

namespace game {

enum class MonsterSort {
  kLight,  ///< a light walker: wind throws it off the core (goblins)
  kHeavy,  ///< a heavy walker: ice holds it back (orc, Ent)
  kFlyer,  ///< a winged one: wind may throw it out of the field for good (imps)
  kBoss,   ///< a boss: it leaves the core be and strikes hard up close
};

}  // namespace game
