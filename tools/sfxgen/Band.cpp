/*
 * Synthesises single notes and drum strokes. Each player sizes a Track and passes add a function
 * of time; the oscillators and filters live outside that function, so their state carries on from
 * sample to sample. Held notes take their length from the envelope and the gate, while the others
 * have a fixed length and die away through fall. Players that use noise draw on the caller's
 * generator, so the order of calls affects what each one gets. The echo works in place on a track
 * that is already filled.
 */
#include "Band.h"

#include <algorithm>
#include <cmath>

#include "Envelope.h"
#include "OnePole.h"
#include "Oscillator.h"

namespace sfx::band {

Track flute(double hz, double gate, Noise& rng) {
  Envelope env{0.04, 0.25, 0.7f, 0.2};
  Track out(env.length(gate));
  Oscillator body(Wave::Triangle);
  Oscillator octave(Wave::Sine);
  Oscillator vibrato(Wave::Sine);
  OnePole tone;
  OnePole breathFilter;
  out.add([&](double t) {
    // The vibrato is absent for the first 0.15 s, then deepens to 0.5 percent of the pitch at 0.45
    // s: about 2.2 Hz either way on a 440 Hz note.
    double depth = 0.005 * std::clamp((t - 0.15) / 0.3, 0.0, 1.0);
    double f = hz * (1.0 + depth * vibrato.next(5.0));
    float breath = 0.06f * breathFilter.highpass(rng.white(), 3000.0);
    float raw = body.next(f) + 0.25f * octave.next(2.0 * f) + breath;
    return env.at(t, gate) * tone.lowpass(raw, 3000.0);
  });
  return out;
}

Track pad(double hz, double gate) {
  Envelope env{0.5, 0.6, 0.8f, 0.7};
  Track out(env.length(gate));
  Oscillator a(Wave::Saw);
  Oscillator b(Wave::Saw, 0.5);
  OnePole tone;
  OnePole tone2;
  out.add([&](double t) {
    // The factors differ by 0.003, so at 440 Hz the saws lie 1.32 Hz apart and beat slowly against
    // each other.
    float raw = a.next(hz * 0.9985) + b.next(hz * 1.0015);
    return env.at(t, gate) * tone2.lowpass(tone.lowpass(raw, 900.0), 1400.0);
  });
  return out;
}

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
    // The pitch starts at 120 Hz and sinks towards 45; after 0.035 s it is near 73 Hz.
    double hz = 45.0 + 75.0 * std::exp(-t / 0.035);
    return std::min(1.0, t / 0.002) * fall(t, 0.14) * sine.next(hz);
  });
  return out;
}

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

void echo(Track& bus, double delay) {
  auto samples = static_cast<std::size_t>(std::lround(delay * bus.rate()));
  OnePole dark;
  // This must run forwards: the sample read back already holds its own echo, so repeats feed
  // further repeats, at most 0.33 and then about 0.11 of the original before filtering. The track
  // is not lengthened, so repeats due after its end are dropped.
  for (std::size_t i = samples; i < bus.size(); ++i)
    bus[i] += 0.33f * dark.lowpass(bus[i - samples], 2500.0);
}

}  // namespace sfx::band
