#include "engine/core/Random.h"

#include <cmath>

namespace eng {

float Random::range(float lo, float hi) {
  if (!(hi > lo)) return lo;
  // 2^24 + 1 evenly spaced values, so both lo and hi can come out.
  constexpr std::uint64_t kSteps = (1u << 24);
  std::uniform_int_distribution<std::uint64_t> d(0, kSteps);
  float t = static_cast<float>(d(gen_)) / static_cast<float>(kSteps);
  float v = lo + (hi - lo) * t;
  return std::fmin(std::fmax(v, lo), hi);
}

int Random::range(int lo, int hi) {
  if (hi <= lo) return lo;
  std::uniform_int_distribution<int> d(lo, hi - 1);
  return d(gen_);
}

}  // namespace eng
