// The mixer back end on SDL's disk audio driver, which plays in real time into a file: voices
// play for their clip's length, restart, stop, mute and pause; a crowd of them never reaches
// full scale; without a device the game falls back to silent sound and says so once.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>
#include <vector>

#include "engine/assets/DataError.h"
#include "engine/audio/MakeAudio.h"
#include "engine/audio/MixerAudio.h"
#include "engine/core/GlobalState.h"
#include "support/OggBytes.h"
#include "support/WavBytes.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using eng::MixerAudio;

double since(Clock::time_point t) {
  return std::chrono::duration<double>(Clock::now() - t).count();
}
void sleepFor(double seconds) {
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

void writeLe(std::ofstream& f, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) f.put(static_cast<char>((v >> (8 * i)) & 0xff));
}

/// A 16-bit mono sine tone of `seconds`.
void writeTone(const fs::path& file, double seconds) {
  const int rate = 22050;
  const auto frames = static_cast<std::uint32_t>(seconds * rate);
  std::ofstream f(file, std::ios::binary);
  f << "RIFF";
  writeLe(f, 36 + frames * 2, 4);
  f << "WAVEfmt ";
  writeLe(f, 16, 4);
  writeLe(f, 1, 2);  // PCM
  writeLe(f, 1, 2);  // mono
  writeLe(f, rate, 4);
  writeLe(f, rate * 2, 4);
  writeLe(f, 2, 2);
  writeLe(f, 16, 2);
  f << "data";
  writeLe(f, frames * 2, 4);
  for (std::uint32_t i = 0; i < frames; ++i)
    writeLe(f, static_cast<std::uint16_t>(std::lround(12000 * std::sin(i * 0.12))), 2);
}

class MixerAudioTest : public ::testing::Test {
 protected:
  static constexpr double kLength = 0.4;  // seconds of the test tone
  // The mixer ends a voice when its last samples are mixed, a buffer or two ahead of the
  // device, and the disk driver runs a little fast: a whole clip lasts at least this long.
  static constexpr double kAtLeast = kLength - 0.08;
  static constexpr double kPatience = 5.0;  // seconds: the bound on every wait

  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("spellward-mixer-" + std::to_string(getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir);
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", output().c_str(), 1);
    writeTone(dir / "tone.wav", kLength);
    tone = {"tone", (dir / "tone.wav").string(), static_cast<float>(kLength), 22050, 1};
  }
  void TearDown() override { fs::remove_all(dir); }

  fs::path output() const { return dir / "device.raw"; }
  /// Waits until `v` ends; returns the seconds it took (kPatience when it never did).
  static double secondsUntilEnd(const MixerAudio& a, eng::Audio::Voice v) {
    const auto t = Clock::now();
    while (a.isPlaying(v) && since(t) < kPatience) sleepFor(0.005);
    return since(t);
  }
  /// The samples the device played, once the mixer is closed.
  std::vector<std::int16_t> played() const {
    std::ifstream f(output(), std::ios::binary);
    std::vector<std::int16_t> s(fs::file_size(output()) / 2);
    f.read(reinterpret_cast<char*>(s.data()), static_cast<std::streamsize>(s.size() * 2));
    return s;
  }
  static bool silent(const std::vector<std::int16_t>& s, std::size_t from = 0) {
    for (std::size_t i = from; i < s.size(); ++i)
      if (s[i] != 0) return false;
    return true;
  }

  fs::path dir;
  eng::SoundClip tone;
};

TEST_F(MixerAudioTest, AVoicePlaysForItsClipsLengthAndIsHeard) {
  {
    MixerAudio audio;
    EXPECT_THROW(MixerAudio second, std::logic_error) << "the mixer is one per process";
    const auto v = audio.start(tone, 1.0f, false);
    EXPECT_TRUE(audio.isPlaying(v));
    const double lasted = secondsUntilEnd(audio, v);
    EXPECT_GE(lasted, kAtLeast);
    EXPECT_LT(lasted, kPatience);
    EXPECT_FALSE(audio.isPlaying(v));
    audio.update();
    EXPECT_FALSE(audio.isPlaying(v));
  }
  EXPECT_FALSE(silent(played()));
}

