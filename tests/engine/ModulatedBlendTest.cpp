// A tinted picture blended by blendModulated gives the very pixels SDL's own blit gives:
// random pictures (many clear pixels, as a text has, and every alpha) over random screens,
// for tints from none of a channel to all of it, at places that clip on every side.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>

#include "engine/render/ModulatedBlend.h"
#include "support/SurfaceRows.h"

namespace {

SDL_Surface* randomSurface(int w, int h, std::mt19937& rng, bool sparse) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      std::uint32_t v = static_cast<std::uint32_t>(rng());
      if (sparse && rng() % 2) v &= 0x00ffffff;       // clear, its colour anything
      if (sparse && rng() % 4 == 0) v |= 0xff000000;  // opaque
      std::memcpy(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch + x * 4, &v, 4);
    }
  return s;
}

TEST(ModulatedBlend, GivesTheSamePixelsAsSdlsOwnBlit) {
  std::mt19937 rng(7);
  const eng::Modulation tints[] = {{255, 255, 255, 128}, {0, 0, 0, 255},   {255, 200, 64, 255},
                                   {23, 3, 2, 1},        {1, 254, 128, 0}, {255, 255, 254, 255},
                                   {90, 180, 255, 77}};
  const int places[][2] = {{5, 7}, {-9, -4}, {40, 30}, {-3, 36}, {0, 0}};
  for (const eng::Modulation& m : tints)
    for (const auto& at : places) {
      SCOPED_TRACE(::testing::Message() << "tint " << +m.r << "," << +m.g << "," << +m.b << ","
                                        << +m.a << " at " << at[0] << "," << at[1]);
      SDL_Surface* text = randomSurface(23, 17, rng, true);
      SDL_Surface* ours = randomSurface(48, 40, rng, false);
      SDL_Surface* sdls = SDL_ConvertSurface(ours, ours->format, 0);
      ASSERT_TRUE(eng::canBlendModulated(text, ours, m));
      const SDL_Rect src{2, 1, 20, 15};
      eng::blendModulated(text, src, ours, at[0], at[1], m);
      SDL_SetSurfaceBlendMode(text, SDL_BLENDMODE_BLEND);
      SDL_SetSurfaceColorMod(text, m.r, m.g, m.b);
      SDL_SetSurfaceAlphaMod(text, m.a);
      SDL_Rect from = src, to{at[0], at[1], src.w, src.h};
      ASSERT_EQ(SDL_BlitSurface(text, &from, sdls, &to), 0) << SDL_GetError();
      EXPECT_EQ(test::rowsThatDiffer(ours, sdls), 0) << "rows differ";
      SDL_FreeSurface(text);
      SDL_FreeSurface(ours);
      SDL_FreeSurface(sdls);
    }
  // Untinted pictures SDL blends another way: left to it.
  SDL_Surface* s = randomSurface(2, 2, rng, true);
  EXPECT_FALSE(eng::canBlendModulated(s, s, {}));
  SDL_FreeSurface(s);
}

}  // namespace
