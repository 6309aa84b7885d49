#pragma once
// A plain RGBA picture, what is written to disk: palette pictures turn into it at the end.
#include <cstdint>
#include <string>
#include <vector>

#include "Canvas.h"

namespace art {

struct Rgba {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;
};

static_assert(sizeof(Rgba) == 4, "pixels are copied to PNG rows as they are");

class Image {
 public:
  Image() = default;
  Image(int w, int h, Rgba fill = {});
  /// The palette picture in true colour; transparent pixels are (0, 0, 0, 0).
  static Image fromCanvas(const Canvas& c);

  int width() const { return w_; }
  int height() const { return h_; }
  Rgba at(int x, int y) const { return px_[size_t(y) * w_ + x]; }
  void put(int x, int y, Rgba c);
  /// `c` over this picture at (dx, dy), alpha-blended.
  void over(const Image& c, int dx, int dy);
  /// Writes a PNG; throws std::runtime_error naming the file when it cannot.
  void savePng(const std::string& path) const;

 private:
  int w_ = 0, h_ = 0;
  std::vector<Rgba> px_;
};

}  // namespace art
