/*
 * Clamps each measured frame gap: 3 seconds becomes 0.1, 0.016 stays.
 */
#include "app/FrameTimer.h"

#include <algorithm>

namespace app {

float FrameTimer::tick(Clock::time_point now) {
  const float dt = std::chrono::duration<float>(now - last_).count();
  last_ = now;
  return std::clamp(dt, 0.0f, kMaxFrameTime);
}

}  // namespace app
