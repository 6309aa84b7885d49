#pragma once
// Comparing two software screens of one size (32-bit pixels) row by row.
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace test {

/// How many rows of `a` differ from the same rows of `b` in any byte.
inline int rowsThatDiffer(const SDL_Surface* a, const SDL_Surface* b) {
  int differ = 0;
  for (int y = 0; y < a->h; ++y)
    differ += std::memcmp(static_cast<const std::uint8_t*>(a->pixels) + y * a->pitch,
                          static_cast<const std::uint8_t*>(b->pixels) + y * b->pitch,
                          static_cast<std::size_t>(a->w) * 4) != 0;
  return differ;
}

}  // namespace test
