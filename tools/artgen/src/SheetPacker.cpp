/*
 * Draws the frames of a sheet in order, picks a picture width from their sizes, then places them
 * in rows from left to right. Positions are settled before any copying, because the picture's
 * height is known only after the last row.
 */
#include "SheetPacker.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace art {
namespace {

struct Drawn {
  std::string name;
  Canvas picture;
  Pivot pivot;
  int animationIndex;
  int animationWidth;  // all frames of the animation side by side, with gaps
};

std::vector<Drawn> drawAll(const Sheet& sheet) {
  std::vector<Drawn> out;
  int index = 0;
  for (const Animation& a : sheet.animations()) {
    for (int i = 0; i < a.frames; ++i) {
      Canvas c = a.draw(i);
      // Width estimates and animation runs use the declared size, so a recipe must return exactly
      // that.
      if (c.width() != a.w || c.height() != a.h)
        throw std::logic_error("sheet " + sheet.name() + ": frame " + a.name + "_" +
                               std::to_string(i) + " was drawn at the wrong size");
      out.push_back({a.name + "_" + std::to_string(i), std::move(c), a.pivot, index,
                     a.frames * (a.w + SheetPacker::kGap)});
    }
    ++index;
  }
  return out;
}

// Takes the square root of the area plus 15 percent, rounded up to a multiple of 16. Forty-two
// frames of 48 x 48 give 42 * 2500 * 1.15 = 120750, root 347.5, so 352.
int pictureWidth(const std::vector<Drawn>& frames) {
  long area = 0;
  int widest = 0, longestRun = 0;
  for (const Drawn& d : frames) {
    area += long(d.picture.width() + SheetPacker::kGap) * (d.picture.height() + SheetPacker::kGap);
    widest = std::max(widest, d.picture.width() + SheetPacker::kGap);
    longestRun = std::max(longestRun, d.animationWidth);
  }
  // Square-ish, but wide enough for the longest animation to sit on one row.
  int w = int(std::ceil(std::sqrt(double(area) * 1.15) / 16.0)) * 16;
  w = std::max(w, longestRun);
  return std::max(widest, std::min(w, SheetPacker::kMaxWidth));
}

}  // namespace

PackedSheet SheetPacker::pack(const Sheet& sheet) {
  std::vector<Drawn> drawn = drawAll(sheet);
  const int width = pictureWidth(drawn);
  PackedSheet out{sheet.name(), sheet.pixelsPerUnit(), {}, {}};
  int x = 0, y = 0, rowH = 0, lastAnim = -1;
  for (const Drawn& d : drawn) {
    const int w = d.picture.width() + kGap, h = d.picture.height() + kGap;
    // A new animation that does not fit in the rest of the row starts on a fresh row.
    const bool newAnim = d.animationIndex != lastAnim;
    // Without x > 0 a frame could leave an empty row behind. The min() lets an animation longer
    // than the picture start at the left edge and wrap frame by frame.
    if (x > 0 && (x + w > width || (newAnim && x + std::min(d.animationWidth, width) > width)))
      x = 0, y += rowH, rowH = 0;
    out.frames.push_back({d.name, x, y, d.picture.width(), d.picture.height(), d.pivot});
    x += w;
    rowH = std::max(rowH, h);
    lastAnim = d.animationIndex;
  }
  out.image = Canvas(width, y + rowH);
  for (size_t i = 0; i < drawn.size(); ++i)
    out.image.blit(drawn[i].picture, out.frames[i].x, out.frames[i].y);
  return out;
}

}  // namespace art