TEST_F(MixerAudioTest, ARestartedVoiceStartsOverAndAStoppedOneEnds) {
  MixerAudio audio;
  const auto first = audio.start(tone, 1.0f, false);
  sleepFor(kLength / 2);
  audio.stop(first);
  EXPECT_FALSE(audio.isPlaying(first));
  const auto again = audio.start(tone, 1.0f, false);  // how a sound source plays again
  EXPECT_NE(again, first);
  EXPECT_FALSE(audio.isPlaying(first)) << "the old voice does not answer for its channel's new one";
  EXPECT_GE(secondsUntilEnd(audio, again), kAtLeast) << "the whole clip again, not its rest";

  // A looping voice plays on until stopped; stopping it leaves the others be.
  const auto loop = audio.start(tone, 0.5f, true);
  const auto other = audio.start(tone, 0.5f, false);
  EXPECT_LT(secondsUntilEnd(audio, other), kPatience);
  const auto later = audio.start(tone, 0.5f, false);
  EXPECT_TRUE(audio.isPlaying(loop)) << "past the clip's end";
  audio.stop(loop);
  EXPECT_FALSE(audio.isPlaying(loop));
  EXPECT_TRUE(audio.isPlaying(later)) << "stopping one voice leaves the others";
  audio.stop(loop);  // twice is harmless
  EXPECT_TRUE(audio.isPlaying(later));
  EXPECT_FALSE(audio.isPlaying(0));
}

TEST_F(MixerAudioTest, ManyVoicesAtOnceEachGetAChannel) {
  MixerAudio audio;
  std::vector<eng::Audio::Voice> voices;
  for (int i = 0; i < 80; ++i) voices.push_back(audio.start(tone, 0.1f, true));
  for (auto v : voices) EXPECT_TRUE(audio.isPlaying(v));
  for (auto v : voices) audio.stop(v);
  for (auto v : voices) EXPECT_FALSE(audio.isPlaying(v));
}

// Eight loud voices at once add up to nearly three times full scale: what comes out is limited
// under it, still loud. One voice alone comes out at its own level, untouched.
TEST_F(MixerAudioTest, ACrowdOfVoicesStaysUnderFullScaleAndOneVoicePlaysAtItsOwnLevel) {
  auto loudest = [](const std::vector<std::int16_t>& s) {
    int most = 0;
    for (std::int16_t v : s) most = std::max(most, std::abs(static_cast<int>(v)));
    return most;
  };
  {
    MixerAudio audio;
    std::vector<eng::Audio::Voice> voices;
    for (int i = 0; i < 8; ++i) voices.push_back(audio.start(tone, 1.0f, false));
    EXPECT_LT(secondsUntilEnd(audio, voices.back()), kPatience);
  }
  const int crowd = loudest(played());
  EXPECT_LT(crowd, 32000) << "under full scale (32767)";
  EXPECT_GT(crowd, 24000) << "and loud";
  {
    MixerAudio audio;
    EXPECT_LT(secondsUntilEnd(audio, audio.start(tone, 1.0f, false)), kPatience);
  }
  const int one = loudest(played());
  EXPECT_NEAR(one, 12000, 120) << "the tone's own peak";
}

TEST_F(MixerAudioTest, AMutedVoiceKeepsPlayingSilently) {
  {
    MixerAudio audio;
    audio.setMuted(true);
    const auto v = audio.start(tone, 1.0f, false);
    EXPECT_TRUE(audio.isPlaying(v));
    EXPECT_GE(secondsUntilEnd(audio, v), kAtLeast);
  }
  auto samples = played();
  EXPECT_FALSE(samples.empty()) << "the device ran";
  EXPECT_TRUE(silent(samples));

  // Muting reaches voices already playing.
  std::uintmax_t mutedAt = 0;
  {
    MixerAudio audio;
    const auto v = audio.start(tone, 1.0f, true);
    sleepFor(0.3);
    mutedAt = fs::file_size(output());
    audio.setMuted(true);
    sleepFor(0.8);
    EXPECT_TRUE(audio.isPlaying(v));
  }
  samples = played();
  // The file lags what was mixed by its write buffer, and the device is a buffer ahead.
  const std::size_t slack = 32 * 1024 / 2;
  ASSERT_GT(samples.size(), mutedAt / 2 + 2 * slack);
  EXPECT_FALSE(silent(std::vector<std::int16_t>(samples.begin(), samples.begin() + mutedAt / 2)));
  EXPECT_TRUE(silent(samples, mutedAt / 2 + slack));
}

