#pragma once
// The instruments the music is played on, and the pieces of a score. Both tunes are written
// with these, so the title and the field sound like one game.
#include "Noise.h"
#include "Track.h"

namespace sfx::band {

/// A note of a score: where it starts and how long it is held, in beats, and its pitch.
struct ScoreNote {
  double beat;
  double beats;
  int midi;
};

/// A chord for one bar: the bass note and three close voices for the pad.
struct Chord {
  int root;
  int voices[3];
};

/// A breathy flute: triangle with a touch of its octave, vibrato arriving after the attack.
Track flute(double hz, double gate, Noise& rng);
/// A warm pad voice: two saws a few cents apart behind a dark filter, slow to swell.
Track pad(double hz, double gate);
/// A round plucked bass: sine plus a softer triangle, dying away while held.
Track bass(double hz, double gate);
/// A music-box pluck: bright and quickly gone.
Track pluck(double hz);
Track kick();
/// A brushed snare: a noise band with a little drum tone under it.
Track brush(Noise& rng);
Track hat(Noise& rng);
/// A soft echo `delay` seconds behind, each repeat darker than the last.
void echo(Track& bus, double delay);

}  // namespace sfx::band
