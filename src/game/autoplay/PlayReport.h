#pragma once
// The built-in player's scoreboard, kept from what the screen shows: when a level starts,
// is cleared or lost, with the game time, coins and the health of hero and core at its end.
#include <optional>
#include <string>
#include <vector>

#include "game/autoplay/ScreenView.h"

namespace game {

/// How one level went, over all its attempts.
struct LevelResult {
  int level = 0;
  /// "cleared"; "lost" once the player gave up on it; "stuck" when an attempt never ended
  /// (a monster out of reach); "unfinished" when the run ended first.
  std::string outcome;
  /// Game seconds spent on the level, every attempt counted.
  double seconds = 0;
  int coins = 0;
  /// Retries made (attempts after the first).
  int retries = 0;
  double heroHealth = 0, heroHealthMax = 0, coreHealth = 0, coreHealthMax = 0;
};

class PlayReport {
 public:
  /// Takes the frame's view; true when it finished a level's result (see `results`).
  bool watch(const ScreenView& view);
  /// Ends the level under way as "lost" (the player gave up), "stuck" or "unfinished". Its
  /// next attempt, if one is played, starts a new result for it.
  void close(const std::string& outcome);

  const std::vector<LevelResult>& results() const { return results_; }
  /// The level being played (the HUD's round number); 0 before the first.
  int level() const { return level_; }
  /// Defeats at the current level so far.
  int defeatsHere() const { return defeats_; }
  bool playing() const { return started_; }
  /// Game seconds of the attempt under way (0 when none is).
  double attemptSeconds() const { return started_ && !away_ ? lastTime_ - attemptFrom_ : 0.0; }

  /// "level 3: cleared time=84.2s coins=31 hero=7.4/12.0 core=40.0/50.0 retries=0"
  static std::string line(const LevelResult& r);

 private:
  void finish(const std::string& outcome, double seconds);
  void remember(const ScreenView& view);
  /// Another scene than the play field shows (the start screen).
  void Away();

  std::vector<LevelResult> results_;
  int level_ = 0, defeats_ = 0;
  bool started_ = false, victoryShown_ = false, defeatShown_ = false, shopSeen_ = false;
  /// Off the play field; a level may start without a shop before it (after a level given up
  /// on, or a return from the start screen).
  bool away_ = false, again_ = false;
  double lastTime_ = 0, attemptFrom_ = 0, spentBefore_ = 0;
  LevelResult last_;
};

}  // namespace game
