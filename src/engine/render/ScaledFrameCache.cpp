/*
 * Hands out sheet frames already scaled, tinted and mirrored, built on demand and shared by equal
 * requests. A first request just enters its key in a map; one in a later frame builds the copy, if
 * the pixel budget has room. endFrame must run once per drawn frame, because it moves the frame
 * count that both building and expiry depend on. The cache owns the textures and surfaces, so a
 * returned handle holds until endFrame drops its entry or the cache is destroyed.
 */
#include "engine/render/ScaledFrameCache.h"

#include <algorithm>
#include <cstddef>
#include <functional>

namespace eng {

namespace {

void mirrorRows(SDL_Surface* s) {
  for (int y = 0; y < s->h; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) +
                                                 std::ptrdiff_t{y} * s->pitch);
    std::reverse(row, row + s->w);
  }
}

void mirrorColumns(SDL_Surface* s) {
  auto* p = static_cast<std::uint8_t*>(s->pixels);
  for (int top = 0, bottom = s->h - 1; top < bottom; ++top, --bottom)
    std::swap_ranges(p + std::ptrdiff_t{top} * s->pitch,
                     p + std::ptrdiff_t{top} * s->pitch + std::ptrdiff_t{s->w} * 4,
                     p + std::ptrdiff_t{bottom} * s->pitch);
}

/// Scales `src` of `pixels` into a new w×h surface with SDL's own nearest-neighbour scaling
/// and modulation, so the copy matches what drawing the original would show.
SDL_Surface* scaledTinted(SDL_Surface* pixels, const SDL_Rect& src, int w, int h,
                          ScaledFrameCache::Tint t) {
  SDL_Surface* copy = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!copy) return nullptr;
  Uint8 r, g, b, a;
  SDL_BlendMode mode;
  // The source surface belongs to the caller, so its modulation and blend mode are saved here and
  // put back whether or not the blit works.
  SDL_GetSurfaceColorMod(pixels, &r, &g, &b);
  SDL_GetSurfaceAlphaMod(pixels, &a);
  SDL_GetSurfaceBlendMode(pixels, &mode);
  SDL_SetSurfaceColorMod(pixels, t.r, t.g, t.b);
  SDL_SetSurfaceAlphaMod(pixels, t.a);
  // Without blending, the source's alpha is written into the copy instead of being mixed with the
  // clear new surface.
  SDL_SetSurfaceBlendMode(pixels, SDL_BLENDMODE_NONE);
  SDL_Rect from = src, to{0, 0, w, h};
  const int failed = SDL_BlitScaled(pixels, &from, copy, &to);
  SDL_SetSurfaceColorMod(pixels, r, g, b);
  SDL_SetSurfaceAlphaMod(pixels, a);
  SDL_SetSurfaceBlendMode(pixels, mode);
  if (failed == 0) return copy;
  SDL_FreeSurface(copy);
  return nullptr;
}

// Scans upward to the lowest row holding a pixel that is not fully opaque: if that is row 6 of 10,
// the result is 7 and rows 7 to 9 are solid.
int solidFrom(const SDL_Surface* s) {
  for (int y = s->h - 1; y >= 0; --y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(
        static_cast<const std::uint8_t*>(s->pixels) + std::ptrdiff_t{y} * s->pitch);
    for (int x = 0; x < s->w; ++x)
      if ((row[x] >> 24) != 0xff) return y + 1;
  }
  return 0;
}

}  // namespace

ScaledFrameCache::~ScaledFrameCache() {
  for (auto& [key, e] : entries_) release(e.copy);
}

void ScaledFrameCache::release(ScaledCopy& c) {
  if (c) heldPixels_ -= static_cast<long long>(c.w) * c.h;
  if (c.texture) SDL_DestroyTexture(c.texture);
  if (c.surface) SDL_FreeSurface(c.surface);
  c = {};
}

std::size_t ScaledFrameCache::KeyHash::operator()(const Key& k) const {
  std::size_t h = std::hash<const void*>{}(k.pixels);
  const int tint = k.tint.r | k.tint.g << 8 | k.tint.b << 16 | k.tint.a << 24;
  for (int v : {k.x, k.y, k.srcW, k.srcH, k.w, k.h, k.flip | k.tint.add << 4, tint})
    h = h * 1000003u ^ static_cast<std::size_t>(static_cast<unsigned>(v));
  return h;
}

ScaledCopy ScaledFrameCache::get(SDL_Surface* pixels, const SDL_Rect& src, int w, int h, int flip,
                                 Tint tint) {
  if (!pixels || w < 1 || h < 1 || static_cast<long long>(w) * h > kMaxPixels) return {};
  auto [it, fresh] =
      entries_.try_emplace(Key{pixels, src.x, src.y, src.w, src.h, w, h, flip, tint});
  Entry& e = it->second;
  if (fresh) e.firstAsked = frame_;
  e.lastUsed = frame_;
  const long long pixelCount = static_cast<long long>(w) * h;
  // Frames count here, not calls: first asked for in frame 5, a second call in frame 5 still gets
  // nothing and one in frame 6 builds the copy. If building fails or the budget is full, the entry
  // stays empty and the next request tries again.
  if (!e.copy && frame_ > e.firstAsked && heldPixels_ + pixelCount <= kBudgetPixels) {
    e.copy = make(pixels, src, w, h, flip, tint);
    if (e.copy) {
      ++made_;
      heldPixels_ += pixelCount;
    }
  }
  return e.copy;
}

void ScaledFrameCache::endFrame() {
  ++frame_;
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (frame_ - it->second.lastUsed > kKeepFrames) {
      release(it->second.copy);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

ScaledCopy ScaledFrameCache::make(SDL_Surface* pixels, const SDL_Rect& src, int w, int h, int flip,
                                  Tint tint) const {
  SDL_Surface* copy = scaledTinted(pixels, src, w, h, tint);
  if (!copy) return {};
  if (flip & SDL_FLIP_HORIZONTAL) mirrorRows(copy);
  if (flip & SDL_FLIP_VERTICAL) mirrorColumns(copy);
  const SDL_BlendMode mode = tint.add ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
  // Measured after mirroring, since a vertical flip moves the solid rows. An additive copy hides
  // nothing beneath it, so it reports its full height.
  const int solid = tint.add ? h : solidFrom(copy);
  if (!renderer_) {
    SDL_SetSurfaceBlendMode(copy, mode);
    return {nullptr, copy, solid, w, h};
  }
  SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, copy);
  SDL_FreeSurface(copy);
  if (t) SDL_SetTextureBlendMode(t, mode);
  return {t, nullptr, solid, w, h};
}

}  // namespace eng
