#pragma once
// The game's window and the SDL renderer that draws into it: resizable, in a window or on the
// whole desktop, presented in step with the display (vsync), with a software renderer when
// there is no accelerated one. It owns SDL's video for its lifetime. SDL's memory-only video
// drivers count as no display unless asked for by name (SDL_VIDEODRIVER=dummy in tests).
#include <SDL.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "app/Options.h"

namespace app {

class Window {
 public:
  /// SDL's video could not start or made no window: there is no display to show one on.
  struct NoDisplay : std::runtime_error {
    using std::runtime_error::runtime_error;
  };

  /// Starts SDL's video (and game controllers, when it can) and opens the window at `size`,
  /// or on the whole desktop. Throws NoDisplay, having cleaned up, when either fails.
  Window(ScreenSize size, bool fullscreen);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  SDL_Window* handle() const { return window_; }
  SDL_Renderer* renderer() const { return renderer_; }
  /// The renderer draws in software (no accelerated one could be made).
  bool software() const { return software_; }

  /// Switches between the window and the whole desktop (F11).
  void toggleFullscreen();
  bool fullscreen() const;
  /// The drawing surface in pixels (more than the window's size on high-density screens).
  ScreenSize outputSize() const;
  /// The window in SDL's window units, in which mouse positions come.
  ScreenSize windowSize() const;
  /// Seconds one refresh of the window's display lasts (1/60 when it does not say).
  double refreshInterval() const;

  void present() { SDL_RenderPresent(renderer_); }
  /// Reads back what has been drawn since the last present and writes it as a PNG; throws
  /// std::runtime_error naming the file when it cannot, eng::WriteError when the file cannot
  /// be written whole.
  void savePng(const std::filesystem::path& file) const;

 private:
  void close();

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  bool software_ = false;
};

}  // namespace app
