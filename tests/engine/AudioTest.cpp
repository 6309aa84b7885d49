// Sound sources on the silent back end: play time follows the clip, restarts, loops, stops.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <deque>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "app/App.h"
#include "engine/app/Engine.h"
#include "engine/assets/Assets.h"
#include "engine/audio/SilentAudio.h"
#include "engine/audio/SoundSource.h"
#include "support/TempFolder.h"
#include "support/TestSupport.h"

namespace {

// Plays sounds on a back end that makes no noise and follows simulated time, so a sound's length
// can be counted in frames of 1/60 second. The fixture puts its back end into the engine's
// services and updates it from the output hook, while sources start and stop voices on it. Two
// further tests check volume, mute and groups on a back end with a clock of their own. The last
// ones load a real WAV file from a temporary folder, first directly and then through a headless
// run of the program.
class SoundSourceTest : public ::testing::Test {
 protected:
  SoundSourceTest() {
    box.engine.services().audio = &audio;
    // Finished voices leave the back end in update(), so voices() falls to 0 only if this runs
    // with the frames.
    box.engine.setOutputHook([this](eng::Scene&) { audio.update(); });
  }

  eng::SoundSource& addSource(eng::Object& o, float length = 0.5f) {
    clips.push_back({"beep" + std::to_string(clips.size()), "", length, 22050, 1});
    auto& s = o.add<eng::SoundSource>();
    s.setSound(&clips.back());
    return s;
  }

