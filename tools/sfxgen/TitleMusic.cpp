// The start screen's loop: twelve bars in A minor at 80 beats a minute (36 s), slower and
// softer than the field's music, on the same instruments. Four bars of music box over the
// pad, then the flute sings over a heartbeat of a kick and leads back round on E.
#include <cmath>
#include <stdexcept>

#include "Band.h"
#include "Noise.h"
#include "Oscillator.h"
#include "Sounds.h"

namespace sfx::sounds {

namespace {

using band::Chord;
using band::ScoreNote;

constexpr double kBeat = 0.75;  // 80 beats a minute
constexpr int kBars = 12;
constexpr double kTail = 4.0;

constexpr Chord kAm{45, {57, 60, 64}};
constexpr Chord kF{41, {57, 60, 65}};
constexpr Chord kC{48, {55, 60, 64}};
constexpr Chord kG{43, {55, 59, 62}};
constexpr Chord kDm{38, {57, 62, 65}};
constexpr Chord kE{40, {56, 59, 64}};
constexpr Chord kChords[kBars] = {kAm, kF, kC, kG, kAm, kF, kDm, kE, kF, kG, kAm, kE};

constexpr ScoreNote kTune[] = {
    {16, 2, 76}, {18, 1, 72}, {19, 1, 74},  // Am
    {20, 2, 77}, {22, 2, 76},               // F
    {24, 1, 74}, {25, 1, 72}, {26, 2, 69},  // Dm
    {28, 3, 71},                            // E
    {32, 2, 72}, {34, 1, 77}, {35, 1, 76},  // F
    {36, 2, 74}, {38, 1, 79}, {39, 1, 77},  // G
    {40, 3, 76},                            // Am
    {44, 2, 71}, {46, 2, 68},               // E, leading back to A
};

double at(double beat) { return beat * kBeat; }

}  // namespace

double titleMusicSeconds() { return kBars * 4 * kBeat; }

Track titleMusic(double seconds) {
  if (std::abs(seconds - titleMusicSeconds()) > 1e-9)
    throw std::logic_error("the title music is as long as its score");
  Track song(seconds + kTail);
  Track tune(seconds + kTail);
  Noise rng(0x717E);
  for (const ScoreNote& n : kTune)
    tune.mix(band::flute(midiHz(n.midi), at(n.beats) * 0.92, rng), at(n.beat), 0.3f);
  band::echo(tune, at(0.75));
  song.mix(tune, 0.0);
  // The music box climbs and falls through each chord, two octaves up.
  const int arpeggio[] = {0, 1, 2, 1, 2, 1, 0, 1};
  for (int bar = 0; bar < kBars; ++bar) {
    const Chord& c = kChords[bar];
    const double start = 4.0 * bar;
    for (int v : c.voices) song.mix(band::pad(midiHz(v), at(4.0) * 0.95), at(start), 0.05f);
    song.mix(band::bass(midiHz(c.root), at(2.0) * 0.9), at(start), 0.3f);
    song.mix(band::bass(midiHz(c.root + 7), at(2.0) * 0.9), at(start + 2.0), 0.22f);
    for (int i = 0; i < 8; ++i)
      song.mix(band::pluck(midiHz(c.voices[arpeggio[i]] + 24)), at(start + 0.5 * i),
               i == 0 ? 0.06f : 0.045f);
    if (bar >= 4) song.mix(band::kick(), at(start), 0.3f);
  }
  song.foldTail(seconds);
  song.startAtZeroCrossing(0.005);
  return song;
}

}  // namespace sfx::sounds
