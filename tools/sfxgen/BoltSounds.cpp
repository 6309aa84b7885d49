// The bolts of the three elements and what they sound like when they hit.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "Envelope.h"
#include "Noise.h"
#include "OnePole.h"
#include "Oscillator.h"
#include "Sounds.h"
#include "StateVariable.h"
#include "Voices.h"

namespace sfx::sounds {

namespace {

constexpr double kPi = std::numbers::pi;

// Rises over `attack`, then falls smoothly to nothing at `end`.
float swell(double t, double attack, double end) {
  if (t < attack) return static_cast<float>(t / attack);
  double x = std::clamp((t - attack) / (end - attack), 0.0, 1.0);
  return static_cast<float>((1.0 - x) * (1.0 - x));
}

}  // namespace

Track fire(double seconds) {
  // A whoosh (a noise band flaring up and settling) over a low roar, with crackle on top.
  Track out(seconds);
  Noise rng(0xF1AE);
  StateVariable flare;
  OnePole roarFilter;
  OnePole roarDc;
  Oscillator body(Wave::Sine);
  out.add([&](double t) {
    double x = t / seconds;
    double centre = 500.0 + 2400.0 * std::sin(kPi * std::min(1.0, x * 1.8)) * (1.0 - 0.5 * x);
    float whoosh = flare.process(rng.pink(), centre, 1.3).band;
    float roar = roarDc.highpass(roarFilter.lowpass(rng.brown(), 350.0), 40.0);
    float low = body.next(110.0 - 40.0 * x) * 0.25f;
    return swell(t, 0.05, seconds) * (1.6f * whoosh + 0.6f * roar + low);
  });
  crackle(out, rng, 0.02, seconds * 0.85, 45.0, 1800.0,
          [&](double t) { return 0.5f * swell(t, 0.08, seconds); });
  return out;
}

Track fireHit(double seconds) {
  // A small burst: noise that darkens as it dies, a thump under it, a few sparks.
  Track out(seconds);
  Noise rng(0xF1E1);
  OnePole dark;
  out.add([&](double t) {
    double cutoff = 300.0 + 4500.0 * std::exp(-t / 0.05);
    return std::min(1.0, t / 0.002) * fall(t, 0.07) * dark.lowpass(rng.white(), cutoff);
  });
  out.mix(thump(140.0, 45.0, 0.08, seconds), 0.0, 0.7f);
  crackle(out, rng, 0.01, seconds * 0.6, 70.0, 2200.0,
          [](double t) { return 0.45f * fall(t, 0.08); });
  return out;
}

Track ice(double seconds) {
  // Crystalline: three chimes climbing an E chord, over a sparkling high shimmer that swishes
  // upwards as the bolt leaves.
  Track out(seconds);
  const double notes[] = {88, 95, 100};  // E6, B6, E7
  for (int i = 0; i < 3; ++i)
    out.mix(ping(midiHz(notes[i]), kChime, seconds, 0.6), 0.045 * i, 0.5f - 0.08f * i);
  Noise rng(0x1CE0);
  OnePole air;
  StateVariable swish;
  Oscillator tremolo(Wave::Sine);
  out.add([&](double t) {
    float shimmer = air.highpass(rng.white(), 6500.0) * (0.7f + 0.3f * tremolo.next(14.0));
    double centre = 2000.0 * std::exp2(std::min(t / 0.25, 1.0) * 2.0);
    float sweep = swish.process(rng.white(), centre, 3.0).band;
    return swell(t, 0.04, seconds) * (0.35f * shimmer + 0.25f * sweep);
  });
  return out;
}

Track iceHit(double seconds) {
  // Glass struck hard: a sharp tick, the ring of the glass, and a few loose tinkles.
  Track out(seconds);
  Noise rng(0x1CE1);
  OnePole tick;
  out.add([&](double t) { return fall(t, 0.003) * tick.highpass(rng.white(), 5000.0); });
  out.mix(ping(3100.0, kGlass, seconds), 0.0, 0.8f);
  for (int i = 0; i < 4; ++i) {
    double at = rng.uniform(0.01, 0.12);
    out.mix(ping(rng.uniform(4000.0, 7000.0), kGlass, seconds - at, 0.35), at, 0.3f);
  }
  return out;
}

Track wind(double seconds) {
  // An airy sweep: a breathy noise band gliding up and back down, swelling and fading.
  Track out(seconds);
  Noise rng(0x3100);
  StateVariable band;
  OnePole body;
  OnePole bodyRumble;
  out.add([&](double t) {
    double x = t / seconds;
    double centre = 450.0 + 2600.0 * std::pow(std::sin(kPi * x), 1.5);
    float whistle = band.process(rng.white(), centre, 1.8).band;
    float breath = bodyRumble.highpass(body.lowpass(rng.pink(), 900.0), 80.0);
    float level = static_cast<float>(std::pow(std::sin(kPi * x), 1.2));
    return level * (whistle + 0.5f * breath);
  });
  return out;
}

Track windHit(double seconds) {
  // A soft puff of air: dark noise with a quick rise, and a faint low push.
  Track out(seconds);
  Noise rng(0x3101);
  OnePole soft;
  OnePole rumble;
  out.add([&](double t) {
    double cutoff = 300.0 + 1500.0 * std::exp(-t / 0.05);
    float puff = rumble.highpass(soft.lowpass(rng.pink(), cutoff), 60.0);
    return std::min(1.0, t / 0.008) * fall(t, 0.06) * puff;
  });
  out.mix(thump(150.0, 90.0, 0.05, seconds), 0.0, 0.3f);
  return out;
}

}  // namespace sfx::sounds
