/*
 * Solves two coupled integrators together for each sample, carrying their states into the next
 * call.
 */
#include "StateVariable.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Track.h"

namespace sfx {

StateVariable::Out StateVariable::process(float x, double hz, double q) {
  double fc = std::clamp(hz, 10.0, 0.45 * Track::kRate);
  double g = std::tan(std::numbers::pi * fc / Track::kRate);
  // The floor keeps a zero q from dividing by zero and caps k at 20.
  double k = 1.0 / std::max(q, 0.05);
  double a1 = 1.0 / (1.0 + g * (g + k));
  double a2 = g * a1;
  double a3 = g * a2;
  double v3 = x - ic2_;
  double v1 = a1 * ic1_ + a2 * v3;
  double v2 = ic2_ + a2 * ic1_ + a3 * v3;
  ic1_ = static_cast<float>(2.0 * v1 - ic1_);
  ic2_ = static_cast<float>(2.0 * v2 - ic2_);
  // The three outputs add up to x, bar rounding.
  return {static_cast<float>(v2), static_cast<float>(k * v1), static_cast<float>(x - k * v1 - v2)};
}

}  // namespace sfx
