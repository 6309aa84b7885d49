#include "engine/render/ModulatedBlend.h"

#include <algorithm>
#include <cstddef>

namespace eng {

bool canBlendModulated(const SDL_Surface* from, const SDL_Surface* to, Modulation m) {
  return from && to && from->format->format == SDL_PIXELFORMAT_ARGB8888 &&
         to->format->format == SDL_PIXELFORMAT_ARGB8888 && ((m.r & m.g & m.b) != 255 || m.a != 255);
}

void blendModulated(const SDL_Surface* from, SDL_Rect src, SDL_Surface* to, int x, int y,
                    Modulation m) {
  // Clipped to both pictures, as SDL clips a blit.
  if (src.x < 0) x -= src.x, src.w += src.x, src.x = 0;
  if (src.y < 0) y -= src.y, src.h += src.y, src.y = 0;
  src.w = std::min(src.w, from->w - src.x);
  src.h = std::min(src.h, from->h - src.y);
  if (x < 0) src.x -= x, src.w += x, x = 0;
  if (y < 0) src.y -= y, src.h += y, y = 0;
  src.w = std::min(src.w, to->w - x);
  src.h = std::min(src.h, to->h - y);
  if (src.w <= 0 || src.h <= 0) return;
  const std::uint32_t mr = m.r, mg = m.g, mb = m.b, ma = m.a;
  for (int row = 0; row < src.h; ++row) {
    const auto* s = reinterpret_cast<const std::uint32_t*>(
                        static_cast<const std::uint8_t*>(from->pixels) +
                        static_cast<std::ptrdiff_t>(src.y + row) * from->pitch) +
                    src.x;
    auto* d = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(to->pixels) +
                                               static_cast<std::ptrdiff_t>(y + row) * to->pitch) +
              x;
    for (int i = 0; i < src.w; ++i) {
      const std::uint32_t sp = s[i];
      std::uint32_t sa = sp >> 24;
      if (sa == 0) continue;  // blends to the pixel that is there
      std::uint32_t sr = (sp >> 16) & 0xff, sg = (sp >> 8) & 0xff, sb = sp & 0xff;
      sr = sr * mr / 255;
      sg = sg * mg / 255;
      sb = sb * mb / 255;
      sa = sa * ma / 255;
      if (sa < 255) {
        sr = sr * sa / 255;
        sg = sg * sa / 255;
        sb = sb * sa / 255;
      }
      const std::uint32_t dp = d[i];
      const std::uint32_t keep = 255 - sa;
      const std::uint32_t dr = sr + keep * ((dp >> 16) & 0xff) / 255;
      const std::uint32_t dg = sg + keep * ((dp >> 8) & 0xff) / 255;
      const std::uint32_t db = sb + keep * (dp & 0xff) / 255;
      const std::uint32_t da = sa + keep * (dp >> 24) / 255;
      d[i] = da << 24 | dr << 16 | dg << 8 | db;
    }
  }
}

}  // namespace eng
