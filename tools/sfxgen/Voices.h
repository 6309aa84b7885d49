#pragma once
// Pieces that several sounds are built from: struck pings of glass and metal, crackle,
// pitch-dropping thumps.
#include <functional>
#include <span>

#include "Noise.h"
#include "Track.h"

namespace sfx {

/// One partial of a struck object: frequency ratio to the fundamental, level, and `tau`
/// (seconds per e-fold of decay).
struct Partial {
  double ratio;
  float gain;
  double tau;
};

/// Thin glass: bright, inharmonic, short.
extern const std::span<const Partial> kGlass;
/// A small coin: close, clashing partials that beat against each other.
extern const std::span<const Partial> kCoin;
/// A tuned chime bar: a clear fundamental with the bar's high inharmonic overtones.
extern const std::span<const Partial> kChime;

/// A strike at `hz`: the partials, each starting with a 1 ms rise so the strike has an edge
/// but no click; `decay` stretches every partial's tau.
Track ping(double hz, std::span<const Partial> partials, double seconds, double decay = 1.0);

/// Scatters pops (a few milliseconds of noise above `brightHz`) over [from, to) at
/// `perSecond` on average, each scaled by `loudness(t)` and a random 0.3..1: fire's crackle,
/// breaking ice. Where they fall follows from `rng`.
void crackle(Track& into, Noise& rng, double from, double to, double perSecond, double brightHz,
             const std::function<float(double)>& loudness);

/// A sine whose pitch falls from `fromHz` to `toHz` (time constant `tau`) while it dies away
/// with the same `tau`: the body of an impact.
Track thump(double fromHz, double toHz, double tau, double seconds);

}  // namespace sfx
