/*
 * Each voice renders into a Track through add(), whose lambda runs once per sample in order, so
 * the oscillators and filters it captures carry on from one sample to the next. ping and thump
 * return a fresh Track, while crackle mixes short temporary Tracks into the caller's. crackle
 * draws from the caller's Noise, so the order of its draws is part of the result.
 */
#include "Voices.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "Envelope.h"
#include "OnePole.h"
#include "Oscillator.h"

namespace sfx {

namespace {

constexpr std::array<Partial, 5> kGlassPartials{{{1.0, 1.0f, 0.090},
                                                 {2.32, 0.6f, 0.060},
                                                 {4.25, 0.4f, 0.035},
                                                 {6.63, 0.25f, 0.020},
                                                 {9.38, 0.15f, 0.012}}};
constexpr std::array<Partial, 5> kCoinPartials{{{1.0, 1.0f, 0.110},
                                                {1.47, 0.7f, 0.090},
                                                {2.09, 0.5f, 0.070},
                                                {2.56, 0.35f, 0.050},
                                                {3.18, 0.25f, 0.035}}};
constexpr std::array<Partial, 4> kChimePartials{
    {{1.0, 1.0f, 0.40}, {2.76, 0.45f, 0.20}, {5.40, 0.22f, 0.10}, {8.93, 0.10f, 0.05}}};

}  // namespace

const std::span<const Partial> kGlass{kGlassPartials};
const std::span<const Partial> kCoin{kCoinPartials};
const std::span<const Partial> kChime{kChimePartials};

Track ping(double hz, std::span<const Partial> partials, double seconds, double decay) {
  Track out(seconds);
  for (const Partial& p : partials) {
    double f = hz * p.ratio;
    // Skips partials from 19845 Hz up, close to the 22050 Hz that kRate can hold: a ratio of 9.38
    // on 2200 Hz gives 20636 Hz and is left out.
    if (f >= 0.45 * Track::kRate) continue;
    Oscillator osc(Wave::Sine);
    out.add([&](double t) {
      float rise = static_cast<float>(std::min(1.0, t / 0.001));
      return p.gain * rise * fall(t, p.tau * decay) * osc.next(f);
    });
  }
  return out;
}

void crackle(Track& into, Noise& rng, double from, double to, double perSecond, double brightHz,
             const std::function<float(double)>& loudness) {
  // Capping the draw at 0.999 keeps the logarithm finite: no gap exceeds about 6.9 / perSecond.
  double t = from;
  while (true) {
    // Exponential gaps: pops fall independently, which is what a fire sounds like.
    t += -std::log(1.0 - rng.uniform(0.0, 0.999)) / perSecond;
    if (t >= to) break;
    double tau = rng.uniform(0.0006, 0.002);
    float gain = static_cast<float>(rng.uniform(0.3, 1.0)) * loudness(t);
    // After six time constants a pop is down to about 0.25 % of its level, so its end makes no
    // audible step.
    Track pop(tau * 6.0);
    OnePole bright;
    pop.add([&](double s) { return gain * fall(s, tau) * bright.highpass(rng.white(), brightHz); });
    into.mix(pop, t);
  }
}

Track thump(double fromHz, double toHz, double tau, double seconds) {
  Track out(seconds);
  Oscillator osc(Wave::Sine);
  out.add([&](double t) {
    double hz = toHz + (fromHz - toHz) * std::exp(-t / tau);
    return std::min(1.0, t / 0.0015) * fall(t, tau) * osc.next(hz);
  });
  return out;
}

}  // namespace sfx
