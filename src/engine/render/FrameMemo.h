#pragma once
// What a sprite remembers of the frame it was last drawn with, so the texture cache need not
// look the frame's name up again every frame.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace eng {

struct DrawFrame;

/// A frame looked up once and remembered by what draws it every frame: found again only when
/// the name asked for differs from the one remembered, or another cache is asked
/// (TextureCache::frame with a memo).
struct FrameMemo {
  /// The longest name remembered; a longer one is looked up every time.
  static constexpr std::size_t kLongest = 46;

  bool holds(std::uint64_t cacheSerial, std::string_view name) const {
    return cache == cacheSerial && name.size() == size &&
           std::memcmp(name.data(), ref, name.size()) == 0;
  }

  std::uint64_t cache = 0;  // the serial of the cache that found it; 0: nothing found yet
  const DrawFrame* frame = nullptr;
  // The name kept in place, beside the rest: no second string to fetch to compare with.
  std::uint8_t size = 0;
  char ref[kLongest] = {};
};

}  // namespace eng
