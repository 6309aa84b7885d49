// The asset files besides templates and scenes: animation graphs, sprite sheets, the headers
// of WAV and Ogg Vorbis sounds found in the assets folder or a generated one, and the layer
// settings.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/GlobalState.h"
#include "engine/physics/LayerMatrix.h"
#include "support/GameLayers.h"
#include "support/OggBytes.h"
#include "support/WavBytes.h"

namespace {

namespace fs = std::filesystem;

// Fixture folder used by the tests that need no files of their own. A case that needs one more
// asset, or a broken one, hands it to the Assets object with provide(), so the folder itself stays
// unchanged.
const fs::path kGood = fs::path(SPELLWARD_TEST_DATA) / "assets-good";

/// A folder of its own under the temp directory, removed at the end of the test.
class TempDir {
 public:
  // The process id keeps test programs running at the same time apart. Within one process only the
  // name does, so two TempDirs alive together need different names: the second would erase the
  // first's files.
  explicit TempDir(const std::string& name)
      : path_(fs::temp_directory_path() /
              ("spellward-" + name + "-" + std::to_string(::getpid()))) {
    // Clears what a run that ended before its destructor may have left under the same process id.
    fs::remove_all(path_);
    fs::create_directories(path_);
  }
  ~TempDir() { fs::remove_all(path_); }
  const fs::path& path() const { return path_; }
  // Replaces a file that already exists, which lets the loops below reuse one path for each case.
  // The stream is a temporary, closed at the end of its statement, so the bytes are written out
  // before an Assets object reads them. Binary mode keeps sound bytes as given.
  void write(const std::string& rel, const std::string& bytes) const {
    // A path such as "assets/sounds/beep.wav" needs its folders first, as opening an ofstream
    // creates none.
    fs::create_directories((path_ / rel).parent_path());
    std::ofstream(path_ / rel, std::ios::binary) << bytes;
  }

