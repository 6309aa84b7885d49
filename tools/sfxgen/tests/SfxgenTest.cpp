// The synth kit's promises, and what every generated sound must be for the game to play it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <numeric>
#include <sstream>
#include <string>
#include <vector>

#include "Catalogue.h"
#include "Cli.h"
#include "Envelope.h"
#include "Noise.h"
#include "OnePole.h"
#include "Oscillator.h"
#include "StateVariable.h"
#include "Track.h"
#include "WavFile.h"

namespace sfx {
namespace {

// Walks from the last byte to the first, so the byte at `at` ends up lowest: 44 AC 00 00 in hex
// reads as 0xAC44, which is 44100.
std::uint32_t le(const std::vector<std::uint8_t>& b, std::size_t at, int bytes) {
  std::uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | b[at + static_cast<std::size_t>(i)];
  return v;
}

// Skips the 44 header bytes, so sample 3 is read from bytes 50 and 51. The cast to a signed type
// brings negative samples back: 0x8001 becomes -32767.
std::int16_t sampleAt(const std::vector<std::uint8_t>& wav, std::size_t i) {
  return static_cast<std::int16_t>(le(wav, 44 + 2 * i, 2));
}

TEST(WavFile, WritesMonoSixteenBitPcmAndClampsOverload) {
  Track t(4.0 / Track::kRate);
  t[0] = 0.0f;
  t[1] = 0.5f;
  t[2] = -1.0f;
  t[3] = 2.0f;
  auto wav = encodeWav(t);
  ASSERT_EQ(wav.size(), 44u + 8u);
  EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
  EXPECT_EQ(le(wav, 4, 4), wav.size() - 8);
  EXPECT_EQ(std::string(wav.begin() + 8, wav.begin() + 16), "WAVEfmt ");
  EXPECT_EQ(le(wav, 16, 4), 16u);
  EXPECT_EQ(le(wav, 20, 2), 1u);      // PCM
  EXPECT_EQ(le(wav, 22, 2), 1u);      // mono
  EXPECT_EQ(le(wav, 24, 4), 44100u);  // rate
  EXPECT_EQ(le(wav, 28, 4), 88200u);  // bytes per second
  EXPECT_EQ(le(wav, 32, 2), 2u);      // block
  EXPECT_EQ(le(wav, 34, 2), 16u);     // bits
  EXPECT_EQ(std::string(wav.begin() + 36, wav.begin() + 40), "data");
  EXPECT_EQ(le(wav, 40, 4), 8u);
  // The scale is symmetric, so -1 lands on -32767 and the lowest 16-bit value is not used; the
  // overload of 2.0 must give the same value as 1.0 would.
  const std::int16_t expected[] = {0, 16384, -32767, 32767};
  for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(sampleAt(wav, i), expected[i]) << "sample " << i;
}

// Steady-state gain of a filter on a sine: RMS out over RMS in, after the filter has settled.
template <class Filter>
double gainAt(double hz, Filter filter) {
  Oscillator osc(Wave::Sine);
  double in = 0.0, out = 0.0;
  // Runs half a second and measures the last 0.4 s. At the frequencies used here that is a whole
  // number of cycles (40 at 100 Hz), so no partial cycle skews the ratio. The filter is passed by
  // value, but the callers' lambdas hold their filter by reference, so its state still runs on
  // from sample to sample.
  for (int i = 0; i < Track::kRate / 2; ++i) {
    float x = osc.next(hz);
    float y = filter(x);
    if (i < Track::kRate / 10) continue;
    in += x * x;
    out += y * y;
  }
  return std::sqrt(out / in);
}

TEST(Filters, PassTheirBandAndCutTheRest) {
  struct Case {
    const char* what;
    double hz;
    bool passes;
  };
  const Case lowpass[] = {{"low-pass, a decade under", 100.0, true},
                          {"low-pass, a decade over", 10000.0, false}};
  for (const Case& c : lowpass) {
    // A new filter for each case, so that nothing left from the previous frequency leaks into the
    // measurement.
    OnePole f;
    double g = gainAt(c.hz, [&](float x) { return f.lowpass(x, 1000.0); });
    // A first-order filter loses a factor of ten per decade, so about 0.1 is the best to expect
    // ten times past the corner; the limit of 0.15 leaves a margin over that.
    EXPECT_TRUE(c.passes ? g > 0.95 : g < 0.15) << c.what << ": gain " << g;
  }
  const Case highpass[] = {{"high-pass, a decade under", 100.0, false},
                           {"high-pass, a decade over", 10000.0, true}};
  for (const Case& c : highpass) {
    OnePole f;
    double g = gainAt(c.hz, [&](float x) { return f.highpass(x, 1000.0); });
    EXPECT_TRUE(c.passes ? g > 0.9 : g < 0.15) << c.what << ": gain " << g;
  }
  const Case band[] = {{"band, at the centre", 2000.0, true},
                       {"band, two octaves up", 8000.0, false},
                       {"band, two octaves down", 500.0, false}};
  for (const Case& c : band) {
    StateVariable f;
    double g = gainAt(c.hz, [&](float x) { return f.process(x, 2000.0, 5.0).band; });
    // The centre is bounded on both sides: a band output that grows at resonance fails just as one
    // that loses level does.
    EXPECT_TRUE(c.passes ? std::abs(g - 1.0) < 0.05 : g < 0.1) << c.what << ": gain " << g;
  }
}

// One second at 441 Hz is 441 cycles of exactly 100 samples. Counting upward zero crossings
// therefore gives the frequency directly, with one to spare for the cycle cut by the start, and
// the mean over whole cycles shows any offset. The peaks must come close to full scale but may
// overshoot it slightly, up to 1.1.
TEST(Oscillator, EveryWaveRunsAtItsFrequencyWithinFullScale) {
  for (Wave w : {Wave::Sine, Wave::Triangle, Wave::Saw, Wave::Square}) {
    Oscillator osc(w, 0.1);
    int rises = 0;
    float last = osc.next(441.0), lo = last, hi = last;
    double sum = last;
    for (int i = 1; i < Track::kRate; ++i) {
      float s = osc.next(441.0);
      if (last < 0.0f && s >= 0.0f) ++rises;
      lo = std::min(lo, s);
      hi = std::max(hi, s);
      sum += s;
      last = s;
    }
    SCOPED_TRACE(static_cast<int>(w));
    EXPECT_NEAR(rises, 441, 1);
    EXPECT_GT(hi, 0.9f);
    EXPECT_LT(lo, -0.9f);
    EXPECT_LE(std::max(hi, -lo), 1.1f);
    EXPECT_NEAR(sum / Track::kRate, 0.0, 0.01);
  }
}

// Note 69 is the reference, twelve notes up doubles it, and nine notes down gives 440 * 2^(-9/12),
// about 261.6256.
TEST(Oscillator, MidiPitch) {
  EXPECT_DOUBLE_EQ(midiHz(69), 440.0);
  EXPECT_NEAR(midiHz(81), 880.0, 1e-9);
  EXPECT_NEAR(midiHz(60), 261.6256, 1e-3);
}

TEST(Envelope, FollowsItsSegments) {
  Envelope e{0.01, 0.1, 0.5f, 0.2};
  struct Case {
    double t, gate;
    float level;
  };
  // With the gate at 1.0 the level reaches 1 at 0.01, settles at 0.5 by 0.11 and is gone at 1.2,
  // which is the gate plus the 0.2 release. With the gate at 0.005 the release begins from 0.5,
  // and halfway through it the level is 0.125 where a straight line would give 0.25: the fall is
  // curved, matching 0.5 * 0.5 * 0.5.
  const Case cases[] = {
      {-0.01, 1.0, 0.0f},     {0.0, 1.0, 0.0f},    {0.005, 1.0, 0.5f}, {0.01, 1.0, 1.0f},
      {0.11, 1.0, 0.5f},      {0.8, 1.0, 0.5f},    {1.2, 1.0, 0.0f},   {5.0, 1.0, 0.0f},
      {0.005, 0.005, 0.5f},  // released during the attack: from where it got to
      {0.105, 0.005, 0.125f}, {0.205, 0.005, 0.0f}};
  for (const Case& c : cases)
    EXPECT_NEAR(e.at(c.t, c.gate), c.level, 1e-4) << "t " << c.t << " gate " << c.gate;
  EXPECT_LT(e.at(0.105, 1.0), e.at(0.05, 1.0));  // decay falls
  EXPECT_LT(e.at(1.1, 1.0), 0.5f);               // release falls
  EXPECT_NEAR(fall(0.1, 0.1), std::exp(-1.0), 1e-6);
}

// The three generators advance in step, one draw each per turn, so equal seeds are compared draw
// by draw. The other seed may agree by chance now and then, hence 99000 rather than all 100000.
// The range includes -1 but not 1.
TEST(Noise, SameSeedSameStreamOtherSeedOther) {
  Noise a(7), b(7), c(8);
  int differ = 0;
  double sum = 0.0;
  for (int i = 0; i < 100000; ++i) {
    float x = a.white();
    ASSERT_EQ(x, b.white());
    if (x != c.white()) ++differ;
    ASSERT_GE(x, -1.0f);
    ASSERT_LT(x, 1.0f);
    sum += x;
  }
  EXPECT_GT(differ, 99000);
  EXPECT_NEAR(sum / 100000, 0.0, 0.01);
}

// Both colours are drawn in turn from one generator over ten seconds. The lower peak bounds catch
// a generator that is nearly silent, the upper ones a level that drifts away. Brown noise gets the
// wider tolerance on its mean because its slow swings take longer to average out.
TEST(Noise, ColouredNoiseStaysNearFullScaleWithoutOffset) {
  Noise n(3);
  float pinkPeak = 0.0f, brownPeak = 0.0f;
  double pinkSum = 0.0, brownSum = 0.0;
  const int count = 10 * Track::kRate;
  for (int i = 0; i < count; ++i) {
    float p = n.pink(), b = n.brown();
    pinkPeak = std::max(pinkPeak, std::abs(p));
    brownPeak = std::max(brownPeak, std::abs(b));
    pinkSum += p;
    brownSum += b;
  }
  EXPECT_GT(pinkPeak, 0.3f);
  EXPECT_LT(pinkPeak, 1.5f);
  EXPECT_GT(brownPeak, 0.3f);
  EXPECT_LT(brownPeak, 1.5f);
  EXPECT_NEAR(pinkSum / count, 0.0, 0.02);
  EXPECT_NEAR(brownSum / count, 0.0, 0.05);
}

// The seed fixes the whole track, so a test can compare a processed copy with the raw sound sample
// by sample.
Track brownNoise(double seconds, std::uint64_t seed) {
  Track t(seconds);
  Noise n(seed);
  t.add([&](double) { return n.brown(); });
  return t;
}

// Covers the steps inside the track only. The step from the last sample back to the first is left
// to seamStep, so that a loop's seam can be judged against the sound's own movement.
float largestStep(const Track& t) {
  float m = 0.0f;
  for (std::size_t i = 1; i < t.size(); ++i) m = std::max(m, std::abs(t[i] - t[i - 1]));
  return m;
}

float seamStep(const Track& t) { return std::abs(t[0] - t[t.size() - 1]); }

TEST(Track, MixLevelsAndFades) {
  Track t(0.01);
  Track blip(0.004);
  blip.add([](double) { return 0.5; });
  // 0.008 s is 352.8 samples and rounds to 353, the first index the blip touches. Its 176 samples
  // would end at 529, but the track has 441, so only 88 are mixed in. Half scale times the gain of
  // 2 gives exactly 1.
  t.mix(blip, 0.008, 2.0f);  // runs past the end: cut, not an error
  EXPECT_EQ(t[352], 0.0f);
  EXPECT_EQ(t[353], 1.0f);
  EXPECT_EQ(t[t.size() - 1], 1.0f);
  t.scaleToPeak(-6.0);
  EXPECT_NEAR(t.peak(), fromDb(-6.0), 1e-6);
  EXPECT_NEAR(toDb(t.peak()), -6.0, 1e-4);

  Track loud(0.1);
  loud.add([](double) { return 1.0; });
  // The fade is about 220 samples at each end, so sample 100 sits near 0.45. A linear fade has a
  // mean square of a third; with a tenth of the track faded the RMS comes to about 0.966, which
  // the tolerance of 0.07 allows for.
  loud.fadeEdges(0.005);
  EXPECT_EQ(loud[0], 0.0f);
  EXPECT_EQ(loud[loud.size() - 1], 0.0f);
  EXPECT_LT(loud[100], 0.5f);
  EXPECT_EQ(loud[loud.size() / 2], 1.0f);
  EXPECT_NEAR(loud.rms(), 1.0, 0.07);
}

TEST(Track, CrossfadedLoopRunsOnFromItsEndIntoItsStart) {
  // 1.3 s leaves an overhang of 13230 samples after the one-second loop, so the fade covers
  // indices 0 to 13229. At index 0 the head's own weight is below 0.0001, which is why loop[0]
  // nearly equals raw[44100]. At 2.5 s the overhang is longer than the loop and must be refused.
  Track raw = brownNoise(1.3, 11);
  Track loop = raw;
  loop.crossfadeLoop(1.0);
  ASSERT_EQ(loop.size(), 44100u);
  EXPECT_LE(seamStep(loop), largestStep(raw));  // no bigger than any step the noise takes
  EXPECT_NEAR(loop[0], raw[44100], 0.001f);     // starts where the end would have gone on
  EXPECT_EQ(loop[30000], raw[30000]);           // past the fade, untouched
  EXPECT_EQ(loop[44099], raw[44099]);
  Track tooLong = brownNoise(2.5, 11);
  EXPECT_THROW(tooLong.crossfadeLoop(1.0), std::logic_error);
}

TEST(Track, FoldedTailRingsIntoTheStart) {
  Track t(1.5);
  t[10] = 0.25f;
  // Index 44110 folds onto 44110 % 44100 = 10. The values are exact in binary, so the sum can be
  // compared for equality.
  t[44100 + 10] = 0.5f;  // rings past the end of a one-second loop
  t.foldTail(1.0);
  ASSERT_EQ(t.size(), 44100u);
  EXPECT_EQ(t[10], 0.75f);
}

TEST(Track, ZeroCrossingStartIsARotationEndingBelowAndStartingAboveZero) {
  Track raw = brownNoise(0.5, 5);
  Track loop = raw;
  loop.crossfadeLoop(0.4);
  Track turned = loop;
  turned.startAtZeroCrossing(0.02);
  EXPECT_LE(turned[turned.size() - 1], 0.0f);
  EXPECT_GE(turned[0], 0.0f);
  // The small slack lets the test hold when the original start is already the best one and nothing
  // moves.
  EXPECT_LT(std::abs(turned[0]) + std::abs(turned[turned.size() - 1]),
            std::abs(loop[0]) + std::abs(loop[loop.size() - 1]) + 1e-6f);
  // Finds how far the loop was turned by looking for its new opening in the old one; 64 samples in
  // a row are compared because a single value could recur. The search does not wrap, so the new
  // start must lie at least 64 samples before the old end. Keep that in mind when changing the
  // seed or the lengths.
  auto at = std::search(loop.samples().begin(), loop.samples().end(), turned.samples().begin(),
                        turned.samples().begin() + 64);
  ASSERT_NE(at, loop.samples().end());
  std::vector<float> back(turned.samples());
  // Turning the loop to the left by some count is undone by moving that many samples from the back
  // to the front. Equality then shows that no sample was changed, lost or added.
  std::rotate(back.begin(), back.end() - (at - loop.samples().begin()), back.end());
  EXPECT_EQ(back, loop.samples());
}

// Halving the rate: what 22050 Hz can hold comes through at its level, what it cannot is gone
// rather than folded back down, and a loop's seam stays as smooth as the rest of it.
TEST(Track, HalvedRateKeepsWhatTheLowerRateHoldsAndDropsTheRest) {
  struct Case {
    double hz;
    bool kept;
  };
  // A tone that leaked through would come back at 22050 Hz minus its frequency: 11500 as 10550,
  // 14000 as 8050 and 20000 as 2050. RMS sees such a tone wherever it lands, so the level alone
  // tells whether it was removed.
  const Case cases[] = {{440.0, true},    {5000.0, true},   {9000.0, true},
                        {11500.0, false}, {14000.0, false}, {20000.0, false}};
  for (const Case& c : cases) {
    Track t(0.5);  // a whole number of cycles of each: a seamless loop
    Oscillator osc(Wave::Sine);
    t.add([&](double) { return osc.next(c.hz); });
    const double before = t.rms();
    t.halveRate();
    ASSERT_EQ(t.rate(), Track::kRate / 2);
    ASSERT_EQ(t.size(), 11025u);
    const double gain = t.rms() / before;
    // 0.1 dB is a change of about 1.2 %, and -60 dB is a thousandth of the level before.
    EXPECT_TRUE(c.kept ? std::abs(toDb(gain)) < 0.1 : toDb(gain) < -60.0)
        << c.hz << " Hz: " << toDb(gain) << " dB";
  }
  Track raw = brownNoise(1.2, 13);
  raw.crossfadeLoop(1.0);
  raw.halveRate();
  EXPECT_LE(seamStep(raw), largestStep(raw)) << "the filter must run round the seam";
  auto wav = encodeWav(raw);
  EXPECT_EQ(le(wav, 24, 4), 22050u);
  EXPECT_EQ(le(wav, 28, 4), 44100u);  // bytes per second
  EXPECT_THROW(Track(0.5).mix(raw, 0.0), std::logic_error) << "rates differ";
  EXPECT_THROW(Track(3.0 / Track::kRate).halveRate(), std::logic_error) << "odd length";
}

// An empty list gives no names, and a trailing comma adds none, because getline then finds nothing
// more to read.
std::vector<std::string> split(const std::string& list) {
  std::vector<std::string> out;
  std::stringstream in(list);
  for (std::string name; std::getline(in, name, ',');) out.push_back(name);
  return out;
}

TEST(Catalogue, NamesTheFilesTheBuildExpects) {
  std::vector<std::string> names;
  for (const SoundSpec& s : catalogue()) names.emplace_back(s.name);
  // Compares order as well as content, so SFXGEN_BUILD_SOUNDS must list the sounds, separated by
  // commas, in the catalogue's order. Adding, renaming or moving a sound means changing both.
  EXPECT_EQ(names, split(SFXGEN_BUILD_SOUNDS));
  EXPECT_EQ(findSound("laser")->name, "laser");
  // A longer name that merely begins with a known one must not match.
  EXPECT_EQ(findSound("lasers"), nullptr);
}

// A sound as its first render encoded it; later renders must give the same bytes. Kept, because
// rendering the music takes a while under the sanitizers.
const std::vector<std::uint8_t>& firstRender(const SoundSpec& recipe) {
  // The keys are views, so the names they refer to must outlive this map. Returned references stay
  // valid while further sounds are added, since std::map does not move its elements.
  static std::map<std::string_view, std::vector<std::uint8_t>> done;
  auto it = done.find(recipe.name);
  if (it == done.end()) it = done.emplace(recipe.name, encodeWav(render(recipe))).first;
  return it->second;
}

// What makes a sound fit to ship: its length and level, no click at its edges or its seam, no
// offset wasting headroom, a natural end rather than one cut off, the same bytes every time.
TEST(Catalogue, EverySoundIsReadyToPlay) {
  for (const SoundSpec& recipe : catalogue()) {
    SCOPED_TRACE(std::string(recipe.name));
    Track t = render(recipe);
    ASSERT_EQ(t.rate(), recipe.rate);
    ASSERT_EQ(t.size(), static_cast<std::size_t>(std::lround(recipe.seconds * recipe.rate)));
    EXPECT_NEAR(toDb(t.peak()), recipe.peakDb, 0.01);
    EXPECT_LE(toDb(t.peak()), -1.0) << "no headroom left for the mixer";
    EXPECT_GT(toDb(t.rms()), recipe.peakDb - 30.0) << "too quiet for its peak";
    double mean = std::accumulate(t.samples().begin(), t.samples().end(), 0.0) / t.size();
    EXPECT_LT(std::abs(mean), 0.01 * t.peak()) << "offset";
    if (recipe.shape == Shape::OneShot) {
      EXPECT_EQ(t[0], 0.0f);
      EXPECT_EQ(t[t.size() - 1], 0.0f);
      Track end(0.01);
      // Takes the 10 ms that end 220 samples before the last. Measured inside the fade, any sound
      // would look finished; here it must have dropped 14 dB below its peak by itself.
      std::size_t from = t.size() - end.size() - 220;  // just before the 5 ms fade
      for (std::size_t i = 0; i < end.size(); ++i) end[i] = t[from + i];
      EXPECT_LT(toDb(end.peak()), recipe.peakDb - 14.0) << "cut off rather than ended";
    } else {
      std::vector<float> steps;
      for (std::size_t i = 1; i < t.size(); ++i) steps.push_back(std::abs(t[i] - t[i - 1]));
      // Puts the step at the 99.9 % rank in place without sorting the rest: of 44099 steps it is
      // index 44054, with only 44 ranked after it. The seam is held to that rather than to the
      // largest step, since one sharp attack inside the loop would otherwise excuse a click.
      std::nth_element(steps.begin(), steps.begin() + steps.size() * 999 / 1000, steps.end());
      EXPECT_LE(seamStep(t), steps[steps.size() * 999 / 1000]) << "a click at the loop seam";
      EXPECT_LT(std::abs(t[0]), 0.02f * t.peak()) << "starts from silence with a click";
    }
    // `t` was rendered above and firstRender holds a separate render, so this compares two
    // independent runs.
    EXPECT_EQ(encodeWav(t), firstRender(recipe)) << "not the same twice";
    EXPECT_EQ(le(firstRender(recipe), 24, 4), static_cast<std::uint32_t>(recipe.rate)) << "rate";
  }
}

// Both strings are replaced on each call, so a test can reuse them without old output showing up
// in the next check.
int run(std::vector<std::string_view> args, std::string& out, std::string& err) {
  std::ostringstream o, e;
  int code = runCli(args, o, e);
  out = o.str();
  err = e.str();
  return code;
}

// A bad command line returns 2, unlike the 1 of a failed write, and leaves the normal output empty
// so that the reason and the usage go to the error stream alone. In the fourth case an option
// follows --out and must not be taken for its folder.
TEST(Cli, RefusesABadCommandLineWithAReason) {
  struct Case {
    std::vector<std::string_view> args;
    const char* says;
  };
  const Case cases[] = {{{}, "nothing to do"},
                        {{"--bogus"}, "unknown argument '--bogus'"},
                        {{"--out"}, "--out needs a folder"},
                        {{"--out", "--list"}, "--out needs a folder"},
                        {{"--out", "a", "--out", "b"}, "--out given twice"},
                        {{"--list", "--out", "a"}, "do not go together"},
                        {{"--stats"}, "--stats goes with --out"}};
  for (const Case& c : cases) {
    std::string out, err;
    EXPECT_EQ(run(c.args, out, err), 2) << c.says;
    EXPECT_NE(err.find(c.says), std::string::npos) << err;
    EXPECT_NE(err.find("usage:"), std::string::npos) << err;
    EXPECT_EQ(out, "");
  }
}

TEST(Cli, ListsEverySoundWithItsLength) {
  std::string out, err;
  ASSERT_EQ(run({"--list"}, out, err), 0) << err;
  std::istringstream lines(out);
  std::size_t count = 0;
  // Reads four words a line, so a name or shape containing a space would upset the parsing. A line
  // that does not fit ends the loop or fails the lookup, and the count afterwards catches sounds
  // left out.
  for (std::string name, seconds, unit, shape; lines >> name >> seconds >> unit >> shape; ++count) {
    const SoundSpec* recipe = findSound(name);
    ASSERT_NE(recipe, nullptr) << name;
    // Half a thousandth is the rounding error of a length printed with three decimals.
    EXPECT_NEAR(std::stod(seconds), recipe->seconds, 0.0005) << name;
  }
  EXPECT_EQ(count, catalogue().size());
}

TEST(Cli, WritesEveryFileAsRenderedAndReportsAFailedWrite) {
  auto dir = std::filesystem::temp_directory_path() /
             ("sfxgen_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
  // Clears what an interrupted run may have left, so that old files cannot pass for newly written
  // ones.
  std::filesystem::remove_all(dir);
  std::string out, err;
  ASSERT_EQ(run({"--out", dir.string()}, out, err), 0) << err;
  for (const SoundSpec& recipe : catalogue()) {
    std::ifstream in(dir / (std::string(recipe.name) + ".wav"), std::ios::binary);
    // A file that is missing or cannot be opened reads as no bytes and so fails the comparison.
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    EXPECT_EQ(bytes, firstRender(recipe)) << recipe.name;
  }
  // Relies on the run above having written music.wav, so this step has to come after it and before
  // the folder is removed.
  auto blocked = dir / "music.wav" / "sounds";  // a folder inside a file cannot be made
  EXPECT_EQ(run({"--out", blocked.string()}, out, err), 1);
  EXPECT_NE(err.find("sfxgen: "), std::string::npos);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace sfx
