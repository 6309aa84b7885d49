#include "engine/render/ModulatedBlend.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace eng {

namespace {

/// One pixel, in SDL's arithmetic: every channel multiplied by the tint, the colour then by
/// the tinted alpha, and the screen's pixel kept by what alpha leaves (all of it under a
/// clear pixel).
std::uint32_t blendPixel(std::uint32_t sp, std::uint32_t dp, Modulation m) {
  const std::uint32_t sa = (sp >> 24) * m.a / 255;
  const std::uint32_t sr = ((sp >> 16) & 0xff) * m.r / 255 * sa / 255;
  const std::uint32_t sg = ((sp >> 8) & 0xff) * m.g / 255 * sa / 255;
  const std::uint32_t sb = (sp & 0xff) * m.b / 255 * sa / 255;
  const std::uint32_t keep = 255 - sa;
  const std::uint32_t dr = sr + keep * ((dp >> 16) & 0xff) / 255;
  const std::uint32_t dg = sg + keep * ((dp >> 8) & 0xff) / 255;
  const std::uint32_t db = sb + keep * (dp & 0xff) / 255;
  const std::uint32_t da = sa + keep * (dp >> 24) / 255;
  return da << 24 | dr << 16 | dg << 8 | db;
}

#ifdef __SSE2__
/// x / 255, rounded down, in every 16-bit lane (exact for all 16-bit x).
__m128i div255(__m128i x) { return _mm_srli_epi16(_mm_mulhi_epu16(x, _mm_set1_epi16(-32639)), 7); }

/// Two pixels widened to 16 bits a channel (blue, green, red, alpha, twice) blended as
/// blendPixel does: `tint` the modulation in the same lanes.
__m128i blendTwo(__m128i s, __m128i d, __m128i tint) {
  const __m128i full = _mm_set1_epi16(255);
  s = div255(_mm_mullo_epi16(s, tint));
  const __m128i alpha =
      _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
  // The colour times alpha; alpha itself times 255, which leaves it as it is.
  const __m128i colourOnly = _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1);
  const __m128i by =
      _mm_or_si128(_mm_and_si128(alpha, colourOnly), _mm_andnot_si128(colourOnly, full));
  s = div255(_mm_mullo_epi16(s, by));
  return _mm_add_epi16(s, div255(_mm_mullo_epi16(d, _mm_sub_epi16(full, alpha))));
}
#endif

/// `n` pixels of `s` onto `d`.
void blendRow(const std::uint32_t* s, std::uint32_t* d, int n, Modulation m) {
  int i = 0;
#ifdef __SSE2__
  // Four pixels at a time; four clear ones leave the screen as it is, untouched.
  const __m128i tint = _mm_set_epi16(m.a, m.r, m.g, m.b, m.a, m.r, m.g, m.b);
  const __m128i alphas = _mm_set1_epi32(static_cast<int>(0xff000000u)), zero = _mm_setzero_si128();
  for (; i + 4 <= n; i += 4) {
    const __m128i sp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(sp, alphas), zero)) == 0xffff) continue;
    auto* at = reinterpret_cast<__m128i*>(d + i);
    const __m128i dp = _mm_loadu_si128(at);
    const __m128i low = blendTwo(_mm_unpacklo_epi8(sp, zero), _mm_unpacklo_epi8(dp, zero), tint);
    const __m128i high = blendTwo(_mm_unpackhi_epi8(sp, zero), _mm_unpackhi_epi8(dp, zero), tint);
    _mm_storeu_si128(at, _mm_packus_epi16(low, high));
  }
#endif
  for (; i < n; ++i)
    if (s[i] >> 24) d[i] = blendPixel(s[i], d[i], m);
}

/// `n` pixels of `d` under a white picture tinted `m`.
void fillRow(std::uint32_t* d, int n, Modulation m) {
  int i = 0;
#ifdef __SSE2__
  // What the tinted white adds, and what it keeps of the screen, worked out once.
  const __m128i tint = _mm_set_epi16(m.a, m.r, m.g, m.b, m.a, m.r, m.g, m.b);
  const __m128i zero = _mm_setzero_si128();
  const __m128i ink = blendTwo(_mm_set1_epi16(255), zero, tint);
  const __m128i keep = _mm_set1_epi16(static_cast<short>(255 - m.a));
  for (; i + 4 <= n; i += 4) {
    auto* at = reinterpret_cast<__m128i*>(d + i);
    const __m128i dp = _mm_loadu_si128(at);
    const __m128i low =
        _mm_add_epi16(ink, div255(_mm_mullo_epi16(_mm_unpacklo_epi8(dp, zero), keep)));
    const __m128i high =
        _mm_add_epi16(ink, div255(_mm_mullo_epi16(_mm_unpackhi_epi8(dp, zero), keep)));
    _mm_storeu_si128(at, _mm_packus_epi16(low, high));
  }
#endif
  for (; i < n; ++i) d[i] = blendPixel(0xffffffffu, d[i], m);
}

}  // namespace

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
  for (int row = 0; row < src.h; ++row) {
    const auto* s = reinterpret_cast<const std::uint32_t*>(
                        static_cast<const std::uint8_t*>(from->pixels) +
                        static_cast<std::ptrdiff_t>(src.y + row) * from->pitch) +
                    src.x;
    auto* d = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(to->pixels) +
                                               static_cast<std::ptrdiff_t>(y + row) * to->pitch) +
              x;
    blendRow(s, d, src.w, m);
  }
}

void blendFill(SDL_Surface* to, SDL_Rect r, Modulation colour) {
  const int x0 = std::max(r.x, 0), y0 = std::max(r.y, 0);
  const int x1 = std::min(r.x + r.w, to->w), y1 = std::min(r.y + r.h, to->h);
  if (x1 <= x0 || y1 <= y0) return;
  for (int y = y0; y < y1; ++y)
    fillRow(reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(to->pixels) +
                                             static_cast<std::ptrdiff_t>(y) * to->pitch) +
                x0,
            x1 - x0, colour);
}

}  // namespace eng