 private:
  fs::path path_;
};

using test::putLe32;
using test::wavBytes;

TEST(AssetFiles, AnimationGraphReadsParametersStatesAndTransitions) {
  eng::Assets assets(kGood);
  const eng::AnimGraph& g = assets.animGraph("Goblin");
  // A second lookup must give the same object, not an equal copy: the graph is read once and
  // references to it stay good.
  EXPECT_EQ(&assets.animGraph("Goblin"), &g);
  ASSERT_EQ(g.parameters.size(), 2u);
  // Looked up by name, so the test does not depend on the order in which the loader stores the
  // parameters.
  const auto& attacking = g.parameters[static_cast<std::size_t>(g.parameterIndex("attacking"))];
  const auto& mood = g.parameters[static_cast<std::size_t>(g.parameterIndex("mood"))];
  EXPECT_EQ(attacking.type, eng::AnimParameter::Type::Bool);
  // Defaults of both types are held as numbers, so a bool that starts false reads as 0.
  EXPECT_EQ(attacking.defaultValue, 0);
  EXPECT_EQ(mood.type, eng::AnimParameter::Type::Int);
  EXPECT_EQ(mood.defaultValue, 2);

  ASSERT_EQ(g.states.size(), 2u);
  // The entry is the second state, so a loader that simply started in the first one would be
  // caught here.
  EXPECT_EQ(g.entryState, 1);
  const eng::AnimState& attack = g.states[1];
  EXPECT_EQ(attack.clip.frames, (std::vector<std::string>{"goblin/attack", "goblin/idle"}));
  // 0.25, like the 2.0 and 0.75 below, is exact in binary, so plain equality is right for these
  // floats.
  EXPECT_EQ(attack.clip.length, 0.25f);
  EXPECT_FALSE(attack.clip.loop);
  EXPECT_EQ(attack.speed, 2.0f);
  EXPECT_TRUE(g.states[0].clip.loop);
  EXPECT_EQ(g.states[0].speed, 1.0f);

  ASSERT_EQ(g.transitions.size(), 2u);
  const eng::AnimTransition& up = g.transitions[0];
  EXPECT_EQ(up.from, 0);
  EXPECT_EQ(up.to, 1);
  EXPECT_FALSE(up.exitTime.has_value());
  // ASSERT rather than EXPECT, because the lines below index into the vector and must not run if
  // it is shorter.
  ASSERT_EQ(up.conditions.size(), 2u);
  EXPECT_EQ(up.conditions[0].op, eng::AnimCondition::Op::IsTrue);
  EXPECT_EQ(up.conditions[1].op, eng::AnimCondition::Op::Greater);
  // A condition holds the parameter's index, not its name, so the loader has to resolve the name
  // against this graph's own parameters.
  EXPECT_EQ(up.conditions[1].parameter, g.parameterIndex("mood"));
  EXPECT_EQ(up.conditions[1].value, 1);
  const eng::AnimTransition& back = g.transitions[1];
  EXPECT_EQ(back.from, eng::AnimTransition::kAnyState);
  EXPECT_EQ(back.conditions[0].op, eng::AnimCondition::Op::NotEquals);
  // exitTime is optional, and comparing it with a plain value also fails when it is empty, so no
  // separate has_value() check is needed.
  EXPECT_EQ(back.exitTime, 0.75f);
}

// Each case puts one condition into an otherwise valid graph and checks where the error points: at
// the test's key when it does not suit the parameter's type, at "param" when the name is unknown,
// and at the whole condition when it has no test or two.
TEST(AssetFiles, GraphConditionsMustFitTheirParameter) {
  const std::string head =
      R"({"name": "G", "parameters": {"b": true, "n": 0}, "states": [{"name": "s"}],
          "transitions": [{"from": "s", "to": "s", "when": [)";
  const struct {
    const char* condition;
    const char* path;
    const char* expected;
  } cases[] = {
      {R"({"param": "n", "is": true})", "/transitions/0/when/0/is", "for int parameter 'n'"},
      {R"({"param": "b", "equals": 1})", "/transitions/0/when/0/equals", "for bool parameter 'b'"},
      {R"({"param": "q", "is": true})", "/transitions/0/when/0/param", "a parameter of the graph"},
      {R"({"param": "n"})", "/transitions/0/when/0", "exactly one test"},
      {R"({"param": "n", "less": 1, "greater": 0})", "/transitions/0/when/0", "exactly one test"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.condition);
    eng::Assets assets(kGood);
    // The head stops inside the open "when" array. The tail closes, in order, that array, the
    // transition, the transitions array and the graph.
    assets.provide("anim/G.json", head + c.condition + "]}]}");
    try {
      assets.animGraph("G");
      // Reached only if the call did not throw. EXPECT_THROW would show that much, but the catch
      // is needed to look at the error's file, path and text.
      ADD_FAILURE() << "loaded";
    } catch (const eng::DataError& e) {
      EXPECT_EQ(e.file(), "anim/G.json");
      EXPECT_EQ(e.jsonPath(), c.path) << e.what();
      EXPECT_NE(e.expected().find(c.expected), std::string::npos) << e.what();
    }
  }
}

TEST(AssetFiles, SpriteSheetFramesAndSpriteLookup) {
  eng::Assets assets(kGood);
  const eng::SpriteSheet& s = assets.spriteSheet("goblin");
  EXPECT_EQ(s.image, "sprites/goblin.png");  // need not exist yet
  EXPECT_EQ(s.pixelsPerUnit, 16.0f);
  ASSERT_EQ(s.frames.size(), 3u);
  const eng::SpriteFrame& attack = assets.sprite("goblin/attack");
  // A sprite lookup returns the frame inside the loaded sheet, so its address must match the
  // sheet's own entry.
  EXPECT_EQ(&attack, &s.frames[1]);
  EXPECT_EQ(attack.x, 16);
  EXPECT_EQ(attack.h, 24);
  EXPECT_EQ(attack.pivotX, 0.5f);
  EXPECT_EQ(s.frames[0].pivotY, 0.0f);
  // In turn: no frame part, an empty frame name, a frame the sheet lacks, a sheet that does not
  // exist, and a path that climbs out of the sprites folder.
  for (const char* bad : {"goblin", "goblin/", "goblin/nose", "nosheet/idle", "../goblin/idle"}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW(assets.sprite(bad), eng::DataError);
  }
}

TEST(AssetFiles, SoundLengthComesFromTheWavHeaderInAssetsThenGeneratedFolders) {
  TempDir dir("sounds");
  // 4000 frames at 8000 Hz: half a second, whatever the sample size.
  dir.write("assets/sounds/beep.wav", wavBytes(8000, 1, 16, 4000));
  // A list chunk of odd size (padded) before the data must be skipped.
  std::string list = "LIST";
  // RIFF chunks start on even offsets, and the pad byte is not counted in the size. The chunk says
  // 3 but takes 8 + 3 + 1 = 12 bytes; a reader that skipped only 11 would look for the next chunk
  // one byte early.
  putLe32(list, 3);
  list += std::string("abc") + '\0';
  dir.write("gen/sounds/hum.wav", wavBytes(22050, 2, 8, 11025, 1, list));
  // Twice as many frames as the other beep, so its length would be 1 s. The 0.5 s expected below
  // therefore shows which file was read.
  dir.write("gen/sounds/beep.wav", wavBytes(8000, 1, 16, 8000));  // hidden by the assets folder's

  eng::Assets assets(dir.path() / "assets", {dir.path() / "gen"});
  const eng::SoundClip& beep = assets.sound("beep");
  EXPECT_FLOAT_EQ(beep.length, 0.5f);
  EXPECT_EQ(beep.sampleRate, 8000);
  EXPECT_EQ(beep.channels, 1);
  // The clip's path has its symbolic links resolved, and the temp directory may be reached through
  // one, so the expected path is made canonical too.
  EXPECT_EQ(fs::path(beep.path), fs::canonical(dir.path() / "assets/sounds/beep.wav"));
  const eng::SoundClip& hum = assets.sound("hum");
  EXPECT_FLOAT_EQ(hum.length, 0.5f);
  EXPECT_EQ(hum.channels, 2);
  EXPECT_EQ(fs::path(hum.path), fs::canonical(dir.path() / "gen/sounds/hum.wav"));
  EXPECT_EQ(&assets.sound("hum"), &hum);
}

// Each case damages one thing in a WAV file and expects a DataError that names the file and says
// what was wanted. Some cases break more than one rule, so the order in which the loader checks
// matters as well.
TEST(AssetFiles, SoundThatIsNotAWholePcmWavIsAnError) {
  std::string good = wavBytes(8000, 1, 16, 100);
  // A header claiming 601 s of 8-bit mono at 8000 Hz over one frame of sound (the data size
  // sits at byte 40 of a plain header).
  std::string longClaim = test::wavWithData(8000, 1, 8, 1);
  std::string size;
  putLe32(size, 8000 * 601);
  // 8000 * 601 is 4,808,000 bytes, one byte per frame, hence 601 s. The file holds a single byte
  // of sound, so the claim also runs past its end; the expected text requires the length limit to
  // be reported first.
  longClaim.replace(40, 4, size);
  // The cuts follow the plain 44-byte header: bytes 0 to 11 are the RIFF header, 12 to 35 the "fmt
  // " chunk, and "data" begins at 36. So 30 bytes end inside "fmt ", 36 bytes end cleanly before
  // "data", and substr(12, 24) is a whole second "fmt " chunk. In the stereo case a frame takes 4
  // bytes, so 402 bytes make 100.5 frames.
  const struct {
    const char* what;
    std::string bytes;
    const char* expected;
  } cases[] = {
      {"not RIFF", "RIFX" + good.substr(4), "a RIFF header"},
      {"float samples", wavBytes(8000, 1, 32, 100, 3), "PCM samples (format 1), got format 3"},
      {"no channels", wavBytes(8000, 0, 16, 100), "at least one channel"},
      {"data cut short", good.substr(0, good.size() - 10), "no longer than the file"},
      {"header cut short", good.substr(0, 30), "the file ends inside"},
      {"no data chunk", good.substr(0, 36), "no \"data\" chunk"},
      // Rates, channels and sizes the mixer's conversion cannot sensibly take.
      {"rate of 1 Hz", wavBytes(1, 1, 16, 100), "a sample rate of 8000 to 192000 Hz, got 1"},
      {"rate of 5 Hz", wavBytes(5, 1, 16, 100), "a sample rate of 8000 to 192000 Hz, got 5"},
      {"rate just too low", wavBytes(7999, 1, 16, 100), "got 7999"},
      {"rate just too high", wavBytes(192001, 1, 16, 100), "got 192001"},
      {"rate beyond any", wavBytes(0xFFFFFFFF, 1, 16, 100), "192000 Hz, got 4294967295"},
      {"six channels", wavBytes(8000, 6, 16, 100), "mono or stereo sound (1 or 2 channels)"},
      {"12-bit samples", wavBytes(8000, 1, 12, 100), "8, 16, 24 or 32 bits per sample, got 12"},
      {"one byte of 16-bit sound", test::wavWithData(8000, 1, 16, 1),
       "a \"data\" chunk of whole sample frames (2 bytes each), got 1 bytes"},
      {"half a stereo frame over", test::wavWithData(8000, 2, 16, 402), "got 402 bytes"},
      {"no sound at all", test::wavWithData(8000, 1, 16, 0), "got 0 bytes"},
      {"over ten minutes", longClaim, "at most 600 seconds of sound, got 601 seconds"},
      {"a second format", wavBytes(8000, 1, 16, 100, 1, good.substr(12, 24)), "one \"fmt \" chunk"},
  };
  TempDir dir("badsounds");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    dir.write("sounds/bad.wav", c.bytes);
    // A new Assets for each case, as the file name stays the same and an earlier result must not
    // be reused.
    eng::Assets assets(dir.path());
    try {
      assets.sound("bad");
      ADD_FAILURE() << "read";
    } catch (const eng::DataError& e) {
      EXPECT_EQ(e.file(), "sounds/bad.wav");
      EXPECT_NE(e.expected().find(c.expected), std::string::npos) << e.what();
    }
  }
  eng::Assets assets(dir.path());
  // A name without a file, one that climbs out, one with a folder in it and an empty one must all
  // end in a DataError, not in some other exception.
  for (const char* name : {"missing", "../sounds/bad", "a/b", ""}) {
    SCOPED_TRACE(name);
    EXPECT_THROW(assets.sound(name), eng::DataError);
  }
}

TEST(AssetFiles, SoundsAtTheLimitsLoad) {
  // Together the rows take in both ends of the rate range, mono and stereo, and the four sample
  // sizes allowed.
  const struct {
    std::uint32_t rate;
    std::uint16_t channels, bits;
  } cases[] = {{8000, 1, 8}, {192000, 2, 32}, {44100, 2, 24}, {22050, 1, 16}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.rate) + " Hz, " + std::to_string(c.channels) + " channels, " +
                 std::to_string(c.bits) + " bits");
    eng::Assets assets(kGood);
    // A tenth of the rate in frames is 0.1 s at any rate; the four rates divide by 10 without
    // remainder, so the length is not rounded.
    assets.provide("sounds/s.wav", wavBytes(c.rate, c.channels, c.bits, c.rate / 10));
    const eng::SoundClip& clip = assets.sound("s");
    EXPECT_FLOAT_EQ(clip.length, 0.1f);
    EXPECT_EQ(clip.sampleRate, static_cast<int>(c.rate));
    EXPECT_EQ(clip.channels, c.channels);
  }
}