  // The back end outlives the scene, whose sources stop on it when they go.
  eng::SilentAudio audio{[this] { return box.scene().clock().time; }};
  // The clock given to audio reads this member, which is constructed after audio, so the clock
  // must not be called before the constructor's body runs.
  test::Sandbox box;
  // Sources keep pointers to their clips. A deque leaves its elements in place when one is added
  // at the end, whereas a growing vector would move them and leave the earlier sources pointing at
  // nothing.
  std::deque<eng::SoundClip> clips;
};

TEST_F(SoundSourceTest, PlaysForTheClipLengthOfSimulatedTime) {
  auto& s = addSource(box.scene().create("speaker"), 0.5f);
  box.frames(3);
  // Three frames have given the source its set-up, which must not start a sound unless playOnSetup
  // is set.
  EXPECT_FALSE(s.isPlaying());
  s.play();
  EXPECT_TRUE(s.isPlaying());
  box.frames(29);  // 0.483 s
  EXPECT_TRUE(s.isPlaying());
  box.frames(1);  // 0.5 s: played out
  EXPECT_FALSE(s.isPlaying());
  EXPECT_EQ(audio.voices(), 0u) << "finished voices are dropped at the frame's end";
}

TEST_F(SoundSourceTest, PlayingAgainStartsOver) {
  auto& s = addSource(box.scene().create("speaker"), 0.5f);
  s.play();
  box.frames(20);
  s.play();
  EXPECT_EQ(audio.voices(), 1u) << "the first voice was stopped, not left running";
  box.frames(20);  // 40 frames after the first start, 20 after the second
  EXPECT_TRUE(s.isPlaying());
  box.frames(10);
  EXPECT_FALSE(s.isPlaying());
  // started() is a record of starts, not of living voices, so the replaced first voice is still in
  // it.
  EXPECT_EQ(audio.started().size(), 2u);
}

TEST_F(SoundSourceTest, LoopPlaysUntilStopped) {
  auto& s = addSource(box.scene().create("speaker"), 0.25f);
  s.loop = true;
  s.play();
  // 120 frames are 2 s, eight times the length of the clip.
  box.frames(120);
  EXPECT_TRUE(s.isPlaying());
  s.stop();
  EXPECT_FALSE(s.isPlaying());
  EXPECT_EQ(audio.voices(), 0u);
}

TEST_F(SoundSourceTest, SourcesOfOneObjectPlayOnTheirOwn) {
  auto& o = box.scene().create("manager");
  auto& first = addSource(o, 1.0f);
  auto& second = addSource(o, 0.25f);
  ASSERT_EQ(o.getAll<eng::SoundSource>(), (std::vector<eng::SoundSource*>{&first, &second}));
  first.play();
  second.play();
  // 20 frames are 0.333 s, past the 0.25 s clip but well within the 1 s one.
  box.frames(20);
  EXPECT_TRUE(first.isPlaying());
  EXPECT_FALSE(second.isPlaying());
}

TEST_F(SoundSourceTest, DeactivatingOrRemovingTheObjectStopsItsSound) {
  auto& a = box.scene().create("a");
  auto& b = box.scene().create("b");
  auto& sa = addSource(a);
  auto& sb = addSource(b);
  // Looping voices never run out by themselves, so silence further down can only come from the
  // sources being stopped.
  sa.loop = sb.loop = true;
  sa.play();
  sb.play();
  a.setActive(false);
  EXPECT_FALSE(sa.isPlaying());
  sa.play();  // an inactive object stays silent
  EXPECT_FALSE(sa.isPlaying());
  box.scene().remove(b);
  box.frames(1);
  EXPECT_EQ(audio.voices(), 0u);
}

TEST_F(SoundSourceTest, PlayOnSetupWaitsForTheObjectToBeActive) {
  auto& on = box.scene().create("on");
  auto& off = box.scene().create("off");
  off.setActive(false);
  auto& sOn = addSource(on);
  auto& sOff = addSource(off);
  sOn.playOnSetup = sOff.playOnSetup = true;
  EXPECT_FALSE(sOn.isPlaying()) << "set-up runs in the frame, not at creation";
  box.frames(1);
  EXPECT_TRUE(sOn.isPlaying());
  EXPECT_FALSE(sOff.isPlaying());
  // The set-up start was not lost while the object was inactive; it is due in the first frame in
  // which the object is active.
  off.setActive(true);
  box.frames(1);
  EXPECT_TRUE(sOff.isPlaying());
}

TEST(Audio, MasterVolumeAndMuteScaleEveryVoiceButKeepItRunning) {
  double now = 0;
  // The clock returns now by reference, so the test moves time on simply by assigning to it.
  eng::SilentAudio audio([&] { return now; });
  audio.setMasterVolume(0.5f);
  EXPECT_FLOAT_EQ(audio.gain(0.8f), 0.4f);
  // The voice's own volume is limited to 1 before the master is applied: 3.0 becomes 1, times 0.5
  // gives 0.5. Below, a master of -1 is likewise raised to 0.
  EXPECT_FLOAT_EQ(audio.gain(3.0f), 0.5f);
  audio.setMasterVolume(-1);
  EXPECT_FLOAT_EQ(audio.gain(1.0f), 0.0f);
  audio.setMasterVolume(1);
  audio.setMuted(true);
  EXPECT_FLOAT_EQ(audio.gain(1.0f), 0.0f);
  eng::SoundClip clip{"hum", "", 1.0f, 8000, 1};
  auto v = audio.start(clip, 1.0f, false);
  now = 0.9;
  EXPECT_TRUE(audio.isPlaying(v)) << "a muted sound still takes its time";
  now = 1.0;
  // The end is exclusive: at exactly 1.0 s a clip of 1.0 s is over.
  EXPECT_FALSE(audio.isPlaying(v));
}

TEST(Audio, AGroupsVolumeAndMuteScaleOnlyItsOwnVoices) {
  eng::SilentAudio audio([] { return 0.0; });
  audio.setMasterVolume(0.5f);
  audio.setGroupVolume(eng::SoundGroup::music, 0.4f);
  // Voice, master and group multiply: 1.0 × 0.5 × 0.4 = 0.2.
  EXPECT_FLOAT_EQ(audio.gain(1.0f, eng::SoundGroup::music), 0.2f);
  EXPECT_FLOAT_EQ(audio.gain(1.0f, eng::SoundGroup::effects), 0.5f);
  audio.setGroupVolume(eng::SoundGroup::effects, 7);
  EXPECT_FLOAT_EQ(audio.groupVolume(eng::SoundGroup::effects), 1.0f) << "clamped";
  audio.setGroupMuted(eng::SoundGroup::effects, true);
  EXPECT_FLOAT_EQ(audio.gain(1.0f, eng::SoundGroup::effects), 0.0f);
  EXPECT_FLOAT_EQ(audio.gain(1.0f, eng::SoundGroup::music), 0.2f);
  eng::SoundClip clip{"hum", "", 1.0f, 8000, 1};
  audio.start(clip, 1.0f, true, eng::SoundGroup::music);
  audio.start(clip, 1.0f, false);
  ASSERT_EQ(audio.started().size(), 2u);
  EXPECT_EQ(audio.started()[0].group, eng::SoundGroup::music);
  EXPECT_EQ(audio.started()[1].group, eng::SoundGroup::effects)
      << "a voice is an effect by default";
}

// A PCM WAV file: 16-bit mono at `rate`, `samples` long.
void writeWav(const std::filesystem::path& p, int rate, int samples) {
  // WAV stores numbers with the lowest byte first whatever the machine, so the bytes are shifted
  // out one by one: 8000, or 0x1F40, is written as 40 1F 00 00.
  auto u32 = [](std::ofstream& f, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) f.put(static_cast<char>((v >> (8 * i)) & 0xff));
  };
  auto u16 = [](std::ofstream& f, std::uint16_t v) {
    f.put(static_cast<char>(v & 0xff));
    f.put(static_cast<char>(v >> 8));
  };
  std::ofstream f(p, std::ios::binary);
  std::uint32_t data = static_cast<std::uint32_t>(samples) * 2;
  f << "RIFF";
  // The RIFF size counts all that follows it: 4 bytes for "WAVE", 24 for the format chunk with its
  // header and 8 for the data header, 36 in all, plus the samples.
  u32(f, 36 + data);
  f << "WAVEfmt ";
  u32(f, 16);
  u16(f, 1);  // PCM
  u16(f, 1);  // mono
  u32(f, static_cast<std::uint32_t>(rate));
  // Bytes per second, at 2 bytes a sample; next come the bytes per sample frame and the bits per
  // sample. The three must agree with each other.
  u32(f, static_cast<std::uint32_t>(rate) * 2);
  u16(f, 2);
  u16(f, 16);
  f << "data";
  u32(f, data);
  for (int i = 0; i < samples; ++i) u16(f, 0);
}

