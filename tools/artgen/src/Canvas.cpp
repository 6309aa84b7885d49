/*
 * Paints palette-coloured pixel art in memory. Shapes test pixel centres, hence the many 0.5
 * offsets, and write through put(), which drops whatever falls outside. Passes that look at
 * neighbours, such as outline and shade, read the old pixels and write to a copy, so a change
 * never feeds the next decision. layer() ties these together: a part is drawn on a blank canvas,
 * outlined, then blitted over the picture.
 */
#include "Canvas.h"

#include <algorithm>
#include <cmath>

namespace art {
namespace {

constexpr float kPi = 3.14159265358979f;

float rad(float deg) { return deg * kPi / 180.0f; }

// Distance from p to the segment ab, and where along it (0..1) the nearest point lies.
float segmentDistance(Vec p, Vec a, Vec b, float* along) {
  const Vec ab = b - a, ap = p - a;
  const float len2 = ab.x * ab.x + ab.y * ab.y;
  // A segment of no length keeps t at 0, which measures the distance to `a`.
  float t = len2 > 0 ? (ap.x * ab.x + ap.y * ab.y) / len2 : 0.0f;
  t = std::clamp(t, 0.0f, 1.0f);
  if (along) *along = t;
  const Vec d = p - (a + ab * t);
  return std::sqrt(d.x * d.x + d.y * d.y);
}

// Angle of (dx, dy) in screen degrees (y down, so up is 90), in [0, 360).
float screenAngle(float dx, float dy) {
  float a = std::atan2(-dy, dx) * 180.0f / kPi;
  return a < 0 ? a + 360.0f : a;
}

constexpr int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

}  // namespace

// Screen y grows downwards, so the sine is subtracted: length 10 at 90 degrees ends 10 rows
// higher.
Vec polar(Vec from, float len, float deg) {
  return {from.x + std::cos(rad(deg)) * len, from.y - std::sin(rad(deg)) * len};
}

Canvas::Canvas(int w, int h) : w_(std::max(w, 0)), h_(std::max(h, 0)), px_(size_t(w_) * h_) {}

// Reads beyond the edge give a blank pixel, so rotated() can sample anywhere.
Px Canvas::at(int x, int y) const { return inside(x, y) ? px_[size_t(y) * w_ + x] : Px{}; }

void Canvas::put(int x, int y, Px p) {
  if (inside(x, y)) px_[size_t(y) * w_ + x] = p;
}

void Canvas::rect(int x, int y, int w, int h, Pal c) {
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i) put(i, j, c);
}

void Canvas::roundRect(int x, int y, int w, int h, int r, Pal c) {
  // Keeps opposite corners from overlapping and turns a negative radius into square corners.
  r = std::max(0, std::min(r, std::min(w, h) / 2));
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i) {
      // Distance into the corner square, measured from the corner circle's centre.
      const float dx = float(std::max({x + r - i - 1, i - (x + w - r), 0})) + 0.5f;
      const float dy = float(std::max({y + r - j - 1, j - (y + h - r), 0})) + 0.5f;
      const bool corner = (i < x + r || i >= x + w - r) && (j < y + r || j >= y + h - r);
      // With r = 3 the outermost corner pixel scores 2.5² + 2.5² = 12.5, above 9, and is left out;
      // its neighbour scores 8.5 and stays.
      if (!corner || dx * dx + dy * dy <= float(r * r)) put(i, j, c);
    }
}

void Canvas::ellipse(float cx, float cy, float rx, float ry, Pal c) {
  if (rx <= 0 || ry <= 0) return;
  for (int y = int(std::floor(cy - ry)); y <= int(std::ceil(cy + ry)); ++y)
    for (int x = int(std::floor(cx - rx)); x <= int(std::ceil(cx + rx)); ++x) {
      const float dx = (x + 0.5f - cx) / rx, dy = (y + 0.5f - cy) / ry;
      if (dx * dx + dy * dy <= 1.0f) put(x, y, c);
    }
}

void Canvas::ring(float cx, float cy, float r0, float r1, Pal c) { arc(cx, cy, r0, r1, 0, 360, c); }

void Canvas::arc(float cx, float cy, float r0, float r1, float a0, float a1, Pal c) {
  for (int y = int(std::floor(cy - r1)); y <= int(std::ceil(cy + r1)); ++y)
    for (int x = int(std::floor(cx - r1)); x <= int(std::ceil(cx + r1)); ++x) {
      const float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
      const float d = std::sqrt(dx * dx + dy * dy);
      if (d < r0 || d > r1) continue;
      float a = screenAngle(dx, dy);
      // Accept the angle in any turn, so spans such as -40..40 work.
      bool in = false;
      // For a span of -40..40, a pixel at 350 degrees matches on the first turn, as -10.
      for (float turn = -360; turn <= 360 && !in; turn += 360)
        in = a + turn >= a0 && a + turn <= a1;
      if (in) put(x, y, c);
    }
}

void Canvas::polygon(std::initializer_list<Vec> pts, Pal c) { polygon(std::vector<Vec>(pts), c); }