TEST_F(MixerAudioTest, MutingAGroupSilencesItsPlayingVoicesAndNoOthers) {
  std::uintmax_t mutedAt = 0;
  {
    MixerAudio audio;
    const auto music = audio.start(tone, 1.0f, true, eng::SoundGroup::music);
    sleepFor(0.3);
    mutedAt = fs::file_size(output());
    audio.setGroupMuted(eng::SoundGroup::effects, true);  // not the music's group: heard on
    audio.setGroupVolume(eng::SoundGroup::music, 0);
    sleepFor(0.8);
    EXPECT_TRUE(audio.isPlaying(music));
  }
  std::vector<std::int16_t> samples = played();
  const std::size_t slack = 32 * 1024 / 2;  // as above: the file's and the device's buffers
  ASSERT_GT(samples.size(), mutedAt / 2 + 2 * slack);
  EXPECT_FALSE(silent(std::vector<std::int16_t>(samples.begin(), samples.begin() + mutedAt / 2)));
  EXPECT_TRUE(silent(samples, mutedAt / 2 + slack));

  {
    MixerAudio audio;
    audio.setGroupMuted(eng::SoundGroup::music, true);
    const auto effect = audio.start(tone, 1.0f, false);
    EXPECT_GE(secondsUntilEnd(audio, effect), kAtLeast);
  }
  EXPECT_FALSE(silent(played())) << "an effect is heard with the music muted";
}

TEST_F(MixerAudioTest, PausedVoicesHoldUntilResumed) {
  MixerAudio audio;
  const auto before = audio.start(tone, 1.0f, false);
  audio.setPaused(true);
  const auto during = audio.start(tone, 1.0f, false);
  sleepFor(kLength * 1.5);
  EXPECT_TRUE(audio.isPlaying(before));
  EXPECT_TRUE(audio.isPlaying(during));
  audio.setPaused(false);
  EXPECT_GE(secondsUntilEnd(audio, during), kAtLeast) << "it had not started while paused";
  EXPECT_FALSE(audio.isPlaying(before));
}

TEST_F(MixerAudioTest, AClipTheMixerCannotReadNamesItsFile) {
  MixerAudio audio;
  std::ofstream(dir / "bad.wav") << "not a sound";
  const eng::SoundClip bad{"bad", (dir / "bad.wav").string(), 1.0f, 22050, 1};
  try {
    audio.start(bad, 1.0f, false);
    ADD_FAILURE() << "no error";
  } catch (const eng::DataError& e) {
    EXPECT_EQ(e.file(), bad.path);
  }
}

