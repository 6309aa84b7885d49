#pragma once
// How the level being played has gone so far: its time, the monsters felled, the coins taken
// and the damage the hero and the Core have taken. Kept in the game state, fed where those
// happen, started afresh with each attempt at a level (a new level or a retry); the victory
// banner and the defeat panel show it.
namespace game {

struct LevelTally {
  /// Seconds of the attempt's fight, up to its victory or defeat.
  float seconds = 0;
  /// Monsters that finished dying.
  int felled = 0;
  /// Coins the hero took (a gem he no longer needs counts as the coins it gives).
  int coins = 0;
  /// Health the hero, and the Core, lost to blows (a blow counts no more than the health it
  /// found).
  float heroDamage = 0, coreDamage = 0;

  void reset() { *this = {}; }
};

}  // namespace game