// Even-odd scan fill: each row's centre line is cut by the edges, and the stretches between pairs
// of crossings are filled. The last point joins back to the first.
void Canvas::polygon(const std::vector<Vec>& pts, Pal c) {
  if (pts.size() < 3) return;
  float top = pts[0].y, bottom = pts[0].y;
  for (const Vec& p : pts) top = std::min(top, p.y), bottom = std::max(bottom, p.y);
  std::vector<float> xs;
  for (int y = int(std::floor(top)); y <= int(std::ceil(bottom)); ++y) {
    const float sy = y + 0.5f;
    xs.clear();
    for (size_t i = 0; i < pts.size(); ++i) {
      const Vec a = pts[i], b = pts[(i + 1) % pts.size()];
      // Using <= on both ends counts a corner shared by two edges once when the outline passes
      // through it, and skips level edges, which would divide by zero.
      if ((a.y <= sy) != (b.y <= sy)) xs.push_back(a.x + (sy - a.y) / (b.y - a.y) * (b.x - a.x));
    }
    std::sort(xs.begin(), xs.end());
    // Crossings at 2.3 and 5.6 fill pixels 2 to 5, those whose centres lie between.
    for (size_t i = 0; i + 1 < xs.size(); i += 2)
      for (int x = int(std::ceil(xs[i] - 0.5f)); x + 0.5f <= xs[i + 1]; ++x) put(x, y, c);
  }
}

void Canvas::line(int x0, int y0, int x1, int y1, Pal c) {
  const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
  const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
  // Bresenham's line in whole numbers, both ends included. `dy` is kept negative so one error term
  // serves both axes; e2 is taken before either step, so a diagonal move can do both.
  int err = dx + dy;
  for (;;) {
    put(x0, y0, c);
    if (x0 == x1 && y0 == y1) return;
    const int e2 = 2 * err;
    if (e2 >= dy) err += dy, x0 += sx;
    if (e2 <= dx) err += dx, y0 += sy;
  }
}

void Canvas::stroke(Vec a, Vec b, float w, Pal c) { taper(a, b, w, w, c); }

void Canvas::taper(Vec a, Vec b, float wa, float wb, Pal c) {
  // Half the wider end plus a pixel of margin bounds the search.
  const float r = std::max(wa, wb) / 2 + 1;
  const int x0 = int(std::floor(std::min(a.x, b.x) - r)),
            x1 = int(std::ceil(std::max(a.x, b.x) + r));
  const int y0 = int(std::floor(std::min(a.y, b.y) - r)),
            y1 = int(std::ceil(std::max(a.y, b.y) + r));
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      float t = 0;
      const float d = segmentDistance({x + 0.5f, y + 0.5f}, a, b, &t);
      // The width runs from `wa` to `wb` along the segment: 4 to 2 gives 3 halfway, so a radius of
      // 1.5. Ends come out round because the nearest point is clamped to the segment.
      if (d <= (wa + (wb - wa) * t) / 2) put(x, y, c);
    }
}

void Canvas::sparkle(int x, int y, int r, Pal c) {
  for (int i = -r; i <= r; ++i) put(x + i, y, c), put(x, y + i, c);
}

void Canvas::dither(int x, int y, int w, int h, Pal a, Pal b, float t) {
  // The level runs from 0 to 16 against thresholds 0 to 15: t = 0.5 gives 8, half the pixels in
  // `b`, while 0 and 1 give a single colour. Thresholds follow canvas coordinates, so adjoining
  // areas share one pattern.
  const int level = int(std::lround(std::clamp(t, 0.0f, 1.0f) * 16));
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i) put(i, j, kBayer[j & 3][i & 3] < level ? b : a);
}

void Canvas::outline(Pal c, bool corners) {
  std::vector<Px> out = px_;
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x) {
      if (filled(x, y)) continue;
      // Tests the old pixels, so the outline stays one pixel thick. `corners` also fills pixels
      // that touch the shape only diagonally.
      bool edge = filled(x - 1, y) || filled(x + 1, y) || filled(x, y - 1) || filled(x, y + 1);
      if (corners && !edge)
        edge = filled(x - 1, y - 1) || filled(x + 1, y - 1) || filled(x - 1, y + 1) ||
               filled(x + 1, y + 1);
      if (edge) out[size_t(y) * w_ + x] = Px{c, 255};
    }
  px_ = std::move(out);
}

void Canvas::shade(Ramp r, int depth) {
  std::vector<Px> out = px_;
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x) {
      // Only the ramp's middle tone is changed, so materials on one layer can be shaded in turn,
      // each with its own ramp.
      if (at(x, y).c != r.mid || !filled(x, y)) continue;
      Pal c = r.mid;
      // Light falls from the upper left, and a lit edge wins over a dark one. On the far side
      // `depth` sets the thickness: 2 darkens the last two rows above an empty one.
      if (!filled(x - 1, y - 1))
        c = r.light;
      else
        for (int d = 1; d <= depth; ++d)
          if (!filled(x + d, y + d) || !filled(x, y + d)) {
            c = r.dark;
            break;
          }
      out[size_t(y) * w_ + x].c = c;
    }
  px_ = std::move(out);
}

