#pragma once
// One-pole low- or high-pass filter: 6 dB per octave, cheap, never rings. The cutoff may move
// every sample (a burst that darkens as it dies). Use one object for one mode only.

namespace sfx {

class OnePole {
 public:
  float lowpass(float x, double cutoffHz);
  /// What the low-pass takes away: the signal above the cutoff.
  float highpass(float x, double cutoffHz);

 private:
  float state_ = 0.0f;
  // The coefficient for the last cutoff: most filters hold theirs, and exp() is the cost.
  double cutoff_ = -1.0;
  float a_ = 0.0f;
};

}  // namespace sfx
