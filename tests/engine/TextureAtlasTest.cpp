// The atlas: pictures packed into shared pages come back whole, each framed by its own edge
// pixels; places given back are taken again; what cannot fit is refused, not squeezed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <memory>
#include <vector>

#include "engine/render/OffscreenTarget.h"
#include "engine/render/TextureAtlas.h"

namespace {

struct SurfaceFree {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

std::uint32_t& at(SDL_Surface* s, int x, int y) {
  return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) +
                                          static_cast<std::ptrdiff_t>(y) * s->pitch)[x];
}

/// A picture whose every pixel tells its picture, row and column.
Surface picture(int w, int h, int id) {
  Surface s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      at(s.get(), x, y) = 0xff000000u | static_cast<std::uint32_t>(id) << 16 |
                          static_cast<std::uint32_t>(y) << 8 | static_cast<std::uint32_t>(x);
  return s;
}

class AtlasTest : public ::testing::Test {
 protected:
  /// Whether the place, drawn back with its frame, is the picture with its edge repeated.
  bool holds(const eng::AtlasPlace& p, SDL_Surface* pic) {
    const int pad = eng::TextureAtlas::kPad;
    const SDL_Rect framed{p.rect.x - pad, p.rect.y - pad, p.rect.w + 2 * pad, p.rect.h + 2 * pad};
    const SDL_Rect to{0, 0, framed.w, framed.h};
    SDL_SetTextureBlendMode(p.texture, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(target.renderer(), p.texture, &framed, &to);
    SDL_RenderFlush(target.renderer());
    SDL_SetTextureBlendMode(p.texture, SDL_BLENDMODE_BLEND);
    for (int y = 0; y < framed.h; ++y)
      for (int x = 0; x < framed.w; ++x) {
        const int px = std::clamp(x - pad, 0, pic->w - 1), py = std::clamp(y - pad, 0, pic->h - 1);
        if (at(target.surface(), x, y) != at(pic, px, py)) return false;
      }
    return true;
  }

  eng::OffscreenTarget target{256, 256};
  eng::TextureAtlas atlas{target.renderer()};
};

TEST_F(AtlasTest, PicturesComeBackWholeWithTheirEdgesRepeated) {
  struct Case {
    int w, h;
    bool transient;
  };
  // Lying pictures and texts mixed, of many heights, enough to need several shelves and
  // skyline runs; every place is checked after all are in, so any overlap shows.
  const Case cases[] = {{200, 100, false}, {60, 18, true}, {1, 1, false},    {150, 130, false},
                        {90, 20, true},    {90, 21, true}, {240, 9, true},   {30, 250, false},
                        {128, 60, false},  {70, 18, true}, {250, 250, false}};
  std::vector<Surface> pics;
  std::vector<eng::AtlasPlace> places;
  for (int i = 0; i < 40; ++i) {
    const Case& c = cases[i % std::size(cases)];
    pics.push_back(picture(c.w, c.h, i));
    places.push_back(atlas.add(pics.back().get(), 1, c.transient));
    ASSERT_TRUE(places.back()) << i;
    EXPECT_EQ(places.back().texture, places.front().texture);
    EXPECT_EQ(places.back().rect.w, c.w);
    EXPECT_EQ(places.back().rect.h, c.h);
  }
  for (std::size_t i = 0; i < places.size(); ++i) EXPECT_TRUE(holds(places[i], pics[i].get())) << i;
  EXPECT_EQ(atlas.pages(), 1);
}

TEST_F(AtlasTest, APlaceGivenBackIsTakenAgainAndTheWhiteTexelIsWhite) {
  Surface a = picture(100, 30, 1), b = picture(100, 30, 2), c = picture(100, 30, 3);
  const eng::AtlasPlace first = atlas.add(a.get(), 1, true);
  const eng::AtlasPlace second = atlas.add(b.get(), 1, true);
  EXPECT_NE(first.rect.x, second.rect.x);
  atlas.release(first);
  const eng::AtlasPlace again = atlas.add(c.get(), 1, true);
  EXPECT_EQ(again.rect.x, first.rect.x);
  EXPECT_EQ(again.rect.y, first.rect.y);
  EXPECT_TRUE(holds(again, c.get()));
  EXPECT_TRUE(holds(second, b.get()));

  const eng::AtlasPlace& white = atlas.white();
  ASSERT_TRUE(white);
  Surface pure(
      SDL_CreateRGBSurfaceWithFormat(0, white.rect.w, white.rect.h, 32, SDL_PIXELFORMAT_ARGB8888));
  SDL_FillRect(pure.get(), nullptr, 0xffffffffu);
  EXPECT_TRUE(holds(white, pure.get()));  // and the frame round it too
}

TEST_F(AtlasTest, WhatCannotFitIsRefused) {
  const int side = atlas.pageSide();
  Surface huge = picture(side, 4, 1);  // with its frame, wider than a page
  EXPECT_FALSE(atlas.add(huge.get()));
  // Half a page each: the third needs a second page, which one page at most refuses.
  Surface half = picture(side - 2, side / 2 - 2, 2);
  const eng::AtlasPlace top = atlas.add(half.get(), 1);
  EXPECT_TRUE(top);
  EXPECT_TRUE(atlas.add(half.get(), 1));
  EXPECT_FALSE(atlas.add(half.get(), 1));
  EXPECT_EQ(atlas.pages(), 1);
  const eng::AtlasPlace more = atlas.add(half.get(), 2);
  EXPECT_TRUE(more);
  EXPECT_NE(more.texture, top.texture);
  EXPECT_EQ(atlas.pages(), 2);
}

}  // namespace
