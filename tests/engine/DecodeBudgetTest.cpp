// Data within each file's limits can still claim gigabytes together, or deep in one file:
// the loader keeps a budget for all the pictures and sounds it hands out, and a depth for
// arrays and objects inside one another, each refused by name with the figure.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "RenderTestKit.h"
#include "engine/assets/Assets.h"
#include "engine/assets/JsonNode.h"
#include "engine/render/TextureCache.h"
#include "support/WavBytes.h"

namespace {

using namespace render_test;

std::string sheetJson(const std::string& name) {
  return R"({"name": ")" + name + R"(", "image": "sprites/)" + name +
         R"(.png", "frames": [{"name": "a", "rect": [0, 0, 1, 1]}]})";
}

// The header of a PNG of w×h pixels and nothing after it: what the budget is judged by.
std::string pngHeaderOnly(std::uint32_t w, std::uint32_t h) {
  std::string s("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
  for (std::uint32_t v : {w, h})
    for (int shift = 24; shift >= 0; shift -= 8) s += static_cast<char>((v >> shift) & 0xFF);
  return s + std::string("\x08\x06\0\0\0\0\0\0\0", 9);
}

TEST(DecodeBudget, PicturesPastTheBudgetAreRefusedNamingTheSheetAndTheFigure) {
  // Four sheets of the largest size a picture may have: two fit in the default budget.
  {
    eng::Assets assets("/nonexistent");
    std::string refused;
    for (int i = 1; i <= 4 && refused.empty(); ++i) {
      const std::string name = "big" + std::to_string(i);
      assets.provide("sprites/" + name + ".json", sheetJson(name));
      assets.provide("sprites/" + name + ".png", pngHeaderOnly(8192, 8192));
      try {
        assets.picture(assets.spriteSheet(name));
      } catch (const eng::DataError& e) {
        refused = e.what();
      }
    }
    EXPECT_EQ(refused,
              "sprites/big3.json: /image: pictures that fit in the budget of 512 MB for decoded "
              "pictures, but sprites/big3.png (8192x8192 px) takes 256 MB beside the 512 MB "
              "decoded before it");
  }

  // Real pictures, decoded: a picture drawn again, by another renderer too, counts once.
  TempFolder folder;
  for (const char* name : {"a", "b"}) {
    folder.write(std::string("sprites/") + name + ".json", sheetJson(name));
    writePng(folder.path() / "sprites" / (std::string(name) + ".png"), 16, 16,
             [](int, int) { return kRed; });
  }
  eng::Assets assets(folder.path());
  assets.setBudget({.pictureBytes = 1536, .soundBytes = 0});
  eng::OffscreenTarget target(8, 8);
  for (int i = 0; i < 2; ++i) {
    eng::TextureCache textures(target.renderer(), assets);
    EXPECT_NO_THROW(textures.frame("a/a"));
  }
  EXPECT_EQ(assets.pictureBytes(), 1024u);
  try {
    eng::TextureCache(target.renderer(), assets).frame("b/a");
    ADD_FAILURE() << "a picture past the budget was decoded";
  } catch (const eng::DataError& e) {
    EXPECT_EQ(e.file(), "sprites/b.json");
    EXPECT_EQ(e.jsonPath(), "/image");
    EXPECT_NE(e.expected().find("budget of 1.5 KB for decoded pictures, but sprites/b.png "
                                "(16x16 px) takes 1 KB beside the 1 KB decoded before it"),
              std::string::npos)
        << e.what();
  }
}

TEST(DecodeBudget, SoundsPastTheBudgetAreRefusedAtTheFieldThatAskedForThem) {
  // One second of 16-bit mono at 8 kHz: 16,000 bytes stored, 176,400 as the mixer plays it.
  const std::string second = test::wavWithData(8000, 1, 16, 16000);
  eng::Assets assets("/nonexistent");
  assets.setBudget({.pictureBytes = 0, .soundBytes = 200000});
  assets.provide("sounds/one.wav", second);
  assets.provide("sounds/two.wav", second);
  assets.provide("templates/Noisy.json", R"({"name": "Noisy", "components": [
      {"class": "SoundSource", "clip": "one"}, {"class": "SoundSource", "clip": "two"}]})");
  try {
    assets.templ("Noisy");
    ADD_FAILURE() << "a sound past the budget was loaded";
  } catch (const eng::DataError& e) {
    EXPECT_EQ(e.file(), "templates/Noisy.json");
    EXPECT_EQ(e.jsonPath(), "/components/1/clip");
    EXPECT_NE(e.expected().find("budget of 195.3 KB for decoded sounds, but sounds/two.wav "
                                "takes 187.9 KB beside the 187.9 KB decoded before it"),
              std::string::npos)
        << e.what();
  }
  EXPECT_EQ(assets.soundBytes(), 192400u);
}

TEST(DecodeBudget, DataNestedTooDeepIsRefusedWhereItGoesTooDeep) {
  const std::size_t limit = eng::JsonNode::kMaxDepth;
  auto nested = [](std::size_t depth) {
    return R"({"a": )" + std::string(depth - 1, '[') + std::string(depth - 1, ']') + "}";
  };
  EXPECT_NO_THROW(eng::JsonNode::parse(nested(limit), "templates/Deep.json"));
  std::string tooDeep;
  for (std::size_t i = 1; i < limit; ++i) tooDeep += "/0";
  // One level too deep, and three million: both refused where they pass the limit.
  for (std::size_t depth : {limit + 1, std::size_t{3000000}}) {
    SCOPED_TRACE(depth);
    try {
      eng::JsonNode::parse(nested(depth), "templates/Deep.json");
      ADD_FAILURE() << "parsed";
    } catch (const eng::DataError& e) {
      EXPECT_EQ(e.file(), "templates/Deep.json");
      EXPECT_EQ(e.jsonPath(), "/a" + tooDeep);
      EXPECT_EQ(e.expected(), "arrays and objects nested at most 64 deep");
    }
  }
}

}  // namespace