// The same component list is put in a template and in a scene. Whichever one is loaded, the error
// must name that file and the clip field inside it, with the sound's own complaint carried along
// in the text.
TEST(AssetFiles, ABadSoundIsReportedAtTheClipFieldThatNamesIt) {
  for (const char* where : {"templates/T.json", "scenes/S.json"}) {
    SCOPED_TRACE(where);
    eng::Assets assets(kGood);
    assets.provide("sounds/slow.wav", wavBytes(3, 1, 16, 100));
    // The first SoundSource has no clip, so the bad one has index 1 and an error that always
    // pointed at the first component would be noticed.
    const std::string components =
        R"("components": [{"class": "SoundSource"}, {"class": "SoundSource", "clip": "slow"}])";
    assets.provide("templates/T.json", R"({"name": "T", )" + components + "}");
    assets.provide("scenes/S.json",
                   R"({"name": "S", "objects": [{"name": "Speaker", )" + components + "}]}");
    eng::Services services;
    try {
      if (std::string(where).starts_with("templates/"))
        assets.templ("T");
      else
        assets.loadScene("S", services);
      ADD_FAILURE() << "loaded";
    } catch (const eng::DataError& e) {
      EXPECT_EQ(e.file(), where);
      EXPECT_EQ(e.jsonPath(), std::string(where).starts_with("templates/")
                                  ? "/components/1/clip"
                                  : "/objects/0/components/1/clip");
      EXPECT_NE(e.expected().find("'slow' (sounds/slow.wav)"), std::string::npos) << e.what();
      EXPECT_NE(e.expected().find("a sample rate of 8000 to 192000 Hz, got 3"), std::string::npos)
          << e.what();
    }
  }
}

