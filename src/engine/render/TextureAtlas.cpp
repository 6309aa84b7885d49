/*
 * Packs many pictures into a few large square textures. Pictures not marked transient are placed
 * against a page's skyline, the lower edge of what is already there; transient ones go onto
 * shelves, strips cut from that same skyline. Adding a picture looks for a spot on the pages
 * allowed, opens a new page if none has one, and uploads the picture framed by its own edge
 * pixels. Released shelf space is reused, while skyline space stays taken for the life of the
 * atlas.
 */
#include "engine/render/TextureAtlas.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace eng {

namespace {

/// `picture` framed by `pad` copies of its own edge pixels, as a new ARGB8888 surface.
SDL_Surface* framed(SDL_Surface* picture, int pad) {
  const int w = picture->w, h = picture->h;
  SDL_Surface* out =
      SDL_CreateRGBSurfaceWithFormat(0, w + 2 * pad, h + 2 * pad, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!out) return nullptr;
  if (SDL_MUSTLOCK(picture)) SDL_LockSurface(picture);
  auto row = [](SDL_Surface* s, int y) {
    return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) +
                                            static_cast<std::ptrdiff_t>(y) * s->pitch);
  };
  for (int y = 0; y < h + 2 * pad; ++y) {
    // Rows outside the picture repeat its nearest edge row: with pad 1 and 4 rows, output rows 0
    // to 5 read rows 0, 0, 1, 2, 3, 3. Pixels are copied unconverted, so the picture must already
    // be ARGB8888.
    const std::uint32_t* from = row(picture, std::clamp(y - pad, 0, h - 1));
    std::uint32_t* to = row(out, y);
    std::fill(to, to + pad, from[0]);
    std::memcpy(to + pad, from, static_cast<std::size_t>(w) * 4);
    std::fill(to + pad + w, to + pad + w + pad, from[w - 1]);
  }
  if (SDL_MUSTLOCK(picture)) SDL_UnlockSurface(picture);
  return out;
}

}  // namespace

TextureAtlas::TextureAtlas(SDL_Renderer* renderer) : renderer_(renderer), side_(kPageSide) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) == 0) {
    if (info.max_texture_width > 0) side_ = std::min(side_, info.max_texture_width);
    if (info.max_texture_height > 0) side_ = std::min(side_, info.max_texture_height);
  }
}

TextureAtlas::~TextureAtlas() {
  for (Page& p : pages_) SDL_DestroyTexture(p.texture);
}

bool TextureAtlas::newPage() {
  SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                     side_, side_);
  if (!t) return false;
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
  // An empty page has one skyline run, at height 0 across the full width, and no shelves.
  pages_.push_back({t, {{0, 0}}, {}});
  return true;
}

// Runs are ordered by x and leave no gaps: each reaches to the next one's x, the last to side_,
// and y is the first free row below it. With a side of 100 and runs (0,30) and (40,10), a 50×20
// picture would rest at y 30 from x 0 but at y 10 from x 40, so it goes to (40,10). Its run
// becomes (40,30), the remainder (90,10), and merging leaves (0,30) and (90,10).
bool TextureAtlas::fromSkyline(Page& page, int w, int h, SDL_Point& at) const {
  auto& sky = page.skyline;
  auto end = [&](std::size_t i) { return i + 1 < sky.size() ? sky[i + 1].x : side_; };
  // The highest free spot (then the leftmost) where the picture rests on what lies above.
  std::size_t best = sky.size();
  int bestY = side_ + 1;
  for (std::size_t i = 0; i < sky.size() && sky[i].x + w <= side_; ++i) {
    int y = 0;
    for (std::size_t j = i; j < sky.size() && sky[j].x < sky[i].x + w; ++j)
      y = std::max(y, sky[j].y);
    if (y + h <= side_ && y < bestY) {
      best = i;
      bestY = y;
    }
  }
  if (best == sky.size()) return false;
  at = {sky[best].x, bestY};
  // The runs under the picture become one at its lower edge; the run its right edge ends
  // in goes on beyond it.
  const int right = at.x + w;
  std::size_t last = best;
  while (end(last) < right) ++last;
  // Read before the erase below removes the run it comes from.
  const int restY = sky[last].y;
  const bool rest = end(last) > right;
  sky.erase(sky.begin() + static_cast<std::ptrdiff_t>(best),
            sky.begin() + static_cast<std::ptrdiff_t>(last) + 1);
  auto it = sky.insert(sky.begin() + static_cast<std::ptrdiff_t>(best), {at.x, bestY + h});
  if (rest) sky.insert(it + 1, {right, restY});
  // Neighbouring runs at one height are one run.
  for (std::size_t i = 1; i < sky.size();)
    if (sky[i].y == sky[i - 1].y)
      sky.erase(sky.begin() + static_cast<std::ptrdiff_t>(i));
    else
      ++i;
  return true;
}

