#pragma once
// The real time between a window's frames: capped, so that a stall (a window being dragged,
// a slow disk) never turns into one huge step of the game, and restartable, so that time
// spent paused in the background is not handed to the game when it comes back.
#include <chrono>

namespace app {

class FrameTimer {
 public:
  using Clock = std::chrono::steady_clock;
  /// The longest frame time handed out, seconds; a longer gap is cut to it.
  static constexpr float kMaxFrameTime = 0.1f;

  explicit FrameTimer(Clock::time_point now = Clock::now()) : last_(now) {}

  /// Counts from `now` on, forgetting the time since the last frame.
  void restart(Clock::time_point now = Clock::now()) { last_ = now; }
  /// Seconds since the last tick or restart, at most kMaxFrameTime; the next tick counts
  /// from `now`.
  float tick(Clock::time_point now = Clock::now());

 private:
  Clock::time_point last_;
};

}  // namespace app
