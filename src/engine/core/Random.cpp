#include "engine/core/Random.h"

#include <cmath>

namespace eng {

// The generator's outputs are the same everywhere; the standard library's distributions are
// not (each library maps them to a range its own way), so the mapping is done here and a run
// draws the same numbers in the native program and in the browser build.
std::uint64_t Random::below(std::uint64_t n) {
  // Outputs below 2^64 mod n would make the low values likelier: drawn again.
  const std::uint64_t unfair = (0 - n) % n;
  std::uint64_t x = gen_();
  while (x < unfair) x = gen_();
  return x % n;
}

float Random::range(float lo, float hi) {
  if (!(hi > lo)) return lo;
  // 2^24 + 1 evenly spaced values, so both lo and hi can come out.
  constexpr std::uint64_t kSteps = (1u << 24);
  float t = static_cast<float>(below(kSteps + 1)) / static_cast<float>(kSteps);
  float v = lo + (hi - lo) * t;
  return std::fmin(std::fmax(v, lo), hi);
}

int Random::range(int lo, int hi) {
  if (hi <= lo) return lo;
  const auto n = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo);
  return static_cast<int>(lo + static_cast<std::int64_t>(below(n)));
}

}  // namespace eng
