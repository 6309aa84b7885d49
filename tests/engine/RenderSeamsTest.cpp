// Pictures that meet in the world meet on the screen at every scale: a field of tiles leaves
// no line of the clear colour between them when a world unit is not a whole number of
// pixels, a repeated picture reaches both edges of the view, and the start screen's world
// (its ground strip above all) covers the screen whatever the window's shape.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "RenderTestKit.h"
#include "engine/assets/Assets.h"
#include "engine/render/Camera.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "support/GameSandbox.h"

namespace {

using namespace render_test;
using eng::Vec3;

constexpr eng::Color kMagenta{1, 0, 1, 1};
constexpr Pixel kMagentaPixel{255, 0, 255, 255};

/// Screen scales that are not whole numbers: pixels per world unit, and where the camera is.
struct Scale {
  float pixelsPerUnit;
  Vec3 camera;
};
const Scale kFractionalScales[] = {
    {53.3333f, {0, 0}},           // 800×600, for a game field 11.25 units high
    {68.2667f, {0.37f, 0}},       // 1024×768, the camera off a tile's edge
    {71.1111f, {-1.13f, 0.21f}},  // 1280×800
    {96.0889f, {2.71f, -0.4f}},   // a 2401×1081 phone canvas
    {13.3333f, {0.5f, 0.5f}},
};

/// The kit's target is 180 pixels high.
void setScale(eng::Object& camera, const Scale& s, float shiftPixels = 0) {
  camera.get<eng::Camera>()->orthographicSize = 180 / (2 * s.pixelsPerUnit);
  const float shift = shiftPixels / s.pixelsPerUnit;
  camera.setPosition({s.camera.x + shift, s.camera.y + shift, 0});
}

/// The first pixel of the clear colour (magenta) in rows 0..rows-1 from the bottom, as
/// "x, y" from the lower-left, or empty. Reads the picture in one go: the tests look at every
/// pixel of many frames.
std::string firstClear(const eng::OffscreenTarget& t, int rows = 1 << 30) {
  SDL_RenderFlush(t.renderer());
  const SDL_Surface* s = t.surface();
  const std::uint32_t clear = SDL_MapRGBA(s->format, 255, 0, 255, 255);
  for (int y = 0; y < std::min(rows, s->h); ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(
        static_cast<const std::uint8_t*>(s->pixels) + (s->h - 1 - y) * s->pitch);
    for (int x = 0; x < s->w; ++x)
      if (row[x] == clear) return std::to_string(x) + ", " + std::to_string(y);
  }
  return {};
}

TEST_F(RenderTest, TilesShareTheirEdgesAtScalesThatAreNotWholePixels) {
  renderer.clearColor = throughRenderer.clearColor = kMagenta;
  for (const Scale& s : kFractionalScales) {
    // One-unit tiles side by side and one above the other, over the whole view and more.
    std::vector<eng::Object*> tiles;
    const int nx = static_cast<int>(kWidth / s.pixelsPerUnit / 2) + 2;
    const int ny = static_cast<int>(kHeight / s.pixelsPerUnit / 2) + 2;
    for (int y = -ny; y <= ny; ++y)
      for (int x = -nx; x <= nx; ++x)
        tiles.push_back(&sprite("grey", {std::floor(s.camera.x) + static_cast<float>(x),
                                         std::floor(s.camera.y) + static_cast<float>(y)})
                             .object());
    // The camera a fraction of a pixel further each time: every way a shared edge can fall
    // between two pixel lines.
    for (int eighth = 0; eighth < 8; ++eighth) {
      SCOPED_TRACE(::testing::Message() << s.pixelsPerUnit << " px a unit, camera at " << s.camera.x
                                        << ", " << s.camera.y << " + " << eighth << "/8 px");
      setScale(*cameraObject, s, static_cast<float>(eighth) / 8);
      eachWay([&] { EXPECT_EQ(firstClear(target), "") << "the clear colour shows"; });
    }
    for (eng::Object* t : tiles) t->setActive(false);
  }
}

TEST_F(RenderTest, ARepeatedPictureReachesBothEdgesOfTheViewAndNoFarther) {
  renderer.clearColor = throughRenderer.clearColor = kMagenta;
  auto& strip = sprite("quad");  // red over blue, green over white; 1 unit high
  strip.repeatX = true;
  struct Case {
    Scale scale;
    float objectScale;
  };
  const Case cases[] = {
      {{20, {0, 0}}, 1},
      {{20, {-40.3f, 0}}, 2},
      {{20, {300, 1}}, 0.5f},
      {kFractionalScales[0], 0.5f},
      {kFractionalScales[4], 1.5f},
      {{5, {3, 0}}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.scale.pixelsPerUnit << " px a unit, camera at "
                                      << c.scale.camera.x << ", object scale " << c.objectScale);
    setScale(*cameraObject, c.scale);
    strip.object().setLocalScale({c.objectScale, c.objectScale, 1});
    strip.object().setPosition({0.25f, c.scale.camera.y - 0.2f});
    const float ppu = c.scale.pixelsPerUnit, h = ppu * c.objectScale;
    // Screen rows through the strip's upper and lower halves, and just outside it.
    const float centre = -0.2f * ppu + kHeight / 2.0f;
    const int upper = static_cast<int>(centre + h / 4), lower = static_cast<int>(centre - h / 4);
    const int above = static_cast<int>(std::ceil(centre + h / 2)) + 1;
    eachWay([&] {
      for (int x = 0; x < kWidth; ++x) {
        const Pixel u = at(x, upper), l = at(x, lower);
        ASSERT_TRUE(near(u, kRed, 0) || near(u, kGreen, 0)) << "column " << x << " upper half";
        ASSERT_TRUE(near(l, kBlue, 0) || near(l, kWhite, 0)) << "column " << x << " lower half";
        ASSERT_TRUE(near(at(x, above), kMagentaPixel, 0)) << "column " << x << " above";
      }
      // Whole pixels a picture: the copies sit exactly one picture's width apart.
      const int period = static_cast<int>(std::lround(ppu * c.objectScale));
      if (std::abs(ppu * c.objectScale - static_cast<float>(period)) < 1e-4f) {
        for (int x = 0; x + period < kWidth; ++x)
          ASSERT_EQ(at(x, upper), at(x + period, upper)) << "column " << x;
      }
    });
  }
}

// The start screen over the real assets, drawn off-screen at window shapes from very wide to
// very tall, its canvas hidden: the world covers every pixel, and the ground strip alone
// covers the screen's bottom band from edge to edge.
TEST(StartScreenWorld, CoversTheScreenAndTheGroundReachesBothEdgesAtEveryShape) {
  test::GameSandbox g;
  g.load("StartScene");
  g.frames(1);
  g.scene().find("Canvas")->setActive(false);
  std::vector<eng::Sprite*> ground, others;
  for (eng::Object* o : g.scene().objects())
    if (auto* s = o->get<eng::Sprite>())
      (s->image.rfind("tiles/ground", 0) == 0 ? ground : others).push_back(s);
  ASSERT_FALSE(ground.empty());
  const int sizes[][2] = {{1280, 720}, {800, 600}, {2401, 1081}, {2560, 1080},
                          {4096, 360}, {8192, 32}, {32, 8192}};
  for (const auto& size : sizes) {
    SCOPED_TRACE(::testing::Message() << size[0] << "x" << size[1]);
    eng::OffscreenTarget target(size[0], size[1]);
    eng::Renderer renderer(target, g.assets);
    renderer.clearColor = kMagenta;
    for (eng::Sprite* s : others) s->enabled = true;
    renderer.draw(g.scene());
    EXPECT_EQ(firstClear(target), "") << "the clear colour shows";
    for (eng::Sprite* s : others) s->enabled = false;
    renderer.draw(g.scene());
    // The strip is the bottom world unit of the view; the grass at its top lets the sky
    // through here and there, the three quarters below are solid.
    const int band =
        static_cast<int>(g.scene().findComponent<eng::Camera>()->pixelsPerUnit() * 0.75f);
    EXPECT_EQ(firstClear(target, band), "") << "no ground there";
  }
}

}  // namespace
