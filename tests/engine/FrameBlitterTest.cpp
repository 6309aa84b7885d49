// A blitter that blends straight onto a software screen gives the very pixels the software
// renderer gives: plain rectangles (fractional, negative, tiny and off-screen ones, colours
// from clear to opaque) and frames whose tint changes every frame (drawn from an untinted
// scaled copy), over a random screen.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>

#include "engine/render/FrameBlitter.h"
#include "engine/render/SpriteSheet.h"
#include "support/SurfaceRows.h"

namespace {

using test::rowsThatDiffer;

// Draws the same thing on two software screens that start with the same pixels, then counts the
// rows that differ. One blitter is given its screen's surface and the other a null one, so the
// second has to go through SDL's renderer and serves as the reference. Both renderers must be
// flushed before the comparison, because SDL may still hold queued drawing. Fixed seeds make every
// run start from the same pixels.
void randomPixels(SDL_Surface* s, std::uint32_t seed, bool picture) {
  std::mt19937 rng(seed);
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x) {
      auto v = static_cast<std::uint32_t>(rng());
      // The second roll can undo the first: about 1/3 of a picture's pixels end opaque, 1/3 × 2/3
      // = 2/9 clear, and the other 4/9 keep a random alpha.
      if (picture && rng() % 3 == 0) v &= 0x00ffffff;  // clear
      if (picture && rng() % 3 == 0) v |= 0xff000000;  // opaque
      // Rows are stepped by pitch, in bytes, since a surface row may be longer than w * 4.
      std::memcpy(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch + x * 4, &v, 4);
    }
}

// Owns a surface and the software renderer that draws into it. The renderer keeps using the
// surface, so it is destroyed first; copying is deleted because two owners would free both twice.
struct Screen {
  SDL_Surface* surface;
  SDL_Renderer* renderer;
  Screen(int w, int h, std::uint32_t seed) {
    surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer = SDL_CreateSoftwareRenderer(surface);
    randomPixels(surface, seed, false);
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
  // On the 120×70 screen {-50, 10, 20, 5} ends at x = -30 and must change nothing, while {100.5,
  // 60.5, 40, 40} runs past the right and bottom edges.
  for (const SDL_FRect& r : rects)
    for (const eng::Color& c : colours) {
      SCOPED_TRACE(::testing::Message()
                   << "rect " << r.x << "," << r.y << " " << r.w << "×" << r.h << " alpha " << c.a);
      // Fresh screens for each pair of rectangle and colour, so a mismatch in one cannot carry
      // over into the next.
      Screen ours(120, 70, 3), sdls(120, 70, 3);
      eng::FrameBlitter direct(ours.renderer, ours.surface, true);
      eng::FrameBlitter throughRenderer(sdls.renderer, nullptr, true);
      direct.fill(r, c);
      throughRenderer.fill(r, c);
      SDL_RenderFlush(ours.renderer);
      SDL_RenderFlush(sdls.renderer);
      EXPECT_EQ(rowsThatDiffer(ours.surface, sdls.surface), 0) << "rows differ";
    }
}

TEST(FrameBlitter, DrawsAFrameWhoseTintChangesAsTheRendererDrawsIt) {
  SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, 40, 30, 32, SDL_PIXELFORMAT_ARGB8888);
  randomPixels(sheet, 5, true);
  // The frame leaves random sheet pixels on all four sides (3 left, 2 above, 5 right, 4 below), so
  // reading past its edge can show up as a difference.
  const eng::SpriteFrame frame{"f", 3, 2, 32, 24};
  // Twice its size, its own size, a size of no whole ratio, and partly off the screen.
  const SDL_FRect places[] = {
      {10, 7, 64, 48}, {50, 30, 32, 24}, {4, 3, 45, 37}, {-9, 20, 64, 48}, {70, 40, 64, 48}};
  for (const SDL_FRect& dst : places) {
    SCOPED_TRACE(::testing::Message()
                 << "at " << dst.x << "," << dst.y << " " << dst.w << "×" << dst.h);
    Screen ours(120, 70, 9), sdls(120, 70, 9);
    eng::FrameBlitter direct(ours.renderer, ours.surface, true);
    eng::FrameBlitter throughRenderer(sdls.renderer, nullptr, false);
    // A texture belongs to the renderer that made it, so each screen needs its own, made from the
    // same sheet.
    SDL_Texture* ourTexture = SDL_CreateTextureFromSurface(ours.renderer, sheet);
    SDL_Texture* sdlTexture = SDL_CreateTextureFromSurface(sdls.renderer, sheet);
    const eng::DrawFrame ourFrame{ourTexture, {0, 0}, sheet, &frame};
    const eng::DrawFrame sdlFrame{sdlTexture, {0, 0}, sheet, &frame};
    const SDL_Rect src{frame.x, frame.y, frame.w, frame.h};
    // A new tint every frame: its own copy is never made, the untinted one from the second on.
    const eng::Color tints[] = {
        {1, 0.74f, 1, 1}, {1, 0.73f, 1, 1}, {0.2f, 0.9f, 0.5f, 0.6f}, {1, 1, 1, 0.3f}};
    // The screens are not refilled between tints: each drawing blends over the last, and an early
    // difference can show again in later rounds.
    for (const eng::Color& tint : tints) {
      direct.draw(direct.place(ourFrame, src, dst, 0, {}, SDL_FLIP_NONE, tint));
      throughRenderer.draw(throughRenderer.place(sdlFrame, src, dst, 0, {}, SDL_FLIP_NONE, tint));
      // Ending the frame after each single draw is what makes every tint a new frame for the
      // blitter.
      direct.endFrame();
      throughRenderer.endFrame();
      SDL_RenderFlush(ours.renderer);
      SDL_RenderFlush(sdls.renderer);
      EXPECT_EQ(rowsThatDiffer(ours.surface, sdls.surface), 0) << "rows differ";
    }
    // Equal pixels alone would not prove that the scaled copy was used, so the count is checked
    // too.
    EXPECT_GE(direct.copies().made(), 1) << "the untinted copy was made";
    // Textures go before the end of the loop body, where the Screen destructors destroy the
    // renderers they belong to.
    SDL_DestroyTexture(ourTexture);
    SDL_DestroyTexture(sdlTexture);
  }
  SDL_FreeSurface(sheet);
}

}  // namespace