// An assets folder holding sounds/coin.wav (0.5 s), removed at the end of the test.
struct CoinAssets : test::TempFolder {
  // Refers to the base's own path, which exists by now because a base is constructed before the
  // members.
  const std::filesystem::path& dir = path();
  CoinAssets() : test::TempFolder("spellward-audio") {
    std::filesystem::create_directories(dir / "sounds");
    // 4000 samples at 8000 a second last 0.5 s.
    writeWav(dir / "sounds" / "coin.wav", 8000, 4000);
  }
};

TEST(SoundSourceData, ClipNamesASoundOfTheAssetsFolder) {
  CoinAssets folder;
  eng::Assets assets(folder.dir);

  // This source belongs to no object, so loading its clip must not depend on one.
  eng::SoundSource s;
  s.clip = "coin";
  s.loadAssets(assets);
  ASSERT_NE(s.sound(), nullptr);
  EXPECT_FLOAT_EQ(s.sound()->length, 0.5f);

  eng::SoundSource missing;
  missing.clip = "nothing";
  try {
    missing.loadAssets(assets);
    ADD_FAILURE() << "a missing sound must be a load error";
  } catch (const eng::AssetFieldError& e) {
    EXPECT_EQ(e.field(), "clip");
    EXPECT_NE(std::string(e.what()).find("nothing"), std::string::npos) << e.what();
  }

  eng::SoundSource loud;
  loud.volume = 1.5f;
  try {
    loud.loadAssets(assets);
    ADD_FAILURE() << "a volume above 1 must be a load error";
  } catch (const eng::AssetFieldError& e) {
    EXPECT_EQ(e.field(), "volume");
  }
}

// The program's own wiring: a scene's source plays on the silent back end by the run's clock.
TEST(SoundSourceData, PlaysForItsLengthInAHeadlessRun) {
  CoinAssets folder;
  std::ofstream(folder.dir / "layers.json") << R"({"layers": {"0": "Default"}, "off": []})";
  std::filesystem::create_directories(folder.dir / "scenes");
  std::ofstream(folder.dir / "scenes" / "Chime.json") << R"({"name": "Chime", "objects": [
      {"name": "Speaker", "components": [{"class": "SoundSource", "clip": "coin", "playOnSetup": true}]}]})";
  int framesPlaying = 0;
  app::StatusProbe probe = [&](eng::Engine& e) {
    auto* s = e.scene()->find("Speaker")->get<eng::SoundSource>();
    // Adds 1 for each frame in which the sound plays.
    framesPlaying += s->isPlaying();
    return app::RunStatus{};
  };
  std::ostringstream out, err;
  // The run lasts 2 s, four times the clip, so the count below also shows that the sound ended.
  ASSERT_EQ(app::run({"--headless", "--seconds", "2", "--scene", "Chime", "--assets",
                      folder.dir.string()},
                     out, err, probe),
            0)
      << err.str();
  EXPECT_EQ(framesPlaying, 30) << "half a second at 60 frames a second";
}

}  // namespace
