// The limiter on the final mix: a crowd of loud sounds comes out within full scale and still
// loud, a sound that never nears full scale comes out as it went in, and the gain moves
// without clicks: no step from one sample to the next larger than the sound's own, and a
// smooth recovery once the crowd is gone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <stdexcept>
#include <vector>

#include "engine/audio/Limiter.h"

namespace {

using eng::Limiter;

constexpr int kRate = 44100;
constexpr int kChannels = 2;

/// Interleaved stereo frames.
using Frames = std::vector<float>;

/// A sine of `amp` at `hz` from `from` seconds for `seconds`, added to `f` (both channels,
/// the right a little quieter).
void AddTone(Frames& f, float amp, float hz, double from, double seconds) {
  const auto first = static_cast<std::size_t>(from * kRate);
  const auto n = static_cast<std::size_t>(seconds * kRate);
  if (f.size() < (first + n) * kChannels) f.resize((first + n) * kChannels, 0);
  for (std::size_t i = 0; i < n; ++i) {
    const auto s = static_cast<float>(
        amp * std::sin(2 * std::numbers::pi * hz * static_cast<double>(i) / kRate));
    f[(first + i) * kChannels] += s;
    f[(first + i) * kChannels + 1] += 0.8f * s;
  }
}

/// Seeded noise of `amp` for `seconds`.
Frames Noise(float amp, double seconds) {
  Frames f(static_cast<std::size_t>(seconds * kRate) * kChannels);
  std::uint32_t x = 12345;
  for (float& s : f) {
    x = x * 1664525u + 1013904223u;
    s = amp * (static_cast<float>(x >> 8) / static_cast<float>(1 << 24) * 2 - 1);
  }
  return f;
}

float Peak(const Frames& f) {
  float p = 0;
  for (float s : f) p = std::max(p, std::abs(s));
  return p;
}

/// The largest change from one sample of a channel to its next.
float LargestStep(const Frames& f) {
  float step = 0;
  for (std::size_t i = kChannels; i < f.size(); ++i)
    step = std::max(step, std::abs(f[i] - f[i - kChannels]));
  return step;
}

Frames Limited(Frames f) {
  Limiter lim(kRate);
  lim.process(f.data(), f.size() / kChannels, kChannels);
  return f;
}

struct Loud {
  const char* what;
  Frames frames;
};

/// Mixes far over full scale: the crowds the limiter is for.
std::vector<Loud> LoudMixes() {
  std::vector<Loud> out;
  Frames crowd;  // eight effects, each just under full scale, starting in turn
  for (int i = 0; i < 8; ++i)
    AddTone(crowd, 0.6f, 180.0f + 97.0f * static_cast<float>(i), 0.03 * i, 0.6);
  out.push_back({"eight effects at once", crowd});
  Frames onset;  // silence, then a blow at three times full scale out of nowhere
  AddTone(onset, 0, 100, 0, 0.1);
  AddTone(onset, 3.0f, 70, 0.1, 0.3);
  out.push_back({"a sudden blow at 3x full scale", onset});
  out.push_back({"noise at 2x full scale", Noise(2.0f, 0.4)});
  Frames low;  // a low, slow tone whose swings are longer than the release
  AddTone(low, 1.8f, 30, 0, 0.5);
  out.push_back({"a 30 Hz swell at 1.8x", low});
  return out;
}

TEST(LimiterTest, ACrowdComesOutWithinFullScaleStillLoudAndWithoutClicks) {
  const Limiter ref(kRate);
  for (const Loud& m : LoudMixes()) {
    SCOPED_TRACE(m.what);
    ASSERT_GT(Peak(m.frames), 1.5f);
    const Frames out = Limited(m.frames);
    EXPECT_LE(Peak(out), ref.shape().ceiling + 1e-6f);
    EXPECT_GT(Peak(out), 0.9f * ref.shape().ceiling) << "limited, not silenced";
    EXPECT_LE(LargestStep(out), LargestStep(m.frames) + 1e-3f) << "no step the sound lacks";
  }
}

// What the sound back end runs: the mix at a quarter of its level in 16 bits, brought back
// and limited; full scale is never reached.
TEST(LimiterTest, The16BitMixIsBroughtBackAndLimitedWithoutReachingFullScale) {
  const Limiter ref(kRate);
  const float headroom = 4;
  for (const Loud& m : LoudMixes()) {
    SCOPED_TRACE(m.what);
    std::vector<std::int16_t> s;
    for (float v : m.frames)  // added up as the mixer does, saturating
      s.push_back(static_cast<std::int16_t>(
          std::clamp(std::lround(v / headroom * 32767), -32768L, 32767L)));
    Limiter lim(kRate);
    lim.process(s.data(), s.size() / kChannels, kChannels, headroom);
    const auto [lo, hi] = std::minmax_element(s.begin(), s.end());
    EXPECT_LE(std::max(-static_cast<int>(*lo), static_cast<int>(*hi)),
              std::lround(ref.shape().ceiling * 32768) + 1);
    EXPECT_GT(*hi, 25000);
  }
}

TEST(LimiterTest, ASoundThatNeverNearsFullScalePassesUnchanged) {
  const Limiter ref(kRate);
  ASSERT_GT(ref.kneeStart(), 0.75f) << "an effect at its -4.9 dBFS over the music's -11 passes";
  struct Case {
    const char* what;
    float amp, hz;
  } cases[] = {{"one effect", 0.57f, 440},
               {"an effect over the music", 0.75f, 220},
               {"a quiet hum", 0.05f, 60}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Frames in;
    AddTone(in, c.amp, c.hz, 0, 0.5);
    EXPECT_EQ(Limited(in), in);

    // In 16 bits, lowered by the headroom and brought back: the same to the rounding.
    std::vector<std::int16_t> s;
    for (float v : in) s.push_back(static_cast<std::int16_t>(std::lround(v * 32767)));
    const std::vector<std::int16_t> original = s;
    Limiter::lower(s.data(), s.size(), 4);
    Limiter lim(kRate);
    lim.process(s.data(), s.size() / kChannels, kChannels, 4);
    for (std::size_t i = 0; i < s.size(); ++i)
      ASSERT_LE(std::abs(s[i] - original[i]), 2) << "sample " << i;
  }
}

// After a crowd the gain climbs back smoothly, with no jump a listener would hear as a click,
// and a second later a quiet sound is untouched again: the limiter does not pump on it.
TEST(LimiterTest, AfterACrowdTheGainRecoversSmoothlyAndLetsAQuietSoundBe) {
  Frames f;
  AddTone(f, 2.5f, 150, 0, 0.3);
  AddTone(f, 0.3f, 500, 0.3, 2.0);
  Limiter lim(kRate);
  float lowest = 1, last = 1, largestRise = 0;
  std::size_t frame = 0;
  for (std::size_t i = 0; i + kChannels <= f.size(); i += kChannels, ++frame) {
    lim.process(&f[i], 1, kChannels);
    const float g = lim.gain();
    lowest = std::min(lowest, g);
    largestRise = std::max(largestRise, g - last);
    last = g;
    if (frame >= static_cast<std::size_t>(1.3 * kRate)) {
      ASSERT_EQ(g, 1.0f) << "frame " << frame;
    }
  }
  EXPECT_LT(lowest, 0.5f) << "the crowd was limited";
  EXPECT_LT(largestRise, 2e-4f) << "the gain climbs back over a quarter of a second or more";
}

TEST(LimiterTest, RefusesShapesThatCannotLimit) {
  struct Case {
    const char* what;
    int rate;
    Limiter::Shape shape;
  } cases[] = {{"no rate", 0, {}},
               {"a ceiling over full scale", kRate, {1.5f, 4, 0.25f}},
               {"a ceiling of nothing", kRate, {0, 4, 0.25f}},
               {"a negative knee", kRate, {0.9f, -1, 0.25f}},
               {"no release", kRate, {0.9f, 4, 0}}};
  for (const Case& c : cases)
    EXPECT_THROW(Limiter(c.rate, c.shape), std::invalid_argument) << c.what;
}

}  // namespace
