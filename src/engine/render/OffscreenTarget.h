#pragma once
// A picture in memory that a Renderer draws into like a window: screenshots and tests. It
// needs no display and no SDL video set-up.
#include <SDL.h>

#include <cstdint>
#include <filesystem>

namespace eng {

/// One pixel of the target, 0..255 a channel.
struct Pixel {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;
  friend bool operator==(Pixel, Pixel) = default;
};

class OffscreenTarget {
 public:
  /// A target of `width` × `height` pixels; throws std::runtime_error if SDL cannot make it.
  explicit OffscreenTarget(int width = 1280, int height = 720);
  ~OffscreenTarget();
  OffscreenTarget(const OffscreenTarget&) = delete;
  OffscreenTarget& operator=(const OffscreenTarget&) = delete;

  SDL_Renderer* renderer() const { return renderer_; }
  /// The picture the renderer draws into (ARGB8888, top row first).
  SDL_Surface* surface() const { return surface_; }
  int width() const { return surface_->w; }
  int height() const { return surface_->h; }

  /// The pixel at x, y from the lower-left corner (the camera's and the UI's screen
  /// coordinates); outside the picture: all zero.
  Pixel pixel(int x, int y) const;
  /// Writes the picture as a PNG file; throws WriteError naming the file when it cannot be
  /// written whole.
  void savePng(const std::filesystem::path& file) const;

 private:
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
};

}  // namespace eng
