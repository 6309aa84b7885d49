/*
 * Builds one large picture from packed sheets in three steps: make a tile for the palette and for
 * each sheet, place the tiles in rows from left to right, then paste them onto a ground just high
 * enough. The palette tile goes in first and so takes the top left corner.
 */
#include "ContactSheet.h"

#include <algorithm>

#include "PixelFont.h"

namespace art {
namespace {

constexpr Rgba kGround{0x6e, 0x6e, 0x78, 255};
constexpr Rgba kBackdrop{0x60, 0x60, 0x6a, 255};
constexpr int kMargin = 16;
constexpr int kLabelH = 7 * 2 + 6;

struct Tile {
  Image picture;
  int x = 0, y = 0;
};

Image label(const std::string& text) {
  Canvas c(PixelFont::width(text, 2) + 2, PixelFont::kGlyphH * 2 + 2);
  PixelFont::draw(c, 1, 1, text, Pal::White, 2);
  c.outline(Pal::Outline, true);
  return Image::fromCanvas(c);
}

Image swatches() {
  Canvas c(kPaletteSize * 20, 20);
  // Starts at 1, so entry 0 gets no swatch; entry 3 starts at x = 42.
  for (int i = 1; i < kPaletteSize; ++i) c.rect((i - 1) * 20 + 2, 2, 16, 16, static_cast<Pal>(i));
  return Image::fromCanvas(c);
}

Image tileOf(const PackedSheet& s, int zoom) {
  const Canvas big = s.image.scaled(zoom);
  const Image lab = label(s.name);
  Image t(std::max(big.width(), lab.width()), big.height() + kLabelH, {0, 0, 0, 0});
  t.over(lab, 0, 0);
  t.over(Image(big.width(), big.height(), kBackdrop), 0, kLabelH);
  t.over(Image::fromCanvas(big), 0, kLabelH);
  return t;
}

}  // namespace

Image ContactSheet::make(const std::vector<PackedSheet>& sheets, int zoom, int maxWidth) {
  std::vector<Tile> tiles;
  tiles.push_back({swatches()});
  for (const PackedSheet& s : sheets) tiles.push_back({tileOf(s, zoom)});
  int width = maxWidth;
  // A tile wider than maxWidth widens the whole picture, so no tile is cut off.
  for (const Tile& t : tiles) width = std::max(width, t.picture.width() + 2 * kMargin);
  int x = kMargin, y = kMargin, rowH = 0;
  for (Tile& t : tiles) {
    // The first tile of a row is never wrapped, which would leave an empty row.
    if (x > kMargin && x + t.picture.width() + kMargin > width)
      x = kMargin, y += rowH + kMargin, rowH = 0;
    t.x = x, t.y = y;
    x += t.picture.width() + kMargin;
    rowH = std::max(rowH, t.picture.height());
  }
  Image out(width, y + rowH + kMargin, kGround);
  for (const Tile& t : tiles) out.over(t.picture, t.x, t.y);
  return out;
}

}  // namespace art
