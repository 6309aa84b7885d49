// A plain rectangle filled by a blitter that blends straight onto a software screen gives the
// very pixels the software renderer's own fill gives: fractional, negative, tiny and
// off-screen rectangles, colours from clear to opaque, over a random screen.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>

#include "engine/render/FrameBlitter.h"

namespace {

struct Screen {
  SDL_Surface* surface;
  SDL_Renderer* renderer;
  Screen(int w, int h, std::uint32_t seed) {
    surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer = SDL_CreateSoftwareRenderer(surface);
    std::mt19937 rng(seed);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const auto v = static_cast<std::uint32_t>(rng());
        std::memcpy(static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch + x * 4, &v,
                    4);
      }
  }
  ~Screen() {
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
  Screen(const Screen&) = delete;
  Screen& operator=(const Screen&) = delete;
};

TEST(FrameBlitter, FillsOnTheScreenAsTheSoftwareRendererFills) {
  const SDL_FRect rects[] = {{81.92f, 17.92f, 33.3f, 9.5f},
                             {-3.7f, -2.2f, 10.2f, 10.9f},
                             {5.5f, 5.5f, 0.4f, 0.6f},
                             {-0.5f, -0.5f, 3.5f, 3.5f},
                             {2.9f, 3.9f, 4.2f, 4.2f},
                             {100.5f, 60.5f, 40, 40},
                             {0, 0, 120, 70},
                             {-50, 10, 20, 5},
                             {7, 66.99f, 101.01f, 1}};
  const eng::Color colours[] = {{1, 1, 1, 0.72f},
                                {0.2f, 0.4f, 0.9f, 0.255f},
                                {1, 0, 0, 1},
                                {0.5f, 0.5f, 0.5f, 0},
                                {0.13f, 0.77f, 0.31f, 0.5f}};
  for (const SDL_FRect& r : rects)
    for (const eng::Color& c : colours) {
      SCOPED_TRACE(::testing::Message()
                   << "rect " << r.x << "," << r.y << " " << r.w << "×" << r.h << " alpha " << c.a);
      Screen ours(120, 70, 3), sdls(120, 70, 3);
      eng::FrameBlitter direct(ours.renderer, ours.surface, true);
      eng::FrameBlitter throughRenderer(sdls.renderer, nullptr, true);
      direct.fill(r, c);
      throughRenderer.fill(r, c);
      SDL_RenderFlush(ours.renderer);
      SDL_RenderFlush(sdls.renderer);
      int differ = 0;
      for (int y = 0; y < ours.surface->h; ++y)
        differ +=
            std::memcmp(static_cast<std::uint8_t*>(ours.surface->pixels) + y * ours.surface->pitch,
                        static_cast<std::uint8_t*>(sdls.surface->pixels) + y * sdls.surface->pitch,
                        static_cast<std::size_t>(ours.surface->w) * 4) != 0;
      EXPECT_EQ(differ, 0) << "rows differ";
    }
}

}  // namespace
