// Blows taken: the hero struck, and the Core struck. Both must cut through a fight, so each
// has a part no bolt hit has: the hero's is a voice, the Core's a falling warning chime.
#include <algorithm>
#include <cmath>

#include "Envelope.h"
#include "Noise.h"
#include "OnePole.h"
#include "Oscillator.h"
#include "Sounds.h"
#include "StateVariable.h"
#include "Voices.h"

namespace sfx::sounds {

Track playerHit(double seconds) {
  // A body blow: a dull thud low in the chest, the slap of the strike, and a short grunt (a
  // buzzing voice through the two resonances of an "uh", its pitch dropping).
  Track out(seconds);
  out.mix(thump(120.0, 55.0, 0.06, seconds), 0.0, 0.8f);
  Noise rng(0xB0D1);
  StateVariable slapBand;
  out.add([&](double t) {
    return 1.6f * std::min(1.0, t / 0.001) * fall(t, 0.012) *
           slapBand.process(rng.white(), 1100.0, 0.9).band;
  });
  Oscillator voice(Wave::Saw);
  StateVariable first;
  StateVariable second;
  OnePole soft;
  out.add([&](double t) {
    if (t < 0.015) return 0.0f;
    const double s = t - 0.015;
    const double level = std::min(1.0, s / 0.01) * fall(s, 0.06);
    const float buzz = voice.next(170.0 - 50.0 * std::min(1.0, s / 0.12));
    const float uh =
        first.process(buzz, 620.0, 4.0).band + 0.6f * second.process(buzz, 1150.0, 5.0).band;
    return static_cast<float>(1.8 * level) * soft.lowpass(uh, 2500.0);
  });
  return out;
}

Track coreHit(double seconds) {
  // The crystal struck: a hard crack, the ring of thick glass, and two chimes falling by a
  // tritone, the interval of an alarm, over a brief low shudder of the stone.
  Track out(seconds);
  Noise rng(0xC0DE);
  OnePole crack;
  out.add([&](double t) { return 0.8f * fall(t, 0.004) * crack.highpass(rng.white(), 3500.0); });
  out.mix(ping(1480.0, kGlass, seconds, 1.6), 0.0, 0.7f);
  out.mix(ping(midiHz(88), kChime, seconds, 0.5), 0.0, 0.45f);          // E6
  out.mix(ping(midiHz(82), kChime, seconds - 0.14, 0.55), 0.14, 0.5f);  // A#5
  Oscillator shudder(Wave::Sine);
  Oscillator tremble(Wave::Sine);
  out.add([&](double t) {
    const double level = std::min(1.0, t / 0.005) * fall(t, 0.08);
    return static_cast<float>(0.35 * level) * shudder.next(95.0) *
           (0.7f + 0.3f * tremble.next(18.0));
  });
  return out;
}

}  // namespace sfx::sounds
