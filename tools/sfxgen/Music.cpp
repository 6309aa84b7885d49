// The background loop: sixteen bars in A minor at 100 beats a minute (38.4 s). A flute-like
// tune with a soft echo over a pad, a plucked bass, a music-box arpeggio from bar 5, and light
// drums. Everything is written from one score so the loop stays in one key.
#include <algorithm>
#include <cmath>

#include "Envelope.h"
#include "Noise.h"
#include "OnePole.h"
#include "Oscillator.h"
#include "Sounds.h"

namespace sfx::sounds {

namespace {

constexpr double kBeat = 0.6;  // 100 beats a minute: a whole number of samples per beat
constexpr int kBars = 16;
constexpr double kLoop = kBars * 4 * kBeat;
// What rings past the loop's end (releases, echoes) is folded onto its start.
constexpr double kTail = 4.0;

struct ScoreNote {
  double beat;  // from the start of the loop
  double beats;
  int midi;
};

// Chords, one a bar, voiced close together so the pad glides from one to the next.
struct Chord {
  int root;  // bass note
  int voices[3];
};
constexpr Chord kAm{45, {57, 60, 64}};
constexpr Chord kF{41, {57, 60, 65}};
constexpr Chord kC{48, {55, 60, 64}};
constexpr Chord kG{43, {55, 59, 62}};
constexpr Chord kEm{40, {55, 59, 64}};
constexpr Chord kDm{38, {57, 62, 65}};
constexpr Chord kChords[kBars] = {kAm, kF, kC,  kG,  kAm, kF, kC, kG,
                                  kF,  kG, kEm, kAm, kDm, kF, kG, kG};

constexpr ScoreNote kTune[] = {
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

double at(double beat) { return beat * kBeat; }

// A breathy flute: triangle with a touch of its octave, vibrato arriving after the attack.
Track flute(double hz, double gate, Noise& rng) {
  Envelope env{0.04, 0.25, 0.7f, 0.2};
  Track out(env.length(gate));
  Oscillator body(Wave::Triangle);
  Oscillator octave(Wave::Sine);
  Oscillator vibrato(Wave::Sine);
  OnePole tone;
  OnePole breathFilter;
  out.add([&](double t) {
    double depth = 0.005 * std::clamp((t - 0.15) / 0.3, 0.0, 1.0);
    double f = hz * (1.0 + depth * vibrato.next(5.0));
    float breath = 0.06f * breathFilter.highpass(rng.white(), 3000.0);
    float raw = body.next(f) + 0.25f * octave.next(2.0 * f) + breath;
    return env.at(t, gate) * tone.lowpass(raw, 3000.0);
  });
  return out;
}

// A warm pad voice: two saws a few cents apart behind a dark filter, slow to swell.
Track pad(double hz, double gate) {
  Envelope env{0.5, 0.6, 0.8f, 0.7};
  Track out(env.length(gate));
  Oscillator a(Wave::Saw);
  Oscillator b(Wave::Saw, 0.5);
  OnePole tone;
  OnePole tone2;
  out.add([&](double t) {
    float raw = a.next(hz * 0.9985) + b.next(hz * 1.0015);
    return env.at(t, gate) * tone2.lowpass(tone.lowpass(raw, 900.0), 1400.0);
  });
  return out;
}

// A round plucked bass: sine plus a softer triangle, dying away while held.
Track bass(double hz, double gate) {
  Envelope env{0.008, 0.3, 0.55f, 0.08};
  Track out(env.length(gate));
  Oscillator sine(Wave::Sine);
  Oscillator tri(Wave::Triangle);
  OnePole tone;
  out.add([&](double t) {
    float raw = sine.next(hz) + 0.5f * tri.next(hz);
    return env.at(t, gate) * tone.lowpass(raw, 700.0);
  });
  return out;
}

// A music-box pluck: bright and quickly gone.
Track pluck(double hz) {
  Track out(0.5);
  Oscillator tri(Wave::Triangle);
  Oscillator sine(Wave::Sine);
  out.add([&](double t) {
    float rise = static_cast<float>(std::min(1.0, t / 0.002));
    return rise * fall(t, 0.12) * (0.6f * tri.next(hz) + 0.4f * sine.next(2.0 * hz));
  });
  return out;
}

Track kick() {
  Track out(0.4);
  Oscillator sine(Wave::Sine);
  out.add([&](double t) {
    double hz = 45.0 + 75.0 * std::exp(-t / 0.035);
    return std::min(1.0, t / 0.002) * fall(t, 0.14) * sine.next(hz);
  });
  return out;
}

// A brushed snare: a noise band with a little drum tone under it.
Track brush(Noise& rng) {
  Track out(0.25);
  OnePole low;
  OnePole high;
  Oscillator tone(Wave::Sine);
  out.add([&](double t) {
    float noise = low.lowpass(high.highpass(rng.white(), 1200.0), 5000.0);
    return std::min(1.0, t / 0.003) *
           (fall(t, 0.07) * noise + 0.3f * fall(t, 0.05) * tone.next(190.0));
  });
  return out;
}

Track hat(Noise& rng) {
  Track out(0.08);
  OnePole high;
  out.add([&](double t) { return fall(t, 0.018) * high.highpass(rng.white(), 7000.0); });
  return out;
}

// A soft echo three quarters of a beat behind, each repeat darker than the last.
void echo(Track& bus) {
  auto delay = static_cast<std::size_t>(std::lround(at(0.75) * Track::kRate));
  OnePole dark;
  for (std::size_t i = delay; i < bus.size(); ++i)
    bus[i] += 0.33f * dark.lowpass(bus[i - delay], 2500.0);
}

void playTune(Track& song, Noise& rng) {
  Track bus(song.seconds());
  for (const ScoreNote& n : kTune)
    bus.mix(flute(midiHz(n.midi), at(n.beats) * 0.92, rng), at(n.beat), 0.3f);
  echo(bus);
  song.mix(bus, 0.0);
}

void playChords(Track& song) {
  // Bass: root, a push on the "and" of two, the fifth, and the octave leading into the next bar.
  const ScoreNote bassBar[] = {{0, 1.5, 0}, {1.5, 0.5, 0}, {2, 1.5, 7}, {3.5, 0.5, 12}};
  const int arpeggio[] = {0, 1, 2, 1, 0, 1, 2, 1};
  for (int bar = 0; bar < kBars; ++bar) {
    const Chord& c = kChords[bar];
    double start = 4.0 * bar;
    for (int v : c.voices) song.mix(pad(midiHz(v), at(4.0) * 0.95), at(start), 0.05f);
    for (const ScoreNote& n : bassBar)
      song.mix(bass(midiHz(c.root + n.midi), at(n.beats) * 0.9), at(start + n.beat), 0.32f);
    if (bar < 4) continue;
    for (int i = 0; i < 8; ++i)
      song.mix(pluck(midiHz(c.voices[arpeggio[i]] + 24)), at(start + 0.5 * i), 0.045f);
  }
}

void playDrums(Track& song, Noise& rng) {
  for (int bar = 0; bar < kBars; ++bar) {
    double start = 4.0 * bar;
    song.mix(kick(), at(start), 0.45f);
    song.mix(kick(), at(start + 2.0), 0.4f);
    if (bar % 4 == 3) song.mix(kick(), at(start + 2.5), 0.3f);
    if (bar >= 4) {
      song.mix(brush(rng), at(start + 1.0), 0.12f);
      song.mix(brush(rng), at(start + 3.0), 0.12f);
    }
    for (int i = 0; i < 8; ++i) song.mix(hat(rng), at(start + 0.5 * i), i % 2 ? 0.06f : 0.035f);
  }
}

}  // namespace

double musicSeconds() { return kLoop; }

Track music(double seconds) {
  Track song(seconds + kTail);
  Noise rng(0x5011);
  playTune(song, rng);
  playChords(song);
  playDrums(song, rng);
  song.foldTail(seconds);
  song.startAtZeroCrossing(0.005);
  return song;
}

}  // namespace sfx::sounds
