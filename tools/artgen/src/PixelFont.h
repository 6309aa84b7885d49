#pragma once
// A 5 x 7 bitmap font of capitals, digits and a few signs, drawn at any whole scale: the title
// logo, the marks and the preview's labels. Unknown characters draw as a blank.
#include <string_view>

#include "Canvas.h"

namespace art {

class PixelFont {
 public:
  static constexpr int kGlyphW = 5, kGlyphH = 7;

  /// Whether the glyph of `ch` has a pixel at (gx, gy) (0..4, 0..6).
  static bool pixel(char ch, int gx, int gy);
  /// Width of `text` at `scale` with `spacing` pixels (unscaled) between letters.
  static int width(std::string_view text, int scale = 1, int spacing = 1);
  /// Draws `text` with its top-left corner at (x, y).
  static void draw(Canvas& c, int x, int y, std::string_view text, Pal colour, int scale = 1,
                   int spacing = 1);
};

}  // namespace art
