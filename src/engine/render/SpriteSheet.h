#pragma once
// A sprite sheet (asset): one picture cut into named frames.
#include <string>
#include <string_view>
#include <vector>

namespace eng {

struct SpriteFrame {
  std::string name;
  /// Pixel rectangle in the sheet's picture.
  int x = 0, y = 0, w = 0, h = 0;
  /// Point of the frame placed at the object's position, 0..1 from the lower-left.
  float pivotX = 0.5f, pivotY = 0.5f;
};

struct SpriteSheet {
  std::string name;
  /// Picture file, relative to an assets folder (may be made by the build).
  std::string image;
  /// Pixels of the picture per world unit.
  float pixelsPerUnit = 32.0f;
  std::vector<SpriteFrame> frames;

  const SpriteFrame* frame(std::string_view n) const {
    for (const auto& f : frames)
      if (f.name == n) return &f;
    return nullptr;
  }
};

}  // namespace eng