TEST(AssetFiles, ADecoderSeesEachSoundOnceAndItsRefusalIsTheClipFieldsError) {
  eng::Assets assets(kGood);
  const std::string coin = wavBytes(8000, 1, 16, 800), hum = wavBytes(22050, 2, 8, 100);
  assets.provide("sounds/coin.wav", coin);
  assets.provide("sounds/hum.wav", hum);
  std::vector<std::string> decoded;
  assets.setSoundDecoder(
      [&](const eng::SoundClip& clip, std::string_view bytes, const std::string& file) {
        // Noted before the refusal below, so a sound that is turned down still shows in the list.
        decoded.push_back(file);
        EXPECT_EQ(bytes, clip.name == "coin" ? coin : hum);
        // The decoder refuses by throwing a DataError about the sound file. The loader has to turn
        // it into one about the template, at the third component's clip, keeping this text.
        if (clip.name == "hum") throw eng::DataError(file, "", "a sound the mixer can play");
      });
  assets.provide("templates/T.json", R"({"name": "T", "components": [
      {"class": "SoundSource", "clip": "coin"}, {"class": "SoundSource", "clip": "coin"},
      {"class": "SoundSource", "clip": "hum"}]})");
  try {
    assets.templ("T");
    ADD_FAILURE() << "loaded";
  } catch (const eng::DataError& e) {
    EXPECT_EQ(e.file(), "templates/T.json");
    EXPECT_EQ(e.jsonPath(), "/components/2/clip");
    EXPECT_NE(e.expected().find("'hum' (sounds/hum.wav): a sound the mixer can play"),
              std::string::npos)
        << e.what();
  }
  // "coin" is named by two components but decoded once: the second use gets the clip already
  // loaded.
  EXPECT_EQ(decoded, (std::vector<std::string>{"sounds/coin.wav", "sounds/hum.wav"}));
}