TEST_F(MixerAudioTest, WhatTheMixerDecodesPassesTheHeaderChecksFirst) {
  MixerAudio audio;
  const struct {
    const char* what;
    std::string bytes;
    const char* says;
  } cases[] = {
      // Rates whose conversion to the device's would ask for memory without end.
      {"1 Hz", test::wavBytes(1, 1, 16, 100), "a sample rate of 8000 to 192000 Hz, got 1"},
      {"5 Hz", test::wavBytes(5, 2, 16, 100), "a sample rate of 8000 to 192000 Hz, got 5"},
      {"one byte of 16-bit sound", test::wavWithData(22050, 1, 16, 1), "whole sample frames"},
      {"six channels", test::wavBytes(22050, 6, 16, 100), "mono or stereo"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Handed over by a loader ...
    const eng::SoundClip clip{"bad", (dir / "bad.wav").string(), 1.0f, 22050, 1};
    try {
      audio.load(clip, c.bytes, "sounds/bad.wav");
      ADD_FAILURE() << "decoded";
    } catch (const eng::DataError& e) {
      EXPECT_EQ(e.file(), "sounds/bad.wav");
      EXPECT_NE(e.expected().find(c.says), std::string::npos) << e.what();
    }
    // ... or read from its file at its first start.
    std::ofstream(dir / "bad.wav", std::ios::binary) << c.bytes;
    try {
      audio.start(clip, 1.0f, false);
      ADD_FAILURE() << "played";
    } catch (const eng::DataError& e) {
      EXPECT_EQ(e.file(), clip.path);
      EXPECT_NE(e.expected().find(c.says), std::string::npos) << e.what();
    }
  }
}

TEST_F(MixerAudioTest, AClipLoadedFromItsBytesPlaysWithoutItsFile) {
  MixerAudio audio;
  std::ifstream in(tone.path, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  in.close();
  audio.load(tone, bytes, "sounds/tone.wav");
  fs::remove(tone.path);
  const auto v = audio.start(tone, 1.0f, false);
  EXPECT_TRUE(audio.isPlaying(v));
}

TEST_F(MixerAudioTest, AnOggVorbisClipPlaysForItsLengthAndIsHeard) {
  // The same tone's length as the WAV one's, encoded by a real encoder.
  const fs::path file = fs::path(SPELLWARD_TEST_DATA) / "sounds/tone.ogg";
  std::ifstream in(file, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const eng::SoundClip clip{"tone", file.string(), static_cast<float>(kLength), 22050, 1};
  {
    MixerAudio audio;
    audio.load(clip, bytes, "sounds/tone.ogg");
    const auto v = audio.start(clip, 1.0f, false);
    EXPECT_TRUE(audio.isPlaying(v));
    const double lasted = secondsUntilEnd(audio, v);
    EXPECT_GE(lasted, kAtLeast);
    EXPECT_LT(lasted, kPatience);

    // Its header checked before the decoder sees it, and what passes the header but does not
    // decode is the mixer's word, both naming the file.
    const struct {
      const char* what;
      std::string bytes;
      const char* says;
    } cases[] = {
        {"5 Hz", test::oggBytes(5, 1, 100), "a sample rate of 8000 to 192000 Hz, got 5"},
        {"a WAV file", test::wavBytes(22050, 1, 16, 100), "an Ogg Vorbis file"},
        {"headers without sound", test::oggBytes(22050, 1, 100), "a sound the mixer can play"},
    };
    for (const auto& c : cases) {
      SCOPED_TRACE(c.what);
      try {
        audio.load(clip, c.bytes, "sounds/bad.ogg");
        ADD_FAILURE() << "decoded";
      } catch (const eng::DataError& e) {
        EXPECT_EQ(e.file(), "sounds/bad.ogg");
        EXPECT_NE(e.expected().find(c.says), std::string::npos) << e.what();
      }
    }
  }
  EXPECT_FALSE(silent(played()));
}

TEST_F(MixerAudioTest, WithoutADeviceTheSoundIsSilentAndSaysSoOnce) {
  auto now = [] { return 0.0; };
  std::ostringstream err;
  {
    auto audio = eng::makeAudio(false, now, err);
    EXPECT_NE(dynamic_cast<MixerAudio*>(audio.get()), nullptr);
  }
  EXPECT_EQ(err.str(), "");

  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  eng::GlobalState::resetAll();
  auto first = eng::makeAudio(true, now, err);
  auto second = eng::makeAudio(false, now, err);
  EXPECT_NE(dynamic_cast<eng::SilentAudio*>(first.get()), nullptr);
  EXPECT_NE(dynamic_cast<eng::SilentAudio*>(second.get()), nullptr);
  EXPECT_TRUE(first->muted());
  EXPECT_FALSE(second->muted());
  const std::string said = err.str();
  EXPECT_EQ(said.rfind("no audio device (", 0), 0u) << said;
  EXPECT_NE(said.find("): sound is off\n"), std::string::npos) << said;
  EXPECT_EQ(said.find('\n'), said.size() - 1) << "one line only: " << said;
}

}  // namespace
