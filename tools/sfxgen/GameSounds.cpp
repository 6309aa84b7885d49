// The hero's jump, coins, the interface click and the not-enough-mana refusal, and the short
// phrases that end a level.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "Envelope.h"
#include "Noise.h"
#include "OnePole.h"
#include "Oscillator.h"
#include "Sounds.h"
#include "Voices.h"

namespace sfx::sounds {

namespace {

struct Note {
  double at;    // seconds from the start of the phrase
  double gate;  // seconds held
  double midi;
  float level;
};

// A bright brass-like note: saw and square behind a filter that opens with the envelope, as
// a horn gets brighter the harder it is blown; vibrato creeps in on long notes.
Track brass(double hz, double gate) {
  Envelope env{0.02, 0.15, 0.75f, 0.35};
  Track out(env.length(gate));
  Oscillator saw(Wave::Saw);
  Oscillator square(Wave::Square, 0.25);
  Oscillator vibrato(Wave::Sine);
  OnePole tone;
  out.add([&](double t) {
    double depth = 0.004 * std::clamp((t - 0.2) / 0.3, 0.0, 1.0);
    double f = hz * (1.0 + depth * vibrato.next(5.5));
    float level = env.at(t, gate);
    float raw = saw.next(f) + 0.3f * square.next(f);
    return level * tone.lowpass(raw, 500.0 + 4000.0 * level);
  });
  return out;
}

// A soft, mellow note (triangle with a sine an octave down) whose pitch may sag at the end.
Track mellow(double hz, double gate, double sagSemitones) {
  Envelope env{0.03, 0.2, 0.7f, 0.3};
  Track out(env.length(gate));
  Oscillator tri(Wave::Triangle);
  Oscillator sub(Wave::Sine);
  Oscillator vibrato(Wave::Sine);
  OnePole tone;
  double length = out.seconds();
  out.add([&](double t) {
    double sag = sagSemitones * std::pow(t / length, 2.0);
    double f = hz * std::exp2(-sag / 12.0) * (1.0 + 0.003 * vibrato.next(4.5));
    float raw = tri.next(f) + 0.5f * sub.next(f * 0.5);
    return env.at(t, gate) * tone.lowpass(raw, 1800.0);
  });
  return out;
}

// A bright square-and-sine note dying away with `tau`, with quick edges so that two of them
// can follow each other without a click.
Track bleep(double hz, double seconds, double tau) {
  Track out(seconds);
  Oscillator square(Wave::Square);
  Oscillator sine(Wave::Sine);
  OnePole tone;
  out.add([&](double t) {
    double edge = std::min({1.0, t / 0.002, (seconds - t) / 0.003});
    float raw = 0.5f * square.next(hz) + 0.6f * sine.next(hz);
    return edge * fall(t, tau) * tone.lowpass(raw, 6000.0);
  });
  return out;
}

// A low muffled note, triangle over a little square, dying away with `tau`.
Track dull(double hz, double seconds, double tau) {
  Track out(seconds);
  Oscillator square(Wave::Square);
  Oscillator tri(Wave::Triangle);
  OnePole tone;
  out.add([&](double t) {
    double edge = std::min(1.0, t / 0.003);
    float raw = 0.45f * square.next(hz) + 0.8f * tri.next(hz);
    return edge * fall(t, tau) * tone.lowpass(raw, 900.0);
  });
  return out;
}

}  // namespace

Track playerJump(double seconds) {
  // A short upward blip: a square wave gliding up a bit more than an octave.
  Track out(seconds);
  Envelope env{0.004, 0.05, 0.6f, 0.05};
  double gate = seconds - env.release;
  Oscillator square(Wave::Square);
  OnePole tone;
  out.add([&](double t) {
    double hz = 260.0 * std::exp2(1.3 * std::min(t / gate, 1.0));
    return env.at(t, gate) * tone.lowpass(square.next(hz), 3500.0);
  });
  return out;
}

Track coinDrop(double seconds) {
  // A coin falling and bouncing: clinks coming closer together and softer, each a little
  // off the last in pitch as the coin lands on another edge.
  Track out(seconds);
  Noise rng(0xC014);
  const double bounces[] = {0.0, 0.20, 0.34, 0.44, 0.51, 0.56};
  for (int i = 0; i < 6; ++i) {
    float level = 1.0f / (1.0f + 0.6f * i);
    double hz = 2500.0 * rng.uniform(0.97, 1.03);
    double at = bounces[i];
    out.mix(ping(hz, kCoin, seconds - at, level), at, level);
    Track floor(0.01);
    OnePole dull;
    floor.add([&](double t) { return fall(t, 0.0015) * dull.lowpass(rng.white(), 2000.0); });
    out.mix(floor, at, 0.4f * level);
  }
  return out;
}

Track coinTake(double seconds) {
  // A bright two-note pickup: B5 then E6, a fourth up, the second left to ring.
  constexpr double kSecond = 0.07;
  Track out(seconds);
  out.mix(bleep(midiHz(83), kSecond, 1.0), 0.0);
  out.mix(bleep(midiHz(88), seconds - kSecond, 0.09), kSecond);
  return out;
}

Track buttons(double seconds) {
  // An interface click: a tiny tick of noise on a short high and low tone.
  Track out(seconds);
  Noise rng(0xB077);
  OnePole tick;
  Oscillator high(Wave::Sine);
  Oscillator low(Wave::Sine);
  out.add([&](double t) {
    float noise = fall(t, 0.002) * tick.highpass(rng.white(), 3000.0);
    return 0.5f * noise + fall(t, 0.008) * high.next(1800.0) +
           0.4f * fall(t, 0.012) * low.next(600.0);
  });
  return out;
}

Track noMana(double seconds) {
  // A dull refusal, the spell fizzling: two low muffled notes a semitone apart, falling, the
  // first on a soft thump. Quiet and short, so that pressing again and again does not grate.
  Track out(seconds);
  constexpr double kSecond = 0.11;
  out.mix(dull(midiHz(55), kSecond, 0.05), 0.0);                      // G3
  out.mix(dull(midiHz(54), seconds - kSecond, 0.07), kSecond, 0.9f);  // F#3
  out.mix(thump(170.0, 85.0, 0.035, 0.12), 0.0, 0.35f);
  return out;
}

Track victory(double seconds) {
  // A short cheerful fanfare in C major: three quick notes up the chord, then the top C held
  // over the full chord, with a sparkle of chimes.
  Track out(seconds);
  const Note notes[] = {{0.00, 0.10, 72, 0.7f},  {0.13, 0.10, 76, 0.7f}, {0.26, 0.10, 79, 0.75f},
                        {0.40, 1.05, 84, 0.9f},  {0.40, 1.05, 72, 0.4f}, {0.40, 1.05, 76, 0.35f},
                        {0.40, 1.05, 79, 0.35f}, {0.40, 1.05, 60, 0.4f}};
  for (const Note& n : notes) out.mix(brass(midiHz(n.midi), n.gate), n.at, n.level);
  out.mix(thump(120.0, 60.0, 0.12, 0.6), 0.40, 0.6f);
  const double sparkle[] = {96, 100, 103, 108};  // C7 E7 G7 C8
  for (int i = 0; i < 4; ++i)
    out.mix(ping(midiHz(sparkle[i]), kChime, seconds - 0.45, 0.7), 0.42 + 0.07 * i, 0.25f);
  return out;
}

Track defeat(double seconds) {
  // A descending sad phrase in A minor: E, D, C, B falling to a long A that sags a little
  // in pitch, over a low A and E.
  Track out(seconds);
  const Note notes[] = {{0.00, 0.26, 64, 0.8f},
                        {0.30, 0.26, 62, 0.8f},
                        {0.60, 0.26, 60, 0.8f},
                        {0.90, 0.26, 59, 0.8f},
                        {1.20, 0.45, 57, 0.9f}};
  for (const Note& n : notes)
    out.mix(mellow(midiHz(n.midi), n.gate, n.at > 1.0 ? 0.3 : 0.0), n.at, n.level);
  out.mix(mellow(midiHz(45), 0.45, 0.0), 1.20, 0.5f);
  out.mix(mellow(midiHz(52), 0.45, 0.0), 1.20, 0.3f);
  return out;
}

}  // namespace sfx::sounds
