#include "app/Window.h"

#include <memory>

#include "engine/render/PngWriter.h"

namespace app {

namespace {

constexpr const char* kTitle = "Spellward";
constexpr double kDefaultRefresh = 60.0;

std::string sdlError(const std::string& what) { return what + ": " + SDL_GetError(); }

// Video drivers that draw into memory only. SDL falls back to them when it finds no display;
// asked for by name (SDL_VIDEODRIVER=dummy) they are what a test or a headless machine wants.
bool drawsNowhere(const char* driver) {
  const std::string d = driver ? driver : "";
  return d == "offscreen" || d == "dummy";
}

bool driverAskedFor() {
  const char* hint = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  return hint && *hint;
}

}  // namespace

Window::Window(ScreenSize size, bool fullscreen) {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) throw NoDisplay(sdlError("video"));
  if (drawsNowhere(SDL_GetCurrentVideoDriver()) && !driverAskedFor()) {
    std::string why = std::string("SDL found only its '") + SDL_GetCurrentVideoDriver() +
                      "' video driver, which shows nothing";
    close();
    throw NoDisplay(why);
  }
  // Pads are welcome but not needed: without them the keyboard and the touch screen play.
  SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
                             size.height, flags);
  if (!window_) {
    std::string why = sdlError("window");
    close();
    throw NoDisplay(why);
  }
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!renderer_) {
    software_ = true;
#ifdef __EMSCRIPTEN__
    // A page without WebGL: SDL draws the picture in memory at the canvas's size on the page
    // and puts it on the canvas pixel for pixel, so the canvas must draw at that size too
    // (one pixel per CSS pixel), for the page to scale the picture to the whole canvas.
    SDL_DestroyWindow(window_);
    window_ = SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
                               size.height, flags & ~SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
      std::string why = sdlError("window");
      close();
      throw NoDisplay(why);
    }
#endif
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!renderer_) {
    std::string why = sdlError("renderer");
    close();
    throw NoDisplay(why);
  }
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer_, &info) == 0)
    software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

Window::~Window() { close(); }

void Window::close() {
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  renderer_ = nullptr;
  window_ = nullptr;
  SDL_Quit();
}

void Window::toggleFullscreen() {
  SDL_SetWindowFullscreen(window_, fullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

bool Window::fullscreen() const {
  return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

ScreenSize Window::outputSize() const {
  ScreenSize s;
  if (SDL_GetRendererOutputSize(renderer_, &s.width, &s.height) != 0) s = windowSize();
  return s;
}

ScreenSize Window::windowSize() const {
  ScreenSize s;
  SDL_GetWindowSize(window_, &s.width, &s.height);
  return s;
}

double Window::refreshInterval() const {
  SDL_DisplayMode mode{};
  const int display = SDL_GetWindowDisplayIndex(window_);
  if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
    return 1.0 / mode.refresh_rate;
  return 1.0 / kDefaultRefresh;
}

void Window::savePng(const std::filesystem::path& file) const {
  const ScreenSize size = outputSize();
  struct Free {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
  };
  std::unique_ptr<SDL_Surface, Free> shot(
      SDL_CreateRGBSurfaceWithFormat(0, size.width, size.height, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!shot) throw std::runtime_error(sdlError("screenshot " + file.string()));
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels,
                           shot->pitch) != 0)
    throw std::runtime_error(sdlError("screenshot " + file.string() + ": reading the window"));
  eng::savePng(shot.get(), file);
}

}  // namespace app
