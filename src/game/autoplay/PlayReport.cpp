#include "game/autoplay/PlayReport.h"

#include <cstdio>

namespace game {

namespace {

// Texts and buttons looked up on every look.
const ViewName kCoins{"Coins/Count"}, kHeroHealth{"HeroHealth/Label"}, kCoreBar{"CoreBar/Label"},
    kRoundLabel{"Hud/RoundLabel"}, kVictoryTitle{"VictoryBanner/Title"},
    kRetryButton{"ButtonRetry"}, kExitButton{"ButtonExit"};

}  // namespace

void PlayReport::remember(const ScreenView& view) {
  if (auto c = view.number(kCoins)) last_.coins = static_cast<int>(*c);
  if (auto h = view.number(kHeroHealth)) last_.heroHealth = *h;
  if (auto h = view.secondNumber(kHeroHealth)) last_.heroHealthMax = *h;
  if (auto c = view.number(kCoreBar)) last_.coreHealth = *c;
  if (auto c = view.secondNumber(kCoreBar)) last_.coreHealthMax = *c;
}

void PlayReport::finish(const std::string& outcome, double seconds) {
  LevelResult r = last_;
  r.level = level_;
  r.outcome = outcome;
  r.seconds = spentBefore_ + seconds;
  // A level given up on ends with a defeat that is not retried.
  r.retries = defeats_ > 0 && outcome == "lost" ? defeats_ - 1 : defeats_;
  results_.push_back(r);
  started_ = false;
  defeats_ = 0;
  spentBefore_ = 0;
}

bool PlayReport::watch(const ScreenView& view) {
  if (view.scene != "PlayScene") {
    Away();
    return false;
  }
  if (away_) {
    // Back on a play field, whose clock starts again from 0. A level already over when the
    // field was left is followed by the one the field now plays, with no shop between.
    away_ = false;
    attemptFrom_ = view.time;
    again_ = again_ || !started_;
  }
  lastTime_ = view.time;
  const auto round = view.number(kRoundLabel);
  const bool victory = view.texts.contains(kVictoryTitle);
  const bool defeat = view.pressable(kRetryButton) != nullptr;
  const bool shop = view.pressable(kExitButton) != nullptr;
  // After a cleared level the next one starts when the shop has come and gone.
  if (shop) shopSeen_ = true;
  if (!started_ && round && !victory && !shop && (results_.empty() || shopSeen_ || again_)) {
    shopSeen_ = again_ = false;
    started_ = true;
    level_ = static_cast<int>(*round);
    attemptFrom_ = view.time;
  }
  if (!started_) return false;
  // The HUD's numbers just before the banner or panel are the level's end.
  if (!victory && !defeat) remember(view);
  bool finished = false;
  if (victory && !victoryShown_) {
    finish("cleared", view.time - attemptFrom_);
    finished = true;
  }
  if (defeat && !defeatShown_) {
    ++defeats_;
    spentBefore_ += view.time - attemptFrom_;
  }
  // A retry starts the next attempt's clock.
  if (!defeat && defeatShown_) attemptFrom_ = view.time;
  victoryShown_ = victory;
  defeatShown_ = defeat;
  return finished;
}

void PlayReport::close(const std::string& outcome) {
  if (!started_) return;
  finish(outcome, defeatShown_ || away_ ? 0.0 : lastTime_ - attemptFrom_);
  // A level given up on may be played again: its next attempt starts a new result.
  again_ = true;
}

void PlayReport::Away() {
  if (away_) return;
  away_ = true;
  // The attempt's time so far counts (a defeat has counted its own already).
  if (started_ && !defeatShown_) spentBefore_ += lastTime_ - attemptFrom_;
  victoryShown_ = defeatShown_ = false;
}

std::string PlayReport::line(const LevelResult& r) {
  char buf[256];
  std::snprintf(buf, sizeof buf,
                "level %d: %s time=%.1fs coins=%d hero=%.1f/%.1f core=%.1f/%.1f retries=%d",
                r.level, r.outcome.c_str(), r.seconds, r.coins, r.heroHealth, r.heroHealthMax,
                r.coreHealth, r.coreHealthMax, r.retries);
  return buf;
}

}  // namespace game
