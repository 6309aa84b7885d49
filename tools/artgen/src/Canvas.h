#pragma once
// A small picture of palette entries with the drawing kit every sprite recipe uses: pixels,
// rectangles, ellipses, polygons, thick strokes, the outline and shading passes, mirroring,
// rotation and layering. Coordinates are pixels, y down, pixel centres at +0.5; angles are
// degrees, counter-clockwise as seen on screen, 0 pointing right.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <vector>

#include "Palette.h"

namespace art {

struct Vec {
  float x = 0, y = 0;
};
inline Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.y + b.y}; }
inline Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y}; }
inline Vec operator*(Vec a, float k) { return {a.x * k, a.y * k}; }
/// The point `len` away from `from` in direction `deg` (0 right, 90 up on screen).
Vec polar(Vec from, float len, float deg);

/// One pixel: a palette entry and its opacity (0 transparent, 255 opaque).
struct Px {
  Pal c = Pal::None;
  std::uint8_t a = 0;
};

/// Smallest rectangle holding every visible pixel; empty when w or h is 0.
struct Box {
  int x = 0, y = 0, w = 0, h = 0;
};

class Canvas {
 public:
  Canvas() = default;
  Canvas(int w, int h);

  int width() const { return w_; }
  int height() const { return h_; }
  bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < w_ && y < h_; }
  /// The pixel at (x, y); transparent outside the picture.
  Px at(int x, int y) const;
  bool filled(int x, int y) const { return at(x, y).a > 0; }
  void put(int x, int y, Pal c) {
    put(x, y, Px{c, c == Pal::None ? std::uint8_t(0) : std::uint8_t(255)});
  }
  void put(int x, int y, Px p);

  // Shapes, opaque in one colour.
  void rect(int x, int y, int w, int h, Pal c);
  /// A rectangle with corners rounded to radius r (panels, bars, buttons).
  void roundRect(int x, int y, int w, int h, int r, Pal c);
  void ellipse(float cx, float cy, float rx, float ry, Pal c);
  void disc(float cx, float cy, float r, Pal c) { ellipse(cx, cy, r, r, c); }
  /// The band between radius r0 and r1 (r0 < r1).
  void ring(float cx, float cy, float r0, float r1, Pal c);
  /// The part of a ring between angles a0 and a1 (degrees, a0 < a1).
  void arc(float cx, float cy, float r0, float r1, float a0, float a1, Pal c);
  /// A filled polygon (any winding, even-odd rule).
  void polygon(std::initializer_list<Vec> pts, Pal c);
  void polygon(const std::vector<Vec>& pts, Pal c);
  /// A 1-pixel line between pixel centres.
  void line(int x0, int y0, int x1, int y1, Pal c);
  /// A stroke of width w with round ends: limbs, sticks, blades.
  void stroke(Vec a, Vec b, float w, Pal c);
  /// A stroke whose width goes from wa at a to wb at b.
  void taper(Vec a, Vec b, float wa, float wb, Pal c);
  /// A small four-pointed sparkle of arm length r.
  void sparkle(int x, int y, int r, Pal c);
  /// Fills [x, x+w) x [y, y+h) with `b` over `a` in an ordered-dither share t (0 all a, 1 all b).
  void dither(int x, int y, int w, int h, Pal a, Pal b, float t);

  // Passes over what is drawn.
  /// A 1-pixel outline outside every visible pixel (with corners: 8-neighbour, thicker look).
  void outline(Pal c = Pal::Outline, bool corners = false);
  /// Light on the top-left rim and shadow `depth` pixels deep on the bottom-right rim of every
  /// pixel of r.mid: the shape reads as lit from the top left.
  void shade(Ramp r, int depth = 1);
  /// Removes the outer outline: pixels of `c` that touch the transparent outside.
  void stripOutline(Pal c = Pal::Outline);
  void recolour(Pal from, Pal to);
  void map(const std::function<Pal(Pal)>& f);
  /// Multiplies the opacity of every pixel by a (0..1).
  void fade(float a);
  /// Keeps every visible pixel but one of each `n` in a checker pattern: a see-through look.
  void thin(int n, int phase = 0);
  void mirrorX();
  /// Draws `src` with its top-left corner at (dx, dy), `src` on top.
  void blit(const Canvas& src, int dx, int dy);
  /// Draws `draw` into a fresh layer of the same size, outlines it and puts it on top: each
  /// part of a figure keeps its own outline where it overlaps the parts behind it.
  void layer(const std::function<void(Canvas&)>& draw, Pal outlineColour = Pal::Outline);

  /// Turned by `deg` about (cx, cy), same size, nearest pixel.
  Canvas rotated(float deg, float cx, float cy) const;
  /// The w x h part with its top-left corner at (x, y); transparent beyond the picture.
  Canvas cropped(int x, int y, int w, int h) const;
  /// Every pixel as a k x k block.
  Canvas scaled(int k) const;
  /// Moved so its visible pixels sit on row `groundRow` and centre on column `centreX`.
  Canvas settled(int groundRow, int centreX) const;
  Box bounds() const;

 private:
  int w_ = 0, h_ = 0;
  std::vector<Px> px_;
};

/// A deterministic hash of a pixel position and a seed, for textures (bark, stone, grass).
std::uint32_t noise(int x, int y, int seed);
/// The same as a share 0..1.
float noise01(int x, int y, int seed);

}  // namespace art
