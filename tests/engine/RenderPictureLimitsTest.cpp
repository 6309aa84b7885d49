// Sheet pictures are judged by their PNG header before anything is decoded: a picture over the
// size limit, one that is no PNG, or one too small for its sheet's frames is a data error
// naming the sheet, the field and the size, whether the picture is there when the sheet is
// read or only when it is first drawn.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "RenderTestKit.h"
#include "engine/render/TextureCache.h"

namespace {

using namespace render_test;

std::uint32_t crc32(const std::string& bytes) {
  std::uint32_t c = 0xFFFFFFFF;
  for (unsigned char b : bytes) {
    c ^= b;
    for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
  }
  return ~c;
}

void putBe32(std::string& s, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) s += static_cast<char>((v >> shift) & 0xFF);
}

std::string pngChunk(const std::string& type, const std::string& data) {
  std::string out;
  putBe32(out, static_cast<std::uint32_t>(data.size()));
  out += type + data;
  putBe32(out, crc32(type + data));
  return out;
}

/// A PNG whose header says what the test wants, right down to its checksum, over a few bytes
/// of pixel data: a decoder trusting the header would set out to hold the whole picture.
std::string pngClaiming(std::uint32_t w, std::uint32_t h, int depth = 8, int colorType = 6,
                        int interlace = 0) {
  std::string ihdr;
  putBe32(ihdr, w);
  putBe32(ihdr, h);
  ihdr += static_cast<char>(depth);
  ihdr += static_cast<char>(colorType);
  ihdr += std::string(2, '\0');
  ihdr += static_cast<char>(interlace);
  return std::string("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", ihdr) +
         pngChunk("IDAT", std::string("\x78\x9c\x03\x00\x00\x00\x00\x01", 8)) +
         pngChunk("IEND", "");
}

const char* const kOneFrame = R"({"name": "p", "image": "sprites/p.png",
                                  "frames": [{"name": "a", "rect": [0, 0, 1, 1]}]})";

/// The error loading `sheetJson` with `picture` as sprites/p.png gives, if any: with the
/// picture there when the sheet is read (`early`), else only once it is drawn.
std::optional<eng::DataError> refusal(const std::string& sheetJson,
                                      const std::function<void()>& picture, bool early,
                                      const TempFolder& folder) {
  folder.write("sprites/p.json", sheetJson);
  std::filesystem::remove(folder.path() / "sprites/p.png");
  if (early) picture();
  eng::Assets assets(folder.path());
  eng::OffscreenTarget target(8, 8);
  try {
    assets.spriteSheet("p");
    if (!early) picture();
    eng::TextureCache(target.renderer(), assets).frame("p/a");
  } catch (const eng::DataError& e) {
    return e;
  }
  return std::nullopt;
}

TEST(RenderPictureLimits, APictureIsJudgedByItsHeaderBeforeItIsDecoded) {
  const struct {
    const char* what;
    std::string bytes;
    const char* says;
  } cases[] = {
      {"65535 a side", pngClaiming(65535, 65535),
       "a size of 1 to 8192 px a side, but its header says 65535x65535"},
      {"12000 a side", pngClaiming(12000, 12000), "its header says 12000x12000"},
      {"one too wide", pngClaiming(8193, 1), "its header says 8193x1"},
      {"beyond an int", pngClaiming(0x80000000u, 4), "its header says 2147483648x4"},
      {"no pixels", pngClaiming(0, 0), "its header says 0x0"},
      {"a GIF", "GIF89a" + std::string(40, '\0'), "the PNG signature"},
      {"cut after the signature", pngClaiming(4, 4).substr(0, 20), "a whole IHDR chunk"},
      {"another chunk first",
       std::string("\x89PNG\r\n\x1a\n", 8) + pngChunk("tEXt", "Title: a small picture"),
       "an IHDR chunk of 13 bytes first"},
      {"RGBA of 4 bits", pngClaiming(4, 4, 4, 6), "colour type 6 at 4 bits"},
      {"unknown interlacing", pngClaiming(4, 4, 8, 6, 2), "the standard compression"},
  };
  TempFolder folder;
  for (const auto& c : cases)
    for (bool early : {true, false}) {
      SCOPED_TRACE(std::string(c.what) + (early ? ", there when the sheet is read" : ", drawn"));
      auto e = refusal(
          kOneFrame, [&] { folder.write("sprites/p.png", c.bytes); }, early, folder);
      ASSERT_TRUE(e) << "loaded";
      EXPECT_EQ(e->file(), "sprites/p.json") << e->what();
      EXPECT_EQ(e->jsonPath(), "/image") << e->what();
      EXPECT_NE(e->expected().find("sprites/p.png"), std::string::npos) << e->what();
      EXPECT_NE(e->expected().find(c.says), std::string::npos) << e->what();
    }
}

