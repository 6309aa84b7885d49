// What the renderer reads and writes: sheet pictures (a missing or broken one is a data
// error naming it), the font, and screenshots that read back as drawn.
#include <gtest/gtest.h>

#include "RenderTestKit.h"
#include "engine/render/FontFinder.h"
#include "engine/render/TextCache.h"
#include "engine/render/WorldText.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"

namespace {

using namespace render_test;

// Checks the renderer's dealings with files by giving it bad or missing ones and reading back what
// it writes. Failures must arrive as eng::DataError, so those tests make the call inside a try,
// report a failure if it returns, and look for the file names in the error. The screenshot test
// draws a mixed scene, saves it and compares the loaded picture with the target it came from.
TEST_F(RenderTest, AMissingOrBrokenPictureIsADataErrorNamingIt) {
  struct Case {
    const char* what;
    const char* content;  // null: no file
  };
  const Case cases[] = {{"missing", nullptr}, {"not a picture", "GIF? no, just text"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder other;
    other.write("sprites/ghost.json", R"({"name": "ghost", "image": "sprites/ghost.png",
      "frames": [{"name": "a", "rect": [0, 0, 1, 1]}]})");
    if (c.content) other.write("sprites/ghost.png", c.content);
    eng::Assets otherAssets(other.path());
    // A second renderer on the same target, reading from the other assets folder. Neither it nor
    // the assets may throw here, outside the try: the bad picture should show up in draw.
    eng::Renderer r(target.renderer(), otherAssets);
    sprite("grey").image = "ghost/a";
    try {
      r.draw(box.scene());
      ADD_FAILURE() << "drew a picture that is not there";
    } catch (const eng::DataError& e) {
      // The error's file is the sheet that refers to the picture; the picture's own path is in the
      // message.
      EXPECT_EQ(e.file(), "sprites/ghost.json");
      EXPECT_NE(std::string(e.what()).find("sprites/ghost.png"), std::string::npos) << e.what();
    }
  }
}

TEST(RenderFont, FoundBesideTheAssetsFirstThenInTheSystemElseADataError) {
  TempFolder folder;
  eng::Assets assets(folder.path());
  const fs::path system = eng::FontFinder::kSystemPath;
  ASSERT_TRUE(fs::exists(system)) << "fonts-dejavu-core is not installed";
  // The assets folder is still empty, so the search falls through to the system font.
  EXPECT_EQ(eng::FontFinder::find(assets), system);
  try {
    // The second argument takes the place of the system path, which makes both places fail. The
    // message must then name both, and the package to install.
    eng::FontFinder::find(assets, "/nowhere/DejaVuSans.ttf");
    ADD_FAILURE() << "found a font that is nowhere";
  } catch (const eng::DataError& e) {
    const std::string what = e.what();
    EXPECT_NE(what.find((folder.path() / "fonts/DejaVuSans.ttf").string()), std::string::npos)
        << what;
    EXPECT_NE(what.find("/nowhere/DejaVuSans.ttf"), std::string::npos) << what;
    EXPECT_NE(what.find("fonts-dejavu-core"), std::string::npos) << what;
  }
  // copy_file doesn't create missing folders.
  fs::create_directories(folder.path() / "fonts");
  fs::copy_file(system, folder.path() / "fonts/DejaVuSans.ttf");
  // Canonical paths are compared so that links or different spellings of the temporary folder
  // don't matter.
  EXPECT_EQ(fs::canonical(eng::FontFinder::find(assets, "/nowhere/DejaVuSans.ttf")),
            fs::canonical(folder.path() / "fonts/DejaVuSans.ttf"));
}

TEST(RenderFont, AFileThatIsNoFontIsADataErrorNamingIt) {
  TempFolder folder;
  folder.write("broken.ttf", "not a font");
  eng::OffscreenTarget target(8, 8);
  try {
    // Constructing the cache must be enough to fail, with no text drawn.
    eng::TextCache cache(target.renderer(), folder.path() / "broken.ttf");
    ADD_FAILURE() << "opened a font that is not one";
  } catch (const eng::DataError& e) {
    EXPECT_NE(std::string(e.what()).find("broken.ttf"), std::string::npos) << e.what();
  }
}

TEST_F(RenderTest, ASavedScreenshotReadsBackAsDrawn) {
  sprite("quad", {-2, 0}).object().setLocalScale({3, 3});
  sprite("bar", {1, -1}).object().setRotation(30);
  auto& damage = box.scene().create("Damage").add<eng::WorldText>();
  damage.text = "12";
  damage.object().setPosition({3, 2});
  auto& root = box.scene().create("Canvas");
  root.add<eng::Canvas>();
  auto& bar = box.scene().create("Bar", &root);
  auto& r = bar.add<eng::UiRect>();
  // Both anchors and the pivot share one corner, so the position is simply an offset from that
  // corner.
  r.anchorMin = r.anchorMax = r.pivot = {0, 1};
  r.position = {10, -10};
  bar.add<eng::UiImage>().color = {0.2f, 0.8f, 0.4f, 0.7f};
  draw();
  const fs::path file = folder.path() / "shot.png";
  target.savePng(file);
  SDL_Surface* loaded = IMG_Load(file.string().c_str());
  ASSERT_NE(loaded, nullptr) << IMG_GetError();
  // RGBA32 puts the bytes in the order r, g, b, a on any platform, whatever format the loader
  // chose, which the reads of p[0] to p[3] rely on. The result is a separate surface, so the
  // loaded one can be freed at once.
  SDL_Surface* back = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  ASSERT_EQ(back->w, kWidth);
  ASSERT_EQ(back->h, kHeight);
  int differ = 0, shown = 0;
  for (int y = 0; y < kHeight; y += 3)
    for (int x = 0; x < kWidth; x += 3) {
      // Surface rows run from the top down while at() counts y from the bottom, so y = 0 reads the
      // last row. Rows are stepped by pitch, which may be more than width * 4.
      const auto* p =
          static_cast<const std::uint8_t*>(back->pixels) + (kHeight - 1 - y) * back->pitch + x * 4;
      const Pixel saved{p[0], p[1], p[2], p[3]};
      differ += saved != at(x, y);
      shown += lit(saved);
    }
  SDL_FreeSurface(back);
  EXPECT_EQ(differ, 0);
  // Two blank pictures would also agree, so enough of the sampled pixels must be lit.
  EXPECT_GT(shown, 100);
}

}  // namespace
