/*
 * Turns palette canvases into colour pixels, layers pictures over one another and writes the
 * result as a PNG. Pixels lie row by row in one array, which both the blending and the saving rely
 * on.
 */
#include "Image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <stdexcept>

namespace art {

Image::Image(int w, int h, Rgba fill) : w_(w), h_(h), px_(size_t(w) * h, fill) {}

Image Image::fromCanvas(const Canvas& c) {
  Image out(c.width(), c.height());
  for (int y = 0; y < c.height(); ++y)
    for (int x = 0; x < c.width(); ++x) {
      const Px p = c.at(x, y);
      // Skipped pixels keep the fill the new picture started with.
      if (p.a == 0) continue;
      const Rgb k = rgb(p.c);
      out.put(x, y, {k.r, k.g, k.b, p.a});
    }
  return out;
}

void Image::put(int x, int y, Rgba c) {
  if (x >= 0 && y >= 0 && x < w_ && y < h_) px_[size_t(y) * w_ + x] = c;
}

void Image::over(const Image& src, int dx, int dy) {
  for (int y = 0; y < src.h_; ++y)
    for (int x = 0; x < src.w_; ++x) {
      const int tx = x + dx, ty = y + dy;
      if (tx < 0 || ty < 0 || tx >= w_ || ty >= h_) continue;
      const Rgba s = src.at(x, y);
      Rgba& d = px_[size_t(ty) * w_ + tx];
      // Integer blend by the source's opacity: 200 at opacity 128 over an opaque 100 gives 38300 /
      // 255 = 150.
      const int a = s.a, ia = 255 - a;
      d = {std::uint8_t((s.r * a + d.r * ia) / 255), std::uint8_t((s.g * a + d.g * ia) / 255),
           std::uint8_t((s.b * a + d.b * ia) / 255), std::uint8_t(a + d.a * ia / 255)};
    }
}

void Image::savePng(const std::string& path) const {
  // A surface is only a pixel buffer here: nothing of SDL's video side is started.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w_, h_, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) throw std::runtime_error(path + ": cannot make a picture buffer: " + SDL_GetError());
  // Copied row by row because a surface's pitch may be larger than the 4 bytes per pixel of a row.
  for (int y = 0; y < h_; ++y)
    std::memcpy(static_cast<std::uint8_t*>(s->pixels) + size_t(y) * s->pitch, &px_[size_t(y) * w_],
                size_t(w_) * 4);
  const int rc = IMG_SavePNG(s, path.c_str());
  // Freed before the result is tested, so a failed write does not leak it.
  SDL_FreeSurface(s);
  if (rc != 0) throw std::runtime_error(path + ": cannot write the PNG: " + IMG_GetError());
}

}  // namespace art
