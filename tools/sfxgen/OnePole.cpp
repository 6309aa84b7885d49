/*
 * Smooths a signal by moving one stored level part-way towards each sample.
 */
#include "OnePole.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Track.h"

namespace sfx {

float OnePole::lowpass(float x, double cutoffHz) {
  // cutoff_ starts at -1, so the first positive cutoff always computes a_.
  if (cutoffHz != cutoff_) {
    double hz = std::clamp(cutoffHz, 1.0, 0.45 * Track::kRate);
    a_ = static_cast<float>(1.0 - std::exp(-2.0 * std::numbers::pi * hz / Track::kRate));
    cutoff_ = cutoffHz;
  }
  state_ += a_ * (x - state_);
  return state_;
}

float OnePole::highpass(float x, double cutoffHz) { return x - lowpass(x, cutoffHz); }

}  // namespace sfx
