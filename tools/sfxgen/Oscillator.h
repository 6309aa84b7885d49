#pragma once
// A phase-accumulating oscillator. The frequency is given per sample, so sweeps and vibrato
// stay continuous (no clicks), and saw and square are band-limited so high notes don't alias.

namespace sfx {

enum class Wave { Sine, Triangle, Saw, Square };

class Oscillator {
 public:
  /// `phase` in cycles [0, 1): where the wave starts (0.25 starts a sine at its crest).
  explicit Oscillator(Wave wave = Wave::Sine, double phase = 0.0);

  /// One sample at `hz`, then advance. `shift` (cycles) is phase modulation: feed it another
  /// oscillator's output times an index for FM bells and metallic rings.
  float next(double hz, double shift = 0.0);

 private:
  Wave wave_;
  double phase_;
};

/// Equal-tempered pitch: 69 is A4 = 440 Hz, one step a semitone.
double midiHz(double note);

}  // namespace sfx