TEST(AssetFiles, AnOggVorbisSoundIsFoundAndMeasuredLikeAWavOne) {
  TempDir dir("oggsounds");
  // 11025 frames at 22050 Hz: half a second.
  dir.write("assets/sounds/tune.ogg", test::oggBytes(22050, 2, 11025));
  // This and the next file sit at the lowest and highest rate allowed, and both last 0.1 s: 800 /
  // 8000 and 19200 / 192000.
  dir.write("gen/sounds/low.ogg", test::oggBytes(8000, 1, 800));
  dir.write("gen/sounds/high.ogg", test::oggBytes(192000, 2, 19200));
  // The two files lie in different folders. For one file name the assets folder wins over the
  // generated one, as with beep.wav above, but that order does not settle a clash between .wav and
  // .ogg.
  dir.write("assets/sounds/twice.wav", wavBytes(8000, 1, 16, 800));
  dir.write("gen/sounds/twice.ogg", test::oggBytes(8000, 1, 800));

  eng::Assets assets(dir.path() / "assets", {dir.path() / "gen"});
  std::vector<std::string> decoded;
  assets.setSoundDecoder([&](const eng::SoundClip&, std::string_view, const std::string& file) {
    decoded.push_back(file);
  });
  const eng::SoundClip& tune = assets.sound("tune");
  EXPECT_FLOAT_EQ(tune.length, 0.5f);
  EXPECT_EQ(tune.sampleRate, 22050);
  EXPECT_EQ(tune.channels, 2);
  EXPECT_EQ(fs::path(tune.path), fs::canonical(dir.path() / "assets/sounds/tune.ogg"));
  EXPECT_FLOAT_EQ(assets.sound("low").length, 0.1f);
  EXPECT_EQ(assets.sound("high").sampleRate, 192000);
  EXPECT_EQ(decoded,
            (std::vector<std::string>{"sounds/tune.ogg", "sounds/low.ogg", "sounds/high.ogg"}));

  // Two files for one sound: which one would play is no guess to make.
  try {
    assets.sound("twice");
    ADD_FAILURE() << "read";
  } catch (const eng::DataError& e) {
    EXPECT_NE(e.expected().find("both sounds/twice.wav and sounds/twice.ogg"), std::string::npos)
        << e.what();
  }
  // When neither file exists the error names both, so the reader learns that either format would
  // do.
  try {
    assets.sound("none");
    ADD_FAILURE() << "read";
  } catch (const eng::DataError& e) {
    EXPECT_NE(e.expected().find("sounds/none.wav (or sounds/none.ogg)"), std::string::npos)
        << e.what();
  }
}

