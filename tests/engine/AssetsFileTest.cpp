// The asset files besides templates and scenes: animation graphs, sprite sheets, WAV headers
// found in the assets folder or a generated one, and the layer settings.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>

#include "engine/assets/Assets.h"
#include "engine/core/GlobalState.h"
#include "engine/physics/LayerMatrix.h"
#include "support/GameLayers.h"

namespace {

namespace fs = std::filesystem;

const fs::path kGood = fs::path(SPELLWARD_TEST_DATA) / "assets-good";

/// A folder of its own under the temp directory, removed at the end of the test.
class TempDir {
 public:
  explicit TempDir(const std::string& name)
      : path_(fs::temp_directory_path() /
              ("spellward-" + name + "-" + std::to_string(::getpid()))) {
    fs::remove_all(path_);
    fs::create_directories(path_);
  }
  ~TempDir() { fs::remove_all(path_); }
  const fs::path& path() const { return path_; }
  void write(const std::string& rel, const std::string& bytes) const {
    fs::create_directories((path_ / rel).parent_path());
    std::ofstream(path_ / rel, std::ios::binary) << bytes;
  }

 private:
  fs::path path_;
};

void put16(std::string& s, std::uint16_t v) {
  s += static_cast<char>(v & 0xFF);
  s += static_cast<char>(v >> 8);
}
void put32(std::string& s, std::uint32_t v) {
  put16(s, static_cast<std::uint16_t>(v & 0xFFFF));
  put16(s, static_cast<std::uint16_t>(v >> 16));
}

/// A WAV file of `frames` silent sample frames; `extra` is a chunk placed before the data.
std::string wav(std::uint32_t rate, std::uint16_t channels, std::uint16_t bits,
                std::uint32_t frames, std::uint16_t format = 1, const std::string& extra = "") {
  std::uint16_t block = static_cast<std::uint16_t>(channels * bits / 8);
  std::string body = "WAVEfmt ";
  put32(body, 16);
  put16(body, format);
  put16(body, channels);
  put32(body, rate);
  put32(body, rate * block);
  put16(body, block);
  put16(body, bits);
  body += extra;
  body += "data";
  put32(body, frames * block);
  body += std::string(frames * block, '\0');
  std::string out = "RIFF";
  put32(out, static_cast<std::uint32_t>(body.size()));
  return out + body;
}

TEST(AssetFiles, AnimationGraphReadsParametersStatesAndTransitions) {
  eng::Assets assets(kGood);
  const eng::AnimGraph& g = assets.animGraph("Goblin");
  EXPECT_EQ(&assets.animGraph("Goblin"), &g);
  ASSERT_EQ(g.parameters.size(), 2u);
  const auto& attacking = g.parameters[static_cast<std::size_t>(g.parameterIndex("attacking"))];
  const auto& mood = g.parameters[static_cast<std::size_t>(g.parameterIndex("mood"))];
  EXPECT_EQ(attacking.type, eng::AnimParameter::Type::Bool);
  EXPECT_EQ(attacking.defaultValue, 0);
  EXPECT_EQ(mood.type, eng::AnimParameter::Type::Int);
  EXPECT_EQ(mood.defaultValue, 2);

  ASSERT_EQ(g.states.size(), 2u);
  EXPECT_EQ(g.entryState, 1);
  const eng::AnimState& attack = g.states[1];
  EXPECT_EQ(attack.clip.frames, (std::vector<std::string>{"goblin/attack", "goblin/idle"}));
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
  ASSERT_EQ(up.conditions.size(), 2u);
  EXPECT_EQ(up.conditions[0].op, eng::AnimCondition::Op::IsTrue);
  EXPECT_EQ(up.conditions[1].op, eng::AnimCondition::Op::Greater);
  EXPECT_EQ(up.conditions[1].parameter, g.parameterIndex("mood"));
  EXPECT_EQ(up.conditions[1].value, 1);
  const eng::AnimTransition& back = g.transitions[1];
  EXPECT_EQ(back.from, eng::AnimTransition::kAnyState);
  EXPECT_EQ(back.conditions[0].op, eng::AnimCondition::Op::NotEquals);
  EXPECT_EQ(back.exitTime, 0.75f);
}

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
    assets.provide("anim/G.json", head + c.condition + "]}]}");
    try {
      assets.animGraph("G");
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
  EXPECT_EQ(&attack, &s.frames[1]);
  EXPECT_EQ(attack.x, 16);
  EXPECT_EQ(attack.h, 24);
  EXPECT_EQ(attack.pivotX, 0.5f);
  EXPECT_EQ(s.frames[0].pivotY, 0.0f);
  for (const char* bad : {"goblin", "goblin/", "goblin/nose", "nosheet/idle", "../goblin/idle"}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW(assets.sprite(bad), eng::DataError);
  }
}

TEST(AssetFiles, SoundLengthComesFromTheWavHeaderInAssetsThenGeneratedFolders) {
  TempDir dir("sounds");
  // 4000 frames at 8000 Hz: half a second, whatever the sample size.
  dir.write("assets/sounds/beep.wav", wav(8000, 1, 16, 4000));
  // A list chunk of odd size (padded) before the data must be skipped.
  std::string list = "LIST";
  put32(list, 3);
  list += std::string("abc") + '\0';
  dir.write("gen/sounds/hum.wav", wav(22050, 2, 8, 11025, 1, list));
  dir.write("gen/sounds/beep.wav", wav(8000, 1, 16, 8000));  // hidden by the assets folder's

  eng::Assets assets(dir.path() / "assets", {dir.path() / "gen"});
  const eng::SoundClip& beep = assets.sound("beep");
  EXPECT_FLOAT_EQ(beep.length, 0.5f);
  EXPECT_EQ(beep.sampleRate, 8000);
  EXPECT_EQ(beep.channels, 1);
  EXPECT_EQ(fs::path(beep.path), fs::canonical(dir.path() / "assets/sounds/beep.wav"));
  const eng::SoundClip& hum = assets.sound("hum");
  EXPECT_FLOAT_EQ(hum.length, 0.5f);
  EXPECT_EQ(hum.channels, 2);
  EXPECT_EQ(fs::path(hum.path), fs::canonical(dir.path() / "gen/sounds/hum.wav"));
  EXPECT_EQ(&assets.sound("hum"), &hum);
}

TEST(AssetFiles, SoundThatIsNotAWholePcmWavIsAnError) {
  std::string good = wav(8000, 1, 16, 100);
  const struct {
    const char* what;
    std::string bytes;
    const char* expected;
  } cases[] = {
      {"not RIFF", "RIFX" + good.substr(4), "a RIFF header"},
      {"float samples", wav(8000, 1, 32, 100, 3), "PCM samples (format 1), got format 3"},
      {"no channels", wav(8000, 0, 16, 100), "at least one channel"},
      {"data cut short", good.substr(0, good.size() - 10), "no longer than the file"},
      {"header cut short", good.substr(0, 30), "the file ends inside"},
      {"no data chunk", good.substr(0, 36), "no \"data\" chunk"},
  };
  TempDir dir("badsounds");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    dir.write("sounds/bad.wav", c.bytes);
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
  for (const char* name : {"missing", "../sounds/bad", "a/b", ""}) {
    SCOPED_TRACE(name);
    EXPECT_THROW(assets.sound(name), eng::DataError);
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
  eng::Assets(kGood).loadLayers();
  EXPECT_EQ(LayerMatrix::layer("Water"), 4);
  EXPECT_EQ(LayerMatrix::find("Player"), -1);  // not named in this file
  EXPECT_EQ(LayerMatrix::name(3), "");
  EXPECT_FALSE(LayerMatrix::collides(4, 6));
  EXPECT_FALSE(LayerMatrix::collides(6, 4));
  EXPECT_FALSE(LayerMatrix::collides(7, 7));
  EXPECT_TRUE(LayerMatrix::collides(6, 6));
  EXPECT_TRUE(LayerMatrix::collides(3, 8));
  // Templates then name layers by this file's names.
  eng::Assets assets(kGood);
  assets.provide("templates/Fish.json", R"({"name": "Fish", "layer": "Water"})");
  EXPECT_EQ(assets.templ("Fish").root().layer(), 4);
}

TEST_F(LayerFiles, ProjectLayersMatchTheGame) {
  using eng::LayerMatrix;
  eng::Assets(SPELLWARD_SOURCE_ASSETS).loadLayers();
  for (auto [n, name] : test::kGameLayers) EXPECT_EQ(LayerMatrix::name(n), name);
  int off = 0;
  for (int a = 0; a < LayerMatrix::kLayers; ++a)
    for (int b = a; b < LayerMatrix::kLayers; ++b) off += !LayerMatrix::collides(a, b);
  EXPECT_EQ(off, 2);
  EXPECT_FALSE(LayerMatrix::collides(6, 6));
  EXPECT_FALSE(LayerMatrix::collides(7, 12));
}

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
    EXPECT_EQ(eng::LayerMatrix::name(3), "Player");
  }
}

TEST(AssetFiles, DataPathsAreConfinedToTheAssetsFolders) {
  TempDir dir("paths");
  dir.write("assets/sprites/a.png", "x");
  dir.write("gen/sprites/b.png", "x");
  eng::Assets assets(dir.path() / "assets", {dir.path() / "gen"});
  EXPECT_EQ(assets.resolve("sprites/a.png", "f.json", "/image"),
            fs::canonical(dir.path() / "assets/sprites/a.png"));
  EXPECT_EQ(assets.resolve("sprites/b.png", "f.json", "/image"),
            fs::canonical(dir.path() / "gen/sprites/b.png"));
  // Not there yet: where it would be in the assets folder.
  EXPECT_EQ(assets.resolve("sprites/c.png", "f.json", "/image"),
            fs::canonical(dir.path() / "assets") / "sprites/c.png");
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
