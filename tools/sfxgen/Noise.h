#pragma once
// Seeded noise: the same seed gives the same hiss on every run, so the sounds never change
// unless their recipe does.
#include <cstdint>

namespace sfx {

class Noise {
 public:
  explicit Noise(std::uint64_t seed);

  /// Flat spectrum, uniform in [-1, 1).
  float white();
  /// -3 dB per octave (softer, like wind or a distant fire); peaks near 1.
  float pink();
  /// -6 dB per octave (rumble); wanders slowly, peaks near 1.
  float brown();
  /// Uniform in [lo, hi): for scattering events (crackles, chimes) in time and pitch.
  double uniform(double lo, double hi);

 private:
  std::uint64_t next();

  std::uint64_t state_;
  float pink_[7] = {};
  float brown_ = 0.0f;
};

}  // namespace sfx
