/*
 * Draws one 32-bit picture over another, weighting each pixel by its own alpha. blitAlpha clips
 * the rectangle once and hands each remaining row to blitRow, which takes four pixels at a time
 * where SSE2 is there and finishes singly. Both routes use the same arithmetic, so a pixel's
 * result does not depend on its place in the row. blitAlpha checks neither pointers nor formats;
 * canBlitAlpha tells whether a pair of surfaces fits.
 */
#include "engine/render/AlphaBlit.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace eng {

namespace {

/// A see-through pixel over the screen's: red and blue mixed side by side in one word, green
/// in another, each moved by alpha/256 of the way from the screen's value to the picture's.
std::uint32_t mix(std::uint32_t s, std::uint32_t d) {
  const std::uint32_t a = s >> 24;
  std::uint32_t rb = d & 0xff00ff;
  // The difference may wrap below zero; the mask drops the excess. Screen 200, picture 100, alpha
  // 128: 200 - 50 = 150.
  rb = (rb + (((s & 0xff00ff) - rb) * a >> 8)) & 0xff00ff;
  std::uint32_t g = d & 0xff00;
  g = (g + (((s & 0xff00) - g) * a >> 8)) & 0xff00;
  return rb | g | 0xff000000u;
}

std::uint32_t blitPixel(std::uint32_t s, std::uint32_t d) {
  const std::uint32_t a = s >> 24;
  // Opaque pixels need their own case: mix() at alpha 255 would turn 255 over 0 into 254.
  return a == 0 ? d : a == 255 ? s : mix(s, d);
}

#ifdef __SSE2__
/// x × y in every 32-bit lane, the low 32 bits kept.
__m128i times(__m128i x, __m128i y) {
  // SSE2 multiplies only lanes 0 and 2, so lanes 1 and 3 are shifted down for a second product and
  // the low halves interleaved again.
  const __m128i even = _mm_mul_epu32(x, y);
  const __m128i odd = _mm_mul_epu32(_mm_srli_epi64(x, 32), _mm_srli_epi64(y, 32));
  return _mm_unpacklo_epi32(_mm_shuffle_epi32(even, _MM_SHUFFLE(0, 0, 2, 0)),
                            _mm_shuffle_epi32(odd, _MM_SHUFFLE(0, 0, 2, 0)));
}

/// mix() in every lane.
__m128i mixFour(__m128i s, __m128i d) {
  const __m128i a = _mm_srli_epi32(s, 24);
  const __m128i rbMask = _mm_set1_epi32(0xff00ff), gMask = _mm_set1_epi32(0xff00);
  const __m128i rbd = _mm_and_si128(d, rbMask), gd = _mm_and_si128(d, gMask);
  const __m128i rbs = _mm_and_si128(s, rbMask), gs = _mm_and_si128(s, gMask);
  const __m128i rb = _mm_and_si128(
      _mm_add_epi32(rbd, _mm_srli_epi32(times(_mm_sub_epi32(rbs, rbd), a), 8)), rbMask);
  const __m128i g =
      _mm_and_si128(_mm_add_epi32(gd, _mm_srli_epi32(times(_mm_sub_epi32(gs, gd), a), 8)), gMask);
  return _mm_or_si128(_mm_or_si128(rb, g), _mm_set1_epi32(static_cast<int>(0xff000000u)));
}
#endif

/// `n` pixels of `s` onto `d`.
void blitRow(const std::uint32_t* s, std::uint32_t* d, int n) {
  int i = 0;
#ifdef __SSE2__
  // Four clear pixels leave the screen untouched, four opaque ones are copied.
  const __m128i alphas = _mm_set1_epi32(static_cast<int>(0xff000000u)), zero = _mm_setzero_si128();
  for (; i + 4 <= n; i += 4) {
    const __m128i sp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
    const __m128i a = _mm_and_si128(sp, alphas);
    const __m128i clear = _mm_cmpeq_epi32(a, zero), opaque = _mm_cmpeq_epi32(a, alphas);
    // One bit per byte, so 0xffff means all four pixels agree.
    const int clearBits = _mm_movemask_epi8(clear), opaqueBits = _mm_movemask_epi8(opaque);
    auto* at = reinterpret_cast<__m128i*>(d + i);
    if (clearBits == 0xffff) continue;
    if (opaqueBits == 0xffff) {
      _mm_storeu_si128(at, sp);
      continue;
    }
    const __m128i dp = _mm_loadu_si128(at);
    const __m128i mixed = mixFour(sp, dp);
    const __m128i kept = _mm_and_si128(clear, dp), copied = _mm_and_si128(opaque, sp);
    // Clear and opaque lanes exclude each other; mixed values fill only the lanes that are
    // neither.
    const __m128i rest = _mm_andnot_si128(_mm_or_si128(clear, opaque), mixed);
    _mm_storeu_si128(at, _mm_or_si128(_mm_or_si128(kept, copied), rest));
  }
#endif
  // For n = 10 with SSE2, this handles pixels 8 and 9.
  for (; i < n; ++i) d[i] = blitPixel(s[i], d[i]);
}

}  // namespace

bool canBlitAlpha(const SDL_Surface* from, const SDL_Surface* to) {
  return from && to && from->format->format == SDL_PIXELFORMAT_ARGB8888 &&
         to->format->format == SDL_PIXELFORMAT_ARGB8888;
}

void blitAlpha(const SDL_Surface* from, SDL_Surface* to, int x, int y, int rowsBelow) {
  // A picture 100 wide at x = -30 on a wide enough target gives x0 = 0 and x1 = 70, read from its
  // column 30. Rows from rowsBelow down stay untouched.
  const int x0 = std::max(x, 0), y0 = std::max(y, 0);
  const int x1 = std::min(x + from->w, to->w);
  const int y1 = std::min({y + from->h, to->h, rowsBelow});
  if (x1 <= x0 || y1 <= y0) return;
  for (int row = y0; row < y1; ++row)
    blitRow(
        reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(from->pixels) +
                                               static_cast<std::ptrdiff_t>(row - y) * from->pitch) +
            (x0 - x),
        reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(to->pixels) +
                                         static_cast<std::ptrdiff_t>(row) * to->pitch) +
            x0,
        x1 - x0);
}

}  // namespace eng