TEST(AssetFiles, SoundThatIsNotAWholeOggVorbisStreamIsAnError) {
  using test::OggPage;
  const std::vector<OggPage> good = test::oggPages(22050, 1, 22050);
  const std::string goodBytes = test::oggFile(good);
  // Applies a change to a copy of the good pages and writes the file anew, so cases cannot affect
  // each other.
  auto with = [&](auto change) {
    std::vector<OggPage> pages = good;
    change(pages);
    return test::oggFile(pages);
  };
  // Swaps the body of the first page, the one that carries the Vorbis identification header, and
  // leaves the other pages alone.
  auto identifiedAs = [&](std::string id) {
    return with([&](std::vector<OggPage>& p) { p[0].body = id; });
  };
  std::string otherVersion = goodBytes;
  // Byte 4 of an Ogg page, right after "OggS", is the version of the format.
  otherVersion[4] = 1;
  std::string noFraming = test::vorbisIdentification(22050, 1);
  // The framing bit is in the last byte of the 30-byte identification header.
  noFraming[29] = 0;
  // The bodies are sized to reach the check they are meant for. The Opus header is 8 + 11 = 19
  // bytes and fails on size; "\x01vorbix" with its zeros is 7 + 23 = 30 bytes, so it passes that
  // and fails on the signature. Length comes from the last page's granule position: 22050 * 601 at
  // 22050 Hz gives 601 s, and 0 means no sound.
  const struct {
    const char* what;
    std::string bytes;
    const char* expected;
  } cases[] = {
      {"a WAV file", wavBytes(22050, 1, 16, 100), "a page (\"OggS\") at byte 0"},
      {"another Ogg version", otherVersion, "Ogg version 0 at byte 0, got 1"},
      {"header cut short", goodBytes.substr(0, 20), "the file ends inside a page header"},
      {"segment table cut short", goodBytes.substr(0, 27), "the file ends inside a page's segment"},
      {"last page cut short", goodBytes.substr(0, goodBytes.size() - 10),
       "a page no longer than the file"},
      {"first page not the stream's first", with([](std::vector<OggPage>& p) { p[0].type = 0; }),
       "a first page that begins the stream"},
      {"an Opus stream", identifiedAs(std::string("OpusHead") + std::string(11, '\0')),
       "a Vorbis identification header (30 bytes) alone in the first packet"},
      {"not Vorbis", identifiedAs("\x01vorbix" + std::string(23, '\0')),
       "a Vorbis identification header first"},
      {"another Vorbis version", identifiedAs(test::vorbisIdentification(22050, 1, 1)),
       "Vorbis version 0, got 1"},
      {"no channels", identifiedAs(test::vorbisIdentification(22050, 0)), "at least one channel"},
      {"six channels", identifiedAs(test::vorbisIdentification(22050, 6)),
       "mono or stereo sound (1 or 2 channels), got 6 channels"},
      {"rate of 5 Hz", identifiedAs(test::vorbisIdentification(5, 1)),
       "a sample rate of 8000 to 192000 Hz, got 5"},
      {"rate just too high", identifiedAs(test::vorbisIdentification(192001, 1)), "got 192001"},
      {"no framing bit", identifiedAs(noFraming), "framing bit"},
      {"no last page", with([](std::vector<OggPage>& p) { p.pop_back(); }),
       "a last page that ends the stream"},
      {"headers alone", with([](std::vector<OggPage>& p) {
         p.resize(1);
         // Flag 2 begins a stream and 4 ends it. Even with both set, the page with the
         // identification header may not serve as the last page.
         p[0].type = 2 | 4;
       }),
       "a last page that ends the stream"},
      {"a page after the end", goodBytes + test::oggPage(good.back(), 4),
       "nothing after the page that ends the stream"},
      {"pages of another stream", with([](std::vector<OggPage>& p) { p[2].serial = 8; }),
       "belongs to another"},
      {"a stream begun again", with([](std::vector<OggPage>& p) { p[2].type = 2; }),
       "begins another"},
      {"no sound at all", with([](std::vector<OggPage>& p) { p.back().granule = 0; }),
       "some sound (the last page's granule position is 0)"},
      {"over ten minutes", with([](std::vector<OggPage>& p) { p.back().granule = 22050 * 601; }),
       "at most 600 seconds of sound, got 601 seconds"},
  };
  TempDir dir("badoggs");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The folder must hold no bad.wav, or the lookup would fail over the two files before reading
    // this one.
    dir.write("sounds/bad.ogg", c.bytes);
    eng::Assets assets(dir.path());
    try {
      assets.sound("bad");
      ADD_FAILURE() << "read";
    } catch (const eng::DataError& e) {
      EXPECT_EQ(e.file(), "sounds/bad.ogg");
      EXPECT_NE(e.expected().find("an Ogg Vorbis file: "), std::string::npos) << e.what();
      EXPECT_NE(e.expected().find(c.expected), std::string::npos) << e.what();
    }
  }
}

