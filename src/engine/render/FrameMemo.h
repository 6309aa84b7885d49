#pragma once
// What a sprite remembers of the frame it was last drawn with, so the texture cache need not
// look the frame's name up again every frame.
#include <cstdint>
#include <string>

namespace eng {

struct DrawFrame;

/// A frame looked up once and remembered by what draws it every frame: found again only when
/// the name asked for differs from the one remembered, or another cache is asked
/// (TextureCache::frame with a memo).
struct FrameMemo {
  std::uint64_t cache = 0;  // the serial of the cache that found it; 0: nothing found yet
  std::string ref;
  const DrawFrame* frame = nullptr;
};

}  // namespace eng
