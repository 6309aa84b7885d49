// The music of the field: fifty-two bars in A minor at 100 beats a minute (2 min 4.8 s), in
// sections that come back changed, so a long level does not hear one phrase over and over.
// It opens quietly on the first half of the main tune (A), answers it (B), turns brighter
// with chimes over a half-time beat (C), then drives on a darker line with running bass (D),
// holds its breath in a four-bar bridge that builds on the snare, and plays A and B again
// fuller before it comes round. A flute-like tune with a soft echo over a pad, a bass, a
// music-box arpeggio and light drums; one score, so it stays in one key.
#include <algorithm>
#include <cmath>
#include <span>
#include <stdexcept>

#include "Band.h"
#include "Noise.h"
#include "Oscillator.h"
#include "Sounds.h"
#include "Voices.h"

namespace sfx::sounds {

namespace {

using band::Chord;
using band::ScoreNote;

constexpr double kBeat = 0.6;  // 100 beats a minute: a whole number of samples per beat
// What rings past the loop's end (releases, echoes) is folded onto its start.
constexpr double kTail = 4.0;

// Chords, one a bar, voiced close together so the pad glides from one to the next.
constexpr Chord kAm{45, {57, 60, 64}};
constexpr Chord kF{41, {57, 60, 65}};
constexpr Chord kC{48, {55, 60, 64}};
constexpr Chord kG{43, {55, 59, 62}};
constexpr Chord kEm{40, {55, 59, 64}};
constexpr Chord kDm{38, {57, 62, 65}};
constexpr Chord kE{40, {56, 59, 64}};  // the major dominant, leading home to A minor

constexpr Chord kChordsAB[] = {kAm, kF, kC, kG, kAm, kF, kC, kG, kF, kG, kEm, kAm, kDm, kF, kG, kG};
constexpr Chord kChordsC[] = {kC, kG, kAm, kEm, kF, kC, kDm, kE};
constexpr Chord kChordsD[] = {kDm, kAm, kDm, kE, kF, kG, kAm, kE};
constexpr Chord kChordsBridge[] = {kF, kDm, kE, kE};

// The main tune: A over the first eight bars of kChordsAB, B over the last eight.
constexpr ScoreNote kTuneAB[] = {
    {0, 1.5, 69},  {1.5, 0.5, 72},  {2, 1, 76},      {3, 1, 74},   // Am
    {4, 2, 72},    {6, 1, 69},      {7, 1, 72},                    // F
    {8, 1.5, 76},  {9.5, 0.5, 74},  {10, 1, 72},     {11, 1, 76},  // C
    {12, 3, 74},                                                   // G
    {16, 1.5, 69}, {17.5, 0.5, 72}, {18, 1, 76},     {19, 1, 81},  // Am
    {20, 1, 79},   {21, 1, 77},     {22, 1, 76},     {23, 1, 72},  // F
    {24, 1.5, 76}, {25.5, 0.5, 79}, {26, 1, 76},     {27, 1, 72},  // C
    {28, 2, 74},   {30, 1, 71},     {31, 1, 67},                   // G
    {32, 1, 69},   {33, 1, 72},     {34, 2, 77},                   // F
    {36, 1, 79},   {37, 0.5, 77},   {37.5, 0.5, 76}, {38, 2, 74},  // G
    {40, 1, 76},   {41, 1, 79},     {42, 1, 71},     {43, 1, 76},  // Em
    {44, 3, 69},                                                   // Am
    {48, 1.5, 74}, {49.5, 0.5, 77}, {50, 2, 81},                   // Dm
    {52, 1, 79},   {53, 1, 77},     {54, 2, 72},                   // F
    {56, 1, 74},   {57, 1, 71},     {58, 1, 74},     {59, 1, 79},  // G
    {60, 1, 74},   {61, 1, 72},     {62, 2, 71},                   // G, leading back to A
};

// C: higher and brighter, in long notes that the chimes ring under.
constexpr ScoreNote kTuneC[] = {
    {0, 1, 76},   {1, 1, 79},     {2, 2, 84},                      // C
    {4, 1, 83},   {5, 1, 79},     {6, 2, 74},                      // G
    {8, 1.5, 76}, {9.5, 0.5, 77}, {10, 1, 76},   {11, 1, 72},      // Am
    {12, 3, 71},                                                   // Em
    {16, 1, 72},  {17, 1, 77},    {18, 1.5, 81}, {19.5, 0.5, 79},  // F
    {20, 1, 76},  {21, 1, 72},    {22, 2, 79},                     // C
    {24, 1, 77},  {25, 1, 74},    {26, 1, 77},   {27, 1, 81},      // Dm
    {28, 2, 80},  {30, 1, 76},    {31, 1, 71},                     // E
};

// D: low and restless, repeated notes pushing into each bar.
constexpr ScoreNote kTuneD[] = {
    {0, 0.5, 69},  {0.5, 0.5, 69},  {1, 1, 74},  {2, 0.5, 72},  {2.5, 0.5, 71},  {3, 1, 69},   // Dm
    {4, 1.5, 72},  {5.5, 0.5, 71},  {6, 2, 69},                                                // Am
    {8, 0.5, 69},  {8.5, 0.5, 69},  {9, 1, 74},  {10, 0.5, 77}, {10.5, 0.5, 76}, {11, 1, 74},  // Dm
    {12, 2, 76},   {14, 1, 71},     {15, 1, 68},                                               // E
    {16, 1, 69},   {17, 1, 72},     {18, 1, 77}, {19, 1, 76},                                  // F
    {20, 1, 74},   {21, 1, 71},     {22, 1, 74}, {23, 1, 79},                                  // G
    {24, 1.5, 76}, {25.5, 0.5, 74}, {26, 2, 72},                                               // Am
    {28, 2, 71},   {30, 2, 68},                                                                // E
};

enum class Drums {
  Light,  // kick on one and three, hats
  Full,   // and the brush on two and four
  Half,   // half time: kick on one, brush on three, hats on the beat
  Drive,  // a pushed kick, a harder brush, accented hats
  Build,  // a kick a bar, and a snare roll rising through the last bar
};
enum class Bass {
  Pattern,  // root, a push on the "and" of two, the fifth, the octave into the next bar
  Eighths,  // running eighths on the root, the fifth and octave at the end of the bar
  Held,     // one long root a bar
};

struct Section {
  std::span<const Chord> chords;  // one a bar
  // The notes of `tune` from beat `tuneFrom` on, for as many beats as the section lasts.
  std::span<const ScoreNote> tune;
  double tuneFrom;
  Drums drums;
  Bass bass;
  bool arpeggio;  // the music box
  bool chimes;    // the tune doubled an octave up by chimes
};

constexpr std::span<const Chord> kAB{kChordsAB};
constexpr Section kSections[] = {
    {kAB.subspan(0, 4), kTuneAB, 0, Drums::Light, Bass::Pattern, false, false},  // A, quietly
    {kAB.subspan(4, 4), kTuneAB, 16, Drums::Full, Bass::Pattern, true, false},   // A
    {kAB.subspan(8, 8), kTuneAB, 32, Drums::Full, Bass::Pattern, true, false},   // B
    {kChordsC, kTuneC, 0, Drums::Half, Bass::Held, true, true},                  // C
    {kChordsD, kTuneD, 0, Drums::Drive, Bass::Eighths, false, false},            // D
    {kChordsBridge, {}, 0, Drums::Build, Bass::Held, false, false},              // bridge
    {kAB.subspan(0, 8), kTuneAB, 0, Drums::Full, Bass::Pattern, true, true},     // A again
    {kAB.subspan(8, 8), kTuneAB, 32, Drums::Drive, Bass::Pattern, true, false},  // B again
};

constexpr int countBars() {
  int bars = 0;
  for (const Section& s : kSections) bars += static_cast<int>(s.chords.size());
  return bars;
}
constexpr int kBars = countBars();
static_assert(kBars == 52);

double at(double beat) { return beat * kBeat; }

void playTune(Track& bus, const Section& s, double start, Noise& rng) {
  const double end = s.tuneFrom + 4.0 * static_cast<double>(s.chords.size());
  for (const ScoreNote& n : s.tune) {
    if (n.beat < s.tuneFrom || n.beat >= end) continue;
    const double when = at(start + n.beat - s.tuneFrom);
    bus.mix(band::flute(midiHz(n.midi), at(n.beats) * 0.92, rng), when, 0.3f);
    if (s.chimes) bus.mix(ping(midiHz(n.midi + 12), kChime, 1.2, 0.6), when, 0.07f);
  }
}

void playBass(Track& song, Bass style, int root, double start) {
  switch (style) {
    case Bass::Pattern: {
      const ScoreNote bar[] = {{0, 1.5, 0}, {1.5, 0.5, 0}, {2, 1.5, 7}, {3.5, 0.5, 12}};
      for (const ScoreNote& n : bar)
        song.mix(band::bass(midiHz(root + n.midi), at(n.beats) * 0.9), at(start + n.beat), 0.32f);
      break;
    }
    case Bass::Eighths: {
      const int steps[] = {0, 0, 0, 0, 0, 0, 7, 12};
      for (int i = 0; i < 8; ++i)
        song.mix(band::bass(midiHz(root + steps[i]), at(0.5) * 0.75), at(start + 0.5 * i), 0.28f);
      break;
    }
    case Bass::Held:
      song.mix(band::bass(midiHz(root), at(4.0) * 0.95), at(start), 0.34f);
      break;
  }
}

void playDrums(Track& song, Drums style, int bar, bool lastBar, double start, Noise& rng) {
  auto hats = [&](double step, float on, float off) {
    for (int i = 0; i * step < 4.0; ++i)
      song.mix(band::hat(rng), at(start + step * i), i % 2 ? on : off);
  };
  switch (style) {
    case Drums::Light:
    case Drums::Full:
      song.mix(band::kick(), at(start), 0.45f);
      song.mix(band::kick(), at(start + 2.0), 0.4f);
      if (bar % 4 == 3) song.mix(band::kick(), at(start + 2.5), 0.3f);
      if (style == Drums::Full) {
        song.mix(band::brush(rng), at(start + 1.0), 0.12f);
        song.mix(band::brush(rng), at(start + 3.0), 0.12f);
      }
      hats(0.5, 0.06f, 0.035f);
      break;
    case Drums::Half:
      song.mix(band::kick(), at(start), 0.45f);
      song.mix(band::brush(rng), at(start + 2.0), 0.11f);
      hats(1.0, 0.04f, 0.04f);
      break;
    case Drums::Drive:
      song.mix(band::kick(), at(start), 0.45f);
      song.mix(band::kick(), at(start + 1.5), 0.3f);
      song.mix(band::kick(), at(start + 2.0), 0.4f);
      song.mix(band::brush(rng), at(start + 1.0), 0.14f);
      song.mix(band::brush(rng), at(start + 3.0), 0.14f);
      hats(0.5, 0.07f, 0.045f);
      break;
    case Drums::Build:
      song.mix(band::kick(), at(start), 0.4f);
      if (!lastBar) {
        hats(1.0, 0.035f, 0.035f);
        break;
      }
      // Sixteen strokes, each louder than the last, into the downbeat of what follows.
      for (int i = 0; i < 16; ++i)
        song.mix(band::brush(rng), at(start + 0.25 * i), 0.03f + 0.008f * static_cast<float>(i));
      break;
  }
}

void playSection(Track& song, Track& tune, const Section& s, double start, Noise& rng) {
  playTune(tune, s, start, rng);
  const int arpeggio[] = {0, 1, 2, 1, 0, 1, 2, 1};
  const int bars = static_cast<int>(s.chords.size());
  for (int bar = 0; bar < bars; ++bar) {
    const Chord& c = s.chords[static_cast<std::size_t>(bar)];
    const double from = start + 4.0 * bar;
    for (int v : c.voices) song.mix(band::pad(midiHz(v), at(4.0) * 0.95), at(from), 0.05f);
    playBass(song, s.bass, c.root, from);
    playDrums(song, s.drums, bar, bar == bars - 1, from, rng);
    if (!s.arpeggio) continue;
    for (int i = 0; i < 8; ++i)
      song.mix(band::pluck(midiHz(c.voices[arpeggio[i]] + 24)), at(from + 0.5 * i), 0.045f);
  }
}

}  // namespace

double musicSeconds() { return kBars * 4 * kBeat; }

Track music(double seconds) {
  if (std::abs(seconds - musicSeconds()) > 1e-9)
    throw std::logic_error("the music is as long as its score");
  Track song(seconds + kTail);
  Track tune(seconds + kTail);
  Noise rng(0x5011);
  double start = 0.0;
  for (const Section& s : kSections) {
    playSection(song, tune, s, start, rng);
    start += 4.0 * static_cast<double>(s.chords.size());
  }
  band::echo(tune, at(0.75));
  song.mix(tune, 0.0);
  song.foldTail(seconds);
  song.startAtZeroCrossing(0.005);
  return song;
}

}  // namespace sfx::sounds
