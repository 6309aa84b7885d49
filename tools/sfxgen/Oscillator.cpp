#include "Oscillator.h"

#include <cmath>
#include <numbers>

#include "Track.h"

namespace sfx {

namespace {

// Polynomial band-limited step: smooths the jump of a saw or square over one sample either
// side of it, which removes most of the aliasing at a tiny cost.
double polyBlep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

double wrap(double x) { return x - std::floor(x); }

}  // namespace

Oscillator::Oscillator(Wave wave, double phase) : wave_(wave), phase_(wrap(phase)) {}

float Oscillator::next(double hz, double shift) {
  double dt = std::abs(hz) / Track::kRate;
  double t = wrap(phase_ + shift);
  double v = 0.0;
  switch (wave_) {
    case Wave::Sine:
      v = std::sin(2.0 * std::numbers::pi * t);
      break;
    case Wave::Triangle:
      v = 1.0 - 4.0 * std::abs(t - 0.5);
      break;
    case Wave::Saw:
      v = 2.0 * t - 1.0 - polyBlep(t, dt);
      break;
    case Wave::Square:
      v = (t < 0.5 ? 1.0 : -1.0) + polyBlep(t, dt) - polyBlep(wrap(t + 0.5), dt);
      break;
  }
  phase_ = wrap(phase_ + dt);
  return static_cast<float>(v);
}

double midiHz(double note) { return 440.0 * std::exp2((note - 69.0) / 12.0); }

}  // namespace sfx