TEST(RenderPictureLimits, EveryFrameLiesInsideItsPicture) {
  const struct {
    const char* what;
    int w, h;  // of the picture
    const char* frames;
    const char* path;
    const char* says;
  } cases[] = {
      {"the largest rect an int holds", 4, 2, "[0, 0, 2147483647, 2147483647]", "/frames/0/rect/2",
       "an integer in 1..8192"},
      {"past the largest picture", 4, 2, "[8191, 0, 2, 1]", "/frames/0/rect",
       "a frame inside the largest picture loaded (8192 px a side)"},
      {"one pixel too wide", 4, 2, "[0, 0, 5, 2]", "/frames/0/rect",
       "a frame inside the picture sprites/p.png (4x2 px), got [0, 0, 5, 2]"},
      {"over the right edge", 4, 2, "[3, 1, 2, 1]", "/frames/0/rect", "got [3, 1, 2, 1]"},
      {"below the bottom", 4, 2, "[0, 0, 1, 1]}, {\"name\": \"b\", \"rect\": [0, 2, 1, 1]",
       "/frames/1/rect", "(4x2 px), got [0, 2, 1, 1]"},
      {"a 1x1 picture under a full sheet", 1, 1,
       "[0, 0, 1, 1]}, {\"name\": \"b\", \"rect\": [1, 0, 16, 16]", "/frames/1/rect",
       "(1x1 px), got [1, 0, 16, 16]"},
  };
  TempFolder folder;
  for (const auto& c : cases)
    for (bool early : {true, false}) {
      SCOPED_TRACE(std::string(c.what) + (early ? ", there when the sheet is read" : ", drawn"));
      const std::string sheet = R"({"name": "p", "image": "sprites/p.png",
        "frames": [{"name": "a", "rect": )" +
                                std::string(c.frames) + "}]}";
      auto e = refusal(
          sheet,
          [&] {
            writePng(folder.path() / "sprites/p.png", c.w, c.h, [](int, int) { return kRed; });
          },
          early, folder);
      ASSERT_TRUE(e) << "loaded";
      EXPECT_EQ(e->file(), "sprites/p.json") << e->what();
      EXPECT_EQ(e->jsonPath(), c.path) << e->what();
      EXPECT_NE(e->expected().find(c.says), std::string::npos) << e->what();
    }
}

TEST(RenderPictureLimits, FramesUpToThePicturesEdgesAreDrawn) {
  TempFolder folder;
  folder.write("sprites/p.json", R"({"name": "p", "image": "sprites/p.png",
    "frames": [{"name": "a", "rect": [0, 0, 4, 2]}, {"name": "b", "rect": [3, 1, 1, 1]}]})");
  writePng(folder.path() / "sprites/p.png", 4, 2, [](int x, int) { return x < 3 ? kRed : kBlue; });
  eng::Assets assets(folder.path());
  eng::OffscreenTarget target(8, 8);
  eng::TextureCache textures(target.renderer(), assets, true);
  const eng::DrawFrame& b = textures.frame("p/b");
  ASSERT_NE(b.texture, nullptr);
  ASSERT_NE(b.pixels, nullptr);
  EXPECT_EQ(b.pixels->w, 4);
  EXPECT_EQ(b.pixels->h, 2);
  // The picture decoded is the one on disk: its lower-right pixel is blue (ARGB).
  const auto* row = static_cast<const std::uint8_t*>(b.pixels->pixels) + b.pixels->pitch;
  EXPECT_EQ(reinterpret_cast<const std::uint32_t*>(row)[3], 0xFF0000FFu);
}

}  // namespace
