/*
 * Pairs a 32-bit surface with the software renderer that draws into it, and owns both. Reading a
 * pixel or saving first flushes the renderer's queued commands, then takes the surface's memory
 * directly.
 */
#include "engine/render/OffscreenTarget.h"

#include <cstddef>
#include <cstring>
#include <stdexcept>
#include <string>

#include "engine/render/PngWriter.h"

namespace eng {

OffscreenTarget::OffscreenTarget(int width, int height) {
  if (width < 1 || height < 1)
    throw std::runtime_error("off-screen target of " + std::to_string(width) + "x" +
                             std::to_string(height) + " pixels: sizes must be at least 1");
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface_) throw std::runtime_error(std::string("off-screen surface: ") + SDL_GetError());
  renderer_ = SDL_CreateSoftwareRenderer(surface_);
  if (!renderer_) {
    // Copied before the clean-up can change SDL's error. A constructor that throws gets no
    // destructor call, so the surface is freed by hand.
    std::string why = SDL_GetError();
    SDL_FreeSurface(surface_);
    throw std::runtime_error("off-screen renderer: " + why);
  }
}

OffscreenTarget::~OffscreenTarget() {
  // The renderer draws into the surface, so it goes first.
  SDL_DestroyRenderer(renderer_);
  SDL_FreeSurface(surface_);
}

Pixel OffscreenTarget::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width() || y >= height()) return {};
  SDL_RenderFlush(renderer_);  // drawing is batched until then
  // Rows are stored top first: at height 720, y = 0 reads row 719.
  const int row = height() - 1 - y;
  std::uint32_t v;
  std::memcpy(&v,
              static_cast<const std::uint8_t*>(surface_->pixels) +
                  static_cast<std::ptrdiff_t>(row) * surface_->pitch + std::ptrdiff_t{x} * 4,
              sizeof v);
  Pixel p;
  SDL_GetRGBA(v, surface_->format, &p.r, &p.g, &p.b, &p.a);
  return p;
}

void OffscreenTarget::savePng(const std::filesystem::path& file) const {
  SDL_RenderFlush(renderer_);
  eng::savePng(surface_, file);
}

}  // namespace eng
