/*
 * Builds one table of weights per axis and multiplies them, so a source pixel's share of a target
 * pixel is its row weight times its column weight. Colour is summed under that share times opacity
 * and divided by the same sum, while opacity is divided by the whole area the target pixel covers.
 */
#include "Resample.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace icon {

namespace {

/// How much of each source pixel along one side each target pixel covers, in source pixels.
std::vector<std::vector<double>> coverage(int from, int to) {
  const double step = double(from) / double(to);
  std::vector<std::vector<double>> out(size_t(to), std::vector<double>(size_t(from), 0.0));
  for (int t = 0; t < to; ++t) {
    const double lo = t * step, hi = (t + 1) * step;
    // From 3 pixels to 2 the step is 1.5: target 0 spans 0 to 1.5 and takes 1 of source 0 and 0.5
    // of source 1. The test against from keeps a hi rounded slightly upwards from reaching past
    // the last column.
    for (int s = int(std::floor(lo)); s < from && s < hi; ++s)
      out[size_t(t)][size_t(s)] = std::min(hi, s + 1.0) - std::max(lo, double(s));
  }
  return out;
}

std::uint8_t channel(double v) { return std::uint8_t(std::clamp(std::lround(v), 0L, 255L)); }

}  // namespace

art::Image resampled(const art::Image& src, int w, int h) {
  const auto cx = coverage(src.width(), w), cy = coverage(src.height(), h);
  const double area = double(src.width()) / w * double(src.height()) / h;
  art::Image out(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      double r = 0, g = 0, b = 0, a = 0;
      for (int sy = 0; sy < src.height(); ++sy) {
        const double wy = cy[size_t(y)][size_t(sy)];
        if (wy == 0) continue;
        for (int sx = 0; sx < src.width(); ++sx) {
          const double wa = wy * cx[size_t(x)][size_t(sx)] * src.at(sx, sy).a;
          if (wa == 0) continue;
          const art::Rgba p = src.at(sx, sy);
          r += wa * p.r;
          g += wa * p.g;
          b += wa * p.b;
          a += wa;
        }
      }
      if (a == 0) continue;  // stays transparent
      out.put(x, y, {channel(r / a), channel(g / a), channel(b / a), channel(a / area)});
    }
  return out;
}

}  // namespace icon
