// A picture blitted by blitAlpha gives the very pixels SDL's own blit of the run-length encoded
// picture gives: random pictures (clear, opaque and see-through pixels, runs of each) over
// random screens, at places that clip on every side, with rows below a line left out.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>

#include "engine/render/AlphaBlit.h"
#include "support/SurfaceRows.h"

namespace {

SDL_Surface* randomSurface(int w, int h, std::mt19937& rng, bool picture) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  std::uint32_t v = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // A picture's pixels come in runs of one kind, as drawn art has them.
      if (!picture || rng() % 3 == 0) {
        v = static_cast<std::uint32_t>(rng());
        if (picture && rng() % 3 == 0) v &= 0x00ffffff;  // clear, its colour anything
        if (picture && rng() % 3 == 0) v |= 0xff000000;  // opaque
      }
      std::memcpy(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch + x * 4, &v, 4);
    }
  return s;
}

TEST(AlphaBlit, GivesTheSamePixelsAsSdlsEncodedBlit) {
  std::mt19937 rng(11);
  struct Case {
    int x, y, rowsBelow;
  };
  const Case cases[] = {{5, 7, 1000}, {-9, -4, 1000}, {40, 30, 1000}, {-3, 36, 1000},
                        {0, 0, 1000}, {6, 3, 12},     {-5, 20, 21},   {30, -2, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << "at " << c.x << "," << c.y << " rows above " << c.rowsBelow);
    SDL_Surface* picture = randomSurface(23, 17, rng, true);
    SDL_Surface* encoded = SDL_ConvertSurface(picture, picture->format, 0);
    SDL_Surface* ours = randomSurface(48, 40, rng, false);
    SDL_Surface* sdls = SDL_ConvertSurface(ours, ours->format, 0);
    ASSERT_TRUE(eng::canBlitAlpha(picture, ours));
    eng::blitAlpha(picture, ours, c.x, c.y, c.rowsBelow);
    SDL_SetSurfaceBlendMode(encoded, SDL_BLENDMODE_BLEND);
    SDL_SetSurfaceRLE(encoded, 1);
    const SDL_Rect clip{0, 0, sdls->w, c.rowsBelow};
    SDL_SetClipRect(sdls, &clip);
    SDL_Rect to{c.x, c.y, picture->w, picture->h};
    ASSERT_EQ(SDL_BlitSurface(encoded, nullptr, sdls, &to), 0) << SDL_GetError();
    ASSERT_TRUE(SDL_HasSurfaceRLE(encoded));
    EXPECT_EQ(test::rowsThatDiffer(ours, sdls), 0) << "rows differ";
    for (SDL_Surface* s : {picture, encoded, ours, sdls}) SDL_FreeSurface(s);
  }
}

}  // namespace
