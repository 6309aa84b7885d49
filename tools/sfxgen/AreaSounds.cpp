// The area spells (fire wall, blizzard, tornado) and the final beam.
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

// Rises over `attack`, holds, and falls over the last `release` seconds before `end`.
float plateau(double t, double attack, double release, double end) {
  double rise = std::min(1.0, t / attack);
  double drop = std::clamp((end - t) / release, 0.0, 1.0);
  return static_cast<float>(rise * drop * drop);
}

}  // namespace

Track fireArea(double seconds) {
  // A wall of fire: low rumble, a flickering mid roar, steady crackle. It must loop (the game
  // restarts it while a wall burns), so it is made a little longer and the overhang is
  // cross-faded over its head.
  constexpr double kOverhang = 0.35;
  Track out(seconds + kOverhang);
  Noise rng(0xF1A0);
  OnePole rumble;
  OnePole rumbleDc;
  StateVariable roar;
  Oscillator flicker[3] = {Oscillator(Wave::Sine, 0.1), Oscillator(Wave::Sine, 0.6),
                           Oscillator(Wave::Sine, 0.35)};
  out.add([&](double t) {
    float lfo =
        0.45f * flicker[0].next(2.3) + 0.35f * flicker[1].next(3.7) + 0.2f * flicker[2].next(5.9);
    float low = rumbleDc.highpass(rumble.lowpass(rng.brown(), 450.0), 30.0);
    double centre = 850.0 * (1.0 + 0.25 * lfo);
    float mid = roar.process(rng.pink(), centre, 0.9).band;
    return std::min(1.0, t / 0.05) * (0.9f * low + (1.0f + 0.35f * lfo) * mid);
  });
  crackle(out, rng, 0.0, out.seconds(), 28.0, 2500.0, [](double) { return 0.6f; });
  out.crossfadeLoop(seconds);
  out.startAtZeroCrossing(0.01);
  return out;
}

Track iceArea(double seconds) {
  // A blizzard rising: a cold whistling wind that gusts, with chimes scattered through it.
  Track out(seconds);
  Noise rng(0x1CEA);
  StateVariable gust;
  OnePole air;
  Oscillator sway(Wave::Sine);
  out.add([&](double t) {
    double centre = 1800.0 + 700.0 * (t / seconds) + 600.0 * sway.next(0.9);
    float whistle = gust.process(rng.white(), centre, 2.5).band;
    float hiss = air.highpass(rng.white(), 5000.0);
    return plateau(t, 0.25, 0.6, seconds) * (0.8f * whistle + 0.25f * hiss);
  });
  // E minor pentatonic, high: cold and never out of tune with itself.
  const double scale[] = {88, 91, 93, 95, 98, 100};
  for (int i = 0; i < 9; ++i) {
    double at = 0.05 + 0.12 * i + rng.uniform(0.0, 0.05);
    double note = scale[static_cast<int>(rng.uniform(0.0, 6.0))];
    float level = static_cast<float>(rng.uniform(0.25, 0.45)) * (1.0f - 0.05f * i);
    out.mix(ping(midiHz(note), kChime, seconds - at, 0.8), at, level);
  }
  return out;
}

Track iceAreaHit(double seconds) {
  // A small shard cracking: three clicks in quick succession and a short glassy ring.
  Track out(seconds);
  Noise rng(0x1CEB);
  const double cracks[] = {0.0, 0.011, 0.027};
  for (int i = 0; i < 3; ++i) {
    Track crack(0.02);
    OnePole sharp;
    crack.add([&](double t) { return fall(t, 0.002) * sharp.highpass(rng.white(), 3000.0); });
    out.mix(crack, cracks[i], 1.0f - 0.25f * i);
  }
  out.mix(ping(2300.0, kGlass, seconds, 0.6), 0.004, 0.5f);
  return out;
}

