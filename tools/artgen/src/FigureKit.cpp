#include "FigureKit.h"

#include <algorithm>
#include <cmath>

namespace art {

float wave(int i, int n, float phase) {
  return std::sin(6.2831853f * (float(i) / float(std::max(n, 1)) + phase));
}

float lift(int i, int n, float phase) { return std::max(0.0f, wave(i, n, phase)); }

Canvas flashed(const Canvas& c) {
  Canvas out = c;
  out.map([](Pal p) { return p == Pal::Outline ? p : lighter(lighter(p)); });
  return out;
}

Canvas greyed(const Canvas& c) {
  Canvas out = c;
  out.map(greyOf);
  return out;
}

Canvas fallen(const Canvas& standing, float deg, int footX, int groundRow) {
  // Nearest-pixel turning breaks a thin outline: take it off, turn, and draw it anew.
  // Turned on a larger canvas so a head swinging past the frame edge is kept.
  const int w = standing.width(), h = standing.height();
  Canvas bare(w * 3, h * 3);
  bare.blit(standing, w, h);
  bare.stripOutline();
  Canvas turned = bare.rotated(deg, footX + w + 0.5f, groundRow + h + 0.5f);
  turned.outline();
  return turned.settled(groundRow + h, footX + w).cropped(w, h, w, h);
}

Canvas faded(Canvas c, float a) {
  c.fade(a);
  return c;
}

Canvas shifted(const Canvas& c, int dx, int dy) {
  Canvas out(c.width(), c.height());
  out.blit(c, dx, dy);
  return out;
}

}  // namespace art