bool TextureAtlas::fromShelf(Page& page, int w, int h, SDL_Point& at) const {
  // Heights round up to a multiple of the step, so pictures of similar height can share a shelf
  // and reuse each other's space; with a step of 8, a height of 18 becomes 24.
  const int classH = (h + kShelfStep - 1) / kShelfStep * kShelfStep;
  const int shelfW = std::min(kShelfWidth, side_);
  if (w > shelfW || classH > side_) return false;
  auto take = [&](Shelf& s) {
    for (std::size_t i = 0; i < s.free.size(); ++i) {
      Span& run = s.free[i];
      if (run.w < w) continue;
      at = {run.x, s.y};
      run.x += w;
      run.w -= w;
      // Erasing ends the use of run, which refers into this vector; the position was already
      // copied to at.
      if (run.w == 0) s.free.erase(s.free.begin() + static_cast<std::ptrdiff_t>(i));
      return true;
    }
    return false;
  };
  for (Shelf& s : page.shelves)
    if (s.h == classH && take(s)) return true;
  SDL_Point corner;
  // A new shelf claims its full width from the skyline at once. The take that follows cannot fail,
  // as w was checked against that width.
  if (!fromSkyline(page, shelfW, classH, corner)) return false;
  page.shelves.push_back({corner.x, corner.y, shelfW, classH, {{corner.x, shelfW}}});
  return take(page.shelves.back());
}

AtlasPlace TextureAtlas::add(SDL_Surface* picture, int maxPages, bool transient) {
  if (!picture || picture->w <= 0 || picture->h <= 0) return {};
  const int w = picture->w + 2 * kPad, h = picture->h + 2 * kPad;
  if (w > side_ || h > side_) return {};
  auto fits = [&](Page& p, SDL_Point& at) {
    return transient ? fromShelf(p, w, h, at) : fromSkyline(p, w, h, at);
  };
  SDL_Point at{};
  Page* page = nullptr;
  for (int i = 0; i < std::min(pages(), maxPages) && !page; ++i)
    if (fits(pages_[static_cast<std::size_t>(i)], at)) page = &pages_[static_cast<std::size_t>(i)];
  if (!page) {
    if (pages() >= maxPages || !newPage() || !fits(pages_.back(), at)) return {};
    page = &pages_.back();
  }
  SDL_Surface* pixels = framed(picture, kPad);
  const SDL_Rect where{at.x, at.y, w, h};
  const bool ok =
      pixels && SDL_UpdateTexture(page->texture, &where, pixels->pixels, pixels->pitch) == 0;
  SDL_FreeSurface(pixels);
  // The caller gets the picture's own rectangle, without the padding; release adds the padding
  // back to find the spot.
  const AtlasPlace placed{page->texture, {at.x + kPad, at.y + kPad, picture->w, picture->h}};
  if (!ok) {
    // A failed upload gives its shelf space back. A spot on the skyline cannot be returned.
    if (transient) release(placed);
    return {};
  }
  return placed;
}

void TextureAtlas::release(const AtlasPlace& place) {
  auto page = std::find_if(pages_.begin(), pages_.end(),
                           [&](const Page& p) { return p.texture == place.texture; });
  if (page == pages_.end()) return;
  const int x = place.rect.x - kPad, y = place.rect.y - kPad;
  auto shelf = std::find_if(page->shelves.begin(), page->shelves.end(),
                            [&](const Shelf& s) { return s.y == y && s.x <= x && x < s.x + s.w; });
  // Places taken from the skyline lie on no shelf, so releasing one changes nothing.
  if (shelf == page->shelves.end()) return;
  const Span freed{x, place.rect.w + 2 * kPad};
  auto& spans = shelf->free;
  // Free runs stay sorted by x, so just the two neighbours can touch the freed one. With (0,10)
  // and (30,20) free as x and width, freeing (10,20) first joins the right run into (10,40), then
  // the left into (0,50).
  auto next = std::lower_bound(spans.begin(), spans.end(), freed,
                               [](const Span& a, const Span& b) { return a.x < b.x; });
  next = spans.insert(next, freed);
  // Joined with its neighbours on either side where they touch.
  if (next + 1 != spans.end() && next->x + next->w == (next + 1)->x) {
    next->w += (next + 1)->w;
    spans.erase(next + 1);
  }
  if (next != spans.begin() && (next - 1)->x + (next - 1)->w == next->x) {
    (next - 1)->w += next->w;
    spans.erase(next);
  }
}

const AtlasPlace& TextureAtlas::white() {
  // Made on first use; if that fails, the place stays empty and the next call tries again.
  if (!white_) {
    constexpr int kSide = 4;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_ARGB8888);
    if (s) {
      SDL_FillRect(s, nullptr, 0xffffffffu);
      white_ = add(s);
      SDL_FreeSurface(s);
      // The middle of the block: nothing sampled near it is anything but white.
      if (white_) white_.rect = {white_.rect.x + 1, white_.rect.y + 1, kSide - 2, kSide - 2};
    }
  }
  return white_;
}

}  // namespace eng
