#pragma once
// A tiny sprite sheet written by the test into a temporary assets folder, an off-screen
// target of 320×180 with a camera at the origin showing 20 pixels per world unit, and
// helpers to read pixels where the world or the UI put something.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/render/Camera.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "support/TempFolder.h"
#include "support/TestSupport.h"

namespace render_test {

namespace fs = std::filesystem;
using eng::Pixel;

inline constexpr Pixel kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255},
    kWhite{255, 255, 255, 255}, kGrey{128, 128, 128, 255}, kYellow{255, 255, 0, 255},
    kBlack{0, 0, 0, 255};

/// A temporary assets folder with a sprites/ folder ready for pictures.
class TempFolder : public test::TempFolder {
 public:
  TempFolder() : test::TempFolder("spellward-render") {
    fs::create_directories(path() / "sprites");
  }
};

/// Writes a w×h PNG whose pixel (x, y from the top) is `at(x, y)`.
inline void writePng(const fs::path& file, int w, int h, const std::function<Pixel(int, int)>& at) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  ASSERT_NE(s, nullptr) << SDL_GetError();
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const Pixel p = at(x, y);
      auto* row = static_cast<std::uint8_t*>(s->pixels) + y * s->pitch;
      *reinterpret_cast<std::uint32_t*>(row + x * 4) = SDL_MapRGBA(s->format, p.r, p.g, p.b, p.a);
    }
  EXPECT_EQ(IMG_SavePNG(s, file.string().c_str()), 0) << IMG_GetError();
  SDL_FreeSurface(s);
}

/// Sheet "t" (2 picture pixels per world unit, so a 2×2 frame is one unit, 20 screen pixels):
///   grey   solid grey 2×2, pivot in the middle
///   quad   2×2: red upper-left, green upper-right, blue lower-left, white lower-right
///   foot   solid white 2×2, pivot at its lower-left corner
///   bar    solid yellow 4×1 (2 × 0.5 units), pivot in the middle of its left end
///   red, blue  solid 1×1, pivot in the middle
///   hill   2×2: clear upper row, green lower row, pivot in the middle
inline void writeSheet(const TempFolder& folder) {
  writePng(folder.path() / "sprites" / "t.png", 14, 2, [](int x, int y) {
    if (x < 2) return kGrey;
    if (x < 4) return y == 0 ? (x == 2 ? kRed : kGreen) : (x == 2 ? kBlue : kWhite);
    if (x < 6) return kWhite;
    if (x < 10) return y == 0 ? kYellow : Pixel{};
    if (x < 12) return x < 11 ? kRed : kBlue;
    return y == 0 ? Pixel{} : kGreen;
  });
  folder.write("sprites/t.json", R"({"name": "t", "image": "sprites/t.png", "pixelsPerUnit": 2,
    "frames": [
      {"name": "grey", "rect": [0, 0, 2, 2]},
      {"name": "quad", "rect": [2, 0, 2, 2]},
      {"name": "foot", "rect": [4, 0, 2, 2], "pivot": [0, 0]},
      {"name": "bar", "rect": [6, 0, 4, 1], "pivot": [0, 0.5]},
      {"name": "red", "rect": [10, 0, 1, 1]},
      {"name": "blue", "rect": [11, 0, 1, 1]},
      {"name": "hill", "rect": [12, 0, 2, 2]}]})");
}

/// Not the black background.
inline bool lit(Pixel p) { return p.r > 8 || p.g > 8 || p.b > 8; }

inline ::testing::AssertionResult near(Pixel got, Pixel want, int tolerance = 3) {
  auto off = [&](int a, int b) { return a - b > tolerance || b - a > tolerance; };
  if (off(got.r, want.r) || off(got.g, want.g) || off(got.b, want.b))
    return ::testing::AssertionFailure()
           << "got (" << int(got.r) << ", " << int(got.g) << ", " << int(got.b) << "), want ("
           << int(want.r) << ", " << int(want.g) << ", " << int(want.b) << ")";
  return ::testing::AssertionSuccess();
}

/// Lit pixels' bounding box in screen pixels from the lower-left, inclusive; empty: x0 > x1.
struct Lit {
  int x0 = 1 << 20, y0 = 1 << 20, x1 = -1, y1 = -1;
  bool empty() const { return x0 > x1; }
};

/// A scene drawn into a 320×180 target through a camera at the origin (orthographic size
/// 4.5: 20 pixels per world unit; the world origin is screen pixel 160, 90).
class RenderTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 320, kHeight = 180;

  RenderTest() {
    writeSheet(folder);
    box.engine.services().screenWidth = kWidth;
    box.engine.services().screenHeight = kHeight;
    cameraObject = &box.scene().create("Camera");
    cameraObject->add<eng::Camera>().orthographicSize = 4.5f;
  }

  eng::Sprite& sprite(const std::string& frame, eng::Vec3 at = {}) {
    auto& s = box.scene().create(frame).add<eng::Sprite>();
    s.image = "t/" + frame;
    s.object().setPosition(at);
    return s;
  }
  void draw() { renderer.draw(box.scene()); }
  /// Draws each way there is, twice each (the second time from ready scaled copies), and
  /// runs `check` on the picture after every draw.
  void eachWay(const std::function<void()>& check) {
    for (eng::Renderer* r : {&renderer, &throughRenderer})
      for (int time = 1; time <= 2; ++time) {
        SCOPED_TRACE(::testing::Message()
                     << (r == &renderer ? "blitted" : "through the renderer") << ", draw " << time);
        r->draw(box.scene());
        check();
      }
  }
  Pixel at(int x, int y) const { return target.pixel(x, y); }
  /// The lit pixels' box within x0..x1, y0..y1 (inclusive).
  Lit litBox(int x0, int y0, int x1, int y1) const {
    Lit b;
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x)
        if (lit(at(x, y))) {
          b.x0 = std::min(b.x0, x);
          b.y0 = std::min(b.y0, y);
          b.x1 = std::max(b.x1, x);
          b.y1 = std::max(b.y1, y);
        }
    return b;
  }

  TempFolder folder;
  eng::Assets assets{folder.path()};
  eng::OffscreenTarget target{kWidth, kHeight};
  /// Blits onto the target's surface, as off-screen drawing does.
  eng::Renderer renderer{target, assets};
  /// Draws only through the SDL renderer, as into a window.
  eng::Renderer throughRenderer{target.renderer(), assets};
  test::Sandbox box;
  eng::Object* cameraObject;
};

}  // namespace render_test
