// The far part of the world kept as drawn (Backdrop) changes no pixel: the play scene running
// with its round on, drawn every frame by one renderer that keeps it and one that draws
// everything, at a few sizes, while the camera stands, moves a little and comes back.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/Renderer.h"
#include "support/GameSandbox.h"

namespace {

/// The first row (top-left origin) where the two pictures differ, or -1.
int firstDifferentRow(const eng::OffscreenTarget& a, const eng::OffscreenTarget& b) {
  a.pixel(0, 0), b.pixel(0, 0);  // both renderers flushed
  const SDL_Surface *s = a.surface(), *t = b.surface();
  for (int y = 0; y < s->h; ++y)
    if (std::memcmp(static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch,
                    static_cast<const std::uint8_t*>(t->pixels) + y * t->pitch,
                    static_cast<std::size_t>(s->w) * 4) != 0)
      return y;
  return -1;
}

TEST(Backdrop, KeepsNoPixelFromChangingWhileTheCameraStandsMovesAndComesBack) {
  const int sizes[][2] = {{1280, 720}, {2560, 1440}, {483, 301}};
  for (const auto& size : sizes) {
    SCOPED_TRACE(::testing::Message() << size[0] << "x" << size[1]);
    test::GameSandbox g;
    g.load("PlayScene");
    g.frames(2);
    eng::OffscreenTarget kept(size[0], size[1]), drawn(size[0], size[1]);
    eng::Renderer keeping(kept, g.assets), drawing(drawn, g.assets);
    drawing.keepBackdrop = false;
    eng::Object& eye = g.scene().findComponent<eng::Camera>()->object();
    const eng::Vec3 home = eye.position();
    for (int frame = 0; frame < 90; ++frame) {
      g.frames(1);
      // Standing, then a few frames each a little to the right, then back where it was.
      if (frame >= 40 && frame < 46) eye.setPosition({home.x + 0.05f * (frame - 39), home.y, 0});
      if (frame == 46) eye.setPosition(home);
      keeping.draw(g.scene());
      drawing.draw(g.scene());
      ASSERT_EQ(firstDifferentRow(kept, drawn), -1) << "frame " << frame;
    }
    ASSERT_NE(keeping.backdrop(), nullptr);
    EXPECT_EQ(drawing.backdrop()->restores(), 0);
    // Kept after the second frame that looked the same, and again after the moves: most
    // frames put it back, each sparing the sky, the hills and the ground.
    EXPECT_GT(keeping.backdrop()->restores(), 60);
    EXPECT_GT(keeping.backdrop()->picturesSaved(), keeping.backdrop()->restores() * 10);
    EXPECT_EQ(keeping.backdrop()->bytes(), static_cast<std::size_t>(size[0]) * size[1] * 4);
  }
}

}  // namespace