// Peels one pixel at most from each edge, since neighbours are tested on the old picture.
void Canvas::stripOutline(Pal c) {
  std::vector<Px> out = px_;
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x)
      if (filled(x, y) && at(x, y).c == c &&
          (!filled(x - 1, y) || !filled(x + 1, y) || !filled(x, y - 1) || !filled(x, y + 1)))
        out[size_t(y) * w_ + x] = Px{};
  px_ = std::move(out);
}

void Canvas::recolour(Pal from, Pal to) {
  for (Px& p : px_)
    if (p.a > 0 && p.c == from) p.c = to;
}

void Canvas::map(const std::function<Pal(Pal)>& f) {
  for (Px& p : px_)
    if (p.a > 0) p.c = f(p.c);
}

void Canvas::fade(float a) {
  // Scales the alpha already there, so two fades by 0.5 leave about a quarter.
  for (Px& p : px_) p.a = std::uint8_t(std::lround(p.a * std::clamp(a, 0.0f, 1.0f)));
}

void Canvas::thin(int n, int phase) {
  if (n <= 1) return;
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x)
      if ((x + y * 2 + phase) % n != 0) px_[size_t(y) * w_ + x] = Px{};
}

void Canvas::mirrorX() {
  for (int y = 0; y < h_; ++y)
    std::reverse(px_.begin() + size_t(y) * w_, px_.begin() + size_t(y + 1) * w_);
}

// Over an empty pixel the source keeps its alpha. Over a drawn one, alpha 128 to 254 becomes solid
// and anything lower is dropped.
void Canvas::blit(const Canvas& src, int dx, int dy) {
  for (int y = 0; y < src.h_; ++y)
    for (int x = 0; x < src.w_; ++x) {
      const Px s = src.at(x, y);
      if (s.a == 0 || !inside(x + dx, y + dy)) continue;
      Px& d = px_[size_t(y + dy) * w_ + x + dx];
      // No blending between entries: a half-transparent pixel over a solid one either covers
      // it or lets it show, so every drawn colour stays on the palette.
      if (s.a == 255 || d.a == 0)
        d = s;
      else if (s.a >= 128)
        d = Px{s.c, 255};
    }
}

void Canvas::layer(const std::function<void(Canvas&)>& draw, Pal outlineColour) {
  Canvas part(w_, h_);
  draw(part);
  // Outlined before the blit, so the line also separates this part from those already drawn
  // beneath it.
  if (outlineColour != Pal::None) part.outline(outlineColour);
  blit(part, 0, 0);
}

// Walks the target pixels and looks up the source of each, which leaves no holes. At 90 degrees a
// pixel 5 above the centre is read from 5 to its right. What turns past the edge is lost.
Canvas Canvas::rotated(float deg, float cx, float cy) const {
  Canvas out(w_, h_);
  const float c = std::cos(rad(deg)), s = std::sin(rad(deg));
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x) {
      // Screen rotation is counter-clockwise with y down, so invert with the opposite turn.
      const float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
      const float sx = cx + c * dx - s * dy, sy = cy + s * dx + c * dy;
      out.put(x, y, at(int(std::floor(sx)), int(std::floor(sy))));
    }
  return out;
}

Canvas Canvas::cropped(int x, int y, int w, int h) const {
  Canvas out(w, h);
  // The negative offset brings (x, y) to the new origin; areas beyond the source stay blank.
  out.blit(*this, -x, -y);
  return out;
}

Canvas Canvas::scaled(int k) const {
  Canvas out(w_ * k, h_ * k);
  for (int y = 0; y < out.h_; ++y)
    for (int x = 0; x < out.w_; ++x) out.px_[size_t(y) * out.w_ + x] = at(x / k, y / k);
  return out;
}

// Shifts the picture so its lowest drawn row lands on `groundRow` and its box is centred on
// `centreX`. An empty picture has no box to place and comes back blank.
Canvas Canvas::settled(int groundRow, int centreX) const {
  const Box b = bounds();
  Canvas out(w_, h_);
  if (b.w == 0) return out;
  out.blit(*this, centreX - (b.x + b.w / 2), groundRow - (b.y + b.h - 1));
  return out;
}

Box Canvas::bounds() const {
  // Starts inside out, so the first drawn pixel sets all four sides; x1 still at -1 means none was
  // found.
  int x0 = w_, y0 = h_, x1 = -1, y1 = -1;
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x)
      if (px_[size_t(y) * w_ + x].a > 0)
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
  if (x1 < 0) return {};
  return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

// The same inputs give the same value, so art repeats from run to run. Unsigned arithmetic wraps,
// which makes negative coordinates fine too.
std::uint32_t noise(int x, int y, int seed) {
  std::uint32_t h = std::uint32_t(x) * 374761393u + std::uint32_t(y) * 668265263u +
                    std::uint32_t(seed) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  // Folds the high bits into the low ones, which are all that noise01() uses.
  return h ^ (h >> 16);
}

// Both ends can occur: low bits of 0xffff give exactly 1.
float noise01(int x, int y, int seed) { return float(noise(x, y, seed) & 0xffff) / 65535.0f; }

}  // namespace art
