#include "Envelope.h"

#include <algorithm>
#include <cmath>

namespace sfx {

namespace {

// Quadratic curves: they leave a level quickly and arrive gently, which sounds like a natural
// decay and has no corner where it meets the next segment.
float towards(float from, float to, double x) {
  double k = 1.0 - std::clamp(x, 0.0, 1.0);
  return static_cast<float>(to + (from - to) * k * k);
}

}  // namespace

float Envelope::held(double t) const {
  if (t < attack) return static_cast<float>(t / attack);
  if (decay <= 0.0) return sustain;
  return towards(1.0f, sustain, (t - attack) / decay);
}

float Envelope::at(double t, double gate) const {
  if (t < 0.0) return 0.0f;
  if (t < gate) return held(t);
  if (release <= 0.0) return 0.0f;
  return towards(held(gate), 0.0f, (t - gate) / release);
}

float fall(double t, double tau) { return t < 0.0 ? 0.0f : static_cast<float>(std::exp(-t / tau)); }

}  // namespace sfx