// The layer matrix is process-wide: each test starts and ends with the start values.
class LayerFiles : public ::testing::Test {
 protected:
  void SetUp() override { eng::GlobalState::resetAll(); }
  void TearDown() override { eng::GlobalState::resetAll(); }
};

TEST_F(LayerFiles, LayersJsonSetsNamesAndStartingSwitches) {
  using eng::LayerMatrix;
  LayerMatrix::setCollision(3, 8, false);  // a switch left over from an earlier run
  // A temporary Assets is enough, since the names and switches go into the process-wide matrix and
  // outlive it.
  eng::Assets(kGood).loadLayers();
  EXPECT_EQ(LayerMatrix::layer("Water"), 4);
  // Loading replaces the start names instead of adding to them: "Player" is layer 3 until a file
  // is loaded, and is gone afterwards.
  EXPECT_EQ(LayerMatrix::find("Player"), -1);  // not named in this file
  EXPECT_EQ(LayerMatrix::name(3), "");
  EXPECT_FALSE(LayerMatrix::collides(4, 6));
  // One "off" pair switches both orders, so the matrix stays symmetric.
  EXPECT_FALSE(LayerMatrix::collides(6, 4));
  EXPECT_FALSE(LayerMatrix::collides(7, 7));
  EXPECT_TRUE(LayerMatrix::collides(6, 6));
  EXPECT_TRUE(LayerMatrix::collides(3, 8));
  // Templates then name layers by this file's names.
  eng::Assets assets(kGood);
  // This Assets never loads layers.json itself. The name resolves through the matrix filled above,
  // so layers must be loaded before any template that uses their names.
  assets.provide("templates/Fish.json", R"({"name": "Fish", "layer": "Water"})");
  EXPECT_EQ(assets.templ("Fish").root().layer(), 4);
}

