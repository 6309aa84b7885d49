#pragma once
// The one seedable random generator of a run. Same seed, same sequence, on every platform.
#include <cstdint>
#include <random>

namespace eng {

class Random {
 public:
  explicit Random(std::uint64_t seed = 1) : gen_(seed) {}
  void seed(std::uint64_t s) { gen_.seed(s); }

  /// Uniform float in [lo, hi], both ends included.
  float range(float lo, float hi);
  /// Uniform int in [lo, hi), upper end excluded; returns lo when hi <= lo.
  int range(int lo, int hi);
  /// The generator itself, to read its state (a state hash): same state, same numbers next.
  const std::mt19937_64& generator() const { return gen_; }

 private:
  /// Uniform in [0, n), n > 0.
  std::uint64_t below(std::uint64_t n);

  std::mt19937_64 gen_;
};

}  // namespace eng
