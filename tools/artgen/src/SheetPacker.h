#pragma once
// Draws every frame of a sheet and lays them out on one picture: rows from the top, each
// animation kept on one row where it fits, a gap between frames so filtering never bleeds.
#include <string>
#include <vector>

#include "Sheet.h"

namespace art {

struct PlacedFrame {
  std::string name;
  int x = 0, y = 0, w = 0, h = 0;  // in the picture, y from the top
  Pivot pivot;
};

struct PackedSheet {
  std::string name;
  int pixelsPerUnit = 32;
  Canvas image;
  std::vector<PlacedFrame> frames;
};

class SheetPacker {
 public:
  /// Pixels left empty between frames and around the picture's frames.
  static constexpr int kGap = 2;
  /// Widest picture made unless one frame is wider.
  static constexpr int kMaxWidth = 2048;

  static PackedSheet pack(const Sheet& sheet);
};

}  // namespace art
