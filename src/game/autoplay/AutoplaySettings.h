#pragma once
// How well the built-in player plays, and for how long.
#include <algorithm>
#include <cstdint>

namespace game {

struct AutoplaySettings {
  /// 0 (slow, clumsy) to 1 (quick, sharp).
  double skill = 0.5;
  /// Seed of the player's own dice (its aim error and whether it dodges).
  std::uint64_t seed = 1;
  /// The run ends once this level is cleared.
  int lastLevel = 10;
  /// Attempts at one level before the player gives up (the first try and the retries).
  int tries = 3;
  /// Keep a log of every pointer event made (see Fingers::log).
  bool keepLog = false;
  /// Play on for good (a soak): a level lost `tries` times is reported and tried again, an
  /// attempt stuck is reported and left for the start screen, and the game begun again there.
  bool keepGoing = false;

  /// Seconds between seeing something and acting on it.
  double reactionSeconds() const { return 0.45 - 0.37 * clampedSkill(); }
  /// How far off, in metres, the player misjudges where a monster stands.
  double aimErrorMetres() const { return 1.6 * (1.0 - clampedSkill()); }
  /// Chance of trying to dodge one attack it sees coming.
  double dodgeChance() const { return 0.1 + 0.85 * clampedSkill(); }
  /// Chance, at each look round, of letting the next moment pass without firing.
  double hesitation() const { return 0.6 * (1.0 - clampedSkill()); }
  double clampedSkill() const { return std::clamp(skill, 0.0, 1.0); }
};

}  // namespace game