Track windArea(double seconds) {
  // A tornado spinning up: two noise bands whose pitch rises while they swirl ever faster,
  // over a low rumble of the ground.
  Track out(seconds);
  Noise rng(0x310A);
  StateVariable lowBand;
  StateVariable highBand;
  OnePole ground;
  Oscillator swirl(Wave::Sine);
  out.add([&](double t) {
    double x = t / seconds;
    float spin = swirl.next(3.0 + 8.0 * x);
    double centre = 250.0 * std::exp2(3.1 * x) * (1.0 + 0.3 * spin);
    float a = lowBand.process(rng.white(), centre, 3.0).band;
    float b = highBand.process(rng.white(), centre * 2.9, 4.0).band;
    float rumble = ground.lowpass(rng.brown(), 200.0);
    float level = plateau(t, 0.3, 0.35, seconds) * (0.8f + 0.2f * spin);
    return level * (a + 0.45f * b + 0.5f * rumble);
  });
  return out;
}

Track laser(double seconds) {
  // The final beam: a charge whining upwards, then a heavy zap (detuned saws behind a closing
  // filter, an FM ring falling in pitch, a blast of noise at the moment of release).
  constexpr double kCharge = 0.28;
  Track out(seconds);
  Oscillator whine(Wave::Sine);
  Oscillator flutter(Wave::Sine);
  out.add([&](double t) {
    if (t >= kCharge + 0.01) return 0.0f;
    double x = std::min(t / kCharge, 1.0);
    float level = static_cast<float>(0.15 + 0.45 * x) * (0.75f + 0.25f * flutter.next(30.0));
    float cut = static_cast<float>(std::clamp((kCharge + 0.01 - t) / 0.01, 0.0, 1.0));
    return level * cut * whine.next(220.0 * std::exp2(3.0 * x));
  });
  Track zap(seconds - kCharge);
  const double zapLength = zap.seconds();
  Oscillator saws[3] = {Oscillator(Wave::Saw), Oscillator(Wave::Saw, 0.3),
                        Oscillator(Wave::Saw, 0.7)};
  Oscillator carrier(Wave::Sine);
  Oscillator modulator(Wave::Sine);
  OnePole closing;
  OnePole blastFilter;
  Noise rng(0x1A5E);
  zap.add([&](double t) {
    double x = t / zapLength;
    float buzz = saws[0].next(82.0) + saws[1].next(83.3) + 0.6f * saws[2].next(165.0);
    buzz = closing.lowpass(buzz, 400.0 + 6000.0 * std::exp(-t / 0.15));
    double hz = 220.0 + 660.0 * std::exp(-t / 0.12);
    double index = 0.5 + 3.5 * std::exp(-t / 0.2);
    float ring = carrier.next(hz, index * modulator.next(hz * 1.41) / (2.0 * kPi));
    float blast = fall(t, 0.06) * blastFilter.highpass(rng.white(), 2000.0);
    float level = static_cast<float>(std::min(1.0, t / 0.005) * std::pow(1.0 - x, 1.5));
    return level * (0.35f * buzz + 0.5f * ring + 0.6f * blast);
  });
  out.mix(zap, kCharge);
  return out;
}

Track laserHit(double seconds) {
  // A sharp impact: a click, a bright noise crack, a thump and a short metallic ring.
  Track out(seconds);
  Noise rng(0x1A51);
  StateVariable crack;
  Oscillator carrier(Wave::Sine);
  Oscillator modulator(Wave::Sine);
  out.add([&](double t) {
    float click = fall(t, 0.0008) * rng.white();
    float noise = fall(t, 0.03) * crack.process(rng.white(), 3000.0, 0.8).band;
    float ring = fall(t, 0.06) * carrier.next(1200.0, 0.4 * modulator.next(1200.0 * 1.37));
    return click + 0.9f * noise + 0.35f * ring;
  });
  out.mix(thump(200.0, 55.0, 0.08, seconds), 0.0, 0.8f);
  return out;
}

}  // namespace sfx::sounds