// Checks the game's real layers.json against the layer numbers and names that the test support
// code holds, so the two cannot drift apart.
TEST_F(LayerFiles, ProjectLayersMatchTheGame) {
  using eng::LayerMatrix;
  eng::Assets(SPELLWARD_SOURCE_ASSETS).loadLayers();
  for (auto [n, name] : test::kGameLayers) EXPECT_EQ(LayerMatrix::name(n), name);
  int off = 0;
  // Starting b at a counts each unordered pair once, and a layer paired with itself too.
  for (int a = 0; a < LayerMatrix::kLayers; ++a)
    for (int b = a; b < LayerMatrix::kLayers; ++b) off += !LayerMatrix::collides(a, b);
  // The four pairs checked below, 6-6, 7-12, 6-9 and 9-9, make up this count, so every other pair
  // still collides. Turning another pair off in the project file means changing this number.
  EXPECT_EQ(off, 4);
  EXPECT_FALSE(LayerMatrix::collides(6, 6));
  EXPECT_FALSE(LayerMatrix::collides(7, 12));
  // The monsters' blows pass monsters and each other from the start: a crowd's swipes would
  // otherwise each pair with every goblin and swipe near them, for nothing.
  EXPECT_FALSE(LayerMatrix::collides(6, 9));
  EXPECT_FALSE(LayerMatrix::collides(9, 9));
}

// A file is either taken whole or not at all: whichever rule it breaks, the names in force before
// must still be there after the error.
TEST_F(LayerFiles, BadLayerSettingsChangeNothing) {
  const struct {
    const char* text;
    const char* path;
    const char* expected;
  } cases[] = {
      {R"({"layers": {"32": "High"}})", "/layers/32", "a layer number 0..31"},
      {R"({"layers": {"1": "A", "2": "A"}})", "/layers/2", "not given to another layer"},
      {R"({"layers": {"1": "A"}, "off": [["A", "B"]]})", "/off/0/1", "a layer named in"},
      {R"({"layers": {"1": "A"}, "off": [["A"]]})", "/off/0", "a pair of layer names"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    eng::Assets assets(kGood);
    assets.provide("layers.json", c.text);
    try {
      assets.loadLayers();
      ADD_FAILURE() << "loaded";
    } catch (const eng::DataError& e) {
      EXPECT_EQ(e.file(), "layers.json");
      EXPECT_EQ(e.jsonPath(), c.path) << e.what();
      EXPECT_NE(e.expected().find(c.expected), std::string::npos) << e.what();
    }
    // Three of the files name layer 1 correctly before their mistake. A load that cleared the old
    // names first would leave layer 3 empty here.
    EXPECT_EQ(eng::LayerMatrix::name(3), "Player");
  }
}

// resolve() turns a path written in a data file into a real one, trying the assets folder and then
// the generated folders. The other two arguments say which file and field the path came from and
// are what an error reports.
TEST(AssetFiles, DataPathsAreConfinedToTheAssetsFolders) {
  TempDir dir("paths");
  dir.write("assets/sprites/a.png", "x");
  dir.write("gen/sprites/b.png", "x");
  eng::Assets assets(dir.path() / "assets", {dir.path() / "gen"});
  // Results are canonical, so the expected paths are too. For the file that does not exist further
  // down, only its folder can be made canonical, because fs::canonical fails on a missing path.
  EXPECT_EQ(assets.resolve("sprites/a.png", "f.json", "/image"),
            fs::canonical(dir.path() / "assets/sprites/a.png"));
  EXPECT_EQ(assets.resolve("sprites/b.png", "f.json", "/image"),
            fs::canonical(dir.path() / "gen/sprites/b.png"));
  // Not there yet: where it would be in the assets folder.
  EXPECT_EQ(assets.resolve("sprites/c.png", "f.json", "/image"),
            fs::canonical(dir.path() / "assets") / "sprites/c.png");
  // An absolute path, a climb into the generated folder, a climb hidden behind a valid folder, and
  // an empty path. The second leads to a file that exists and can be had as "sprites/b.png", but
  // is refused when written with "..".
  for (const char* bad : {"/etc/passwd", "../gen/sprites/b.png", "sprites/../../x", ""}) {
    SCOPED_TRACE(bad);
    try {
      assets.resolve(bad, "f.json", "/image");
      ADD_FAILURE() << "resolved";
    } catch (const eng::DataError& e) {
      EXPECT_EQ(e.file(), "f.json");
      EXPECT_EQ(e.jsonPath(), "/image");
    }
  }
}

}  // namespace
