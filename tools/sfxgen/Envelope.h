#pragma once
// Loudness over time: an attack-decay-sustain-release shape for notes, and a plain
// exponential fall for strikes and bursts.

namespace sfx {

struct Envelope {
  /// Seconds from silence to full level. Below ~2 ms a note starts with a click.
  double attack = 0.005;
  /// Seconds from full level down to `sustain`.
  double decay = 0.1;
  /// Level held while the note is held, 0..1.
  float sustain = 0.7f;
  /// Seconds from the level at release down to silence.
  double release = 0.1;

  /// Level at `t` seconds into a note held for `gate` seconds; 0 before the start and once
  /// the release is over. A gate shorter than attack + decay releases from where it got to.
  float at(double t, double gate) const;
  /// Seconds until the note is silent.
  double length(double gate) const { return gate + release; }

 private:
  float held(double t) const;
};

/// exp(-t / tau): a strike that loses about 63 % of its level every `tau` seconds.
float fall(double t, double tau);

}  // namespace sfx
