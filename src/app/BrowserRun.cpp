#include "app/BrowserRun.h"

#ifdef __EMSCRIPTEN__

#include <emscripten.h>

#include <cstdio>
#include <exception>
#include <memory>
#include <ostream>
#include <string>

#include "app/RunTap.h"
#include "app/WindowRun.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/StateHash.h"
#include "engine/input/ControlBridge.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiRect.h"
#include "game/autoplay/Autoplayer.h"
#include "game/autoplay/PlayReport.h"
#include "game/flow/GameManager.h"
#include "game/state/GameState.h"

namespace app {

namespace {

// The page's one run, alive for the page's life, and its built-in player when it has one.
std::unique_ptr<game::Autoplayer> player;
std::unique_ptr<WindowRun> page;
std::ostream* errors = nullptr;
// What the page said last: it cannot be seen. Kept from before the run starts, so a page
// opened behind a prompt runs no frame until the prompt goes.
bool pageHidden = false;

// The pointer that presses home's button when the player comes back: none of the fingers',
// the mouse's or the keys' (see eng::ControlBridge::kFirstPointer).
constexpr int kReturnPointer = eng::ControlBridge::kFirstPointer - 1;

// Back on the page in the middle of play, the player finds the game waiting on home's
// question, the whole field held still, rather than gone on without them. Not on the start
// screen, in the shop or after a defeat, where nothing moves on by itself; nor before the
// first frame (a page opened behind a prompt has nothing to come back to).
void askOnReturn(WindowRun& run) {
  eng::Scene* s = run.engine().scene();
  game::GameManager* gm = s ? game::GameManager::find(*s) : nullptr;
  if (!gm || gm->defeated() || run.engine().framesRun() == 0) return;
  const game::GameState& state = game::GameState::of(*s);
  if (state.shopOpen() || state.flag_home) return;
  using Kind = eng::ControlAction::Kind;
  if (eng::ControlBridge::apply(*s, {Kind::Press, "ButtonHome", kReturnPointer}))
    eng::ControlBridge::apply(*s, {Kind::Release, "ButtonHome", kReturnPointer});
}

void animationFrame() {
  try {
    if (!page->pass()) emscripten_cancel_main_loop();
  } catch (const std::exception& e) {
    *errors << "spellward: the run failed: " << e.what() << std::endl;
    emscripten_cancel_main_loop();
  }
}

}  // namespace

void runInBrowser(const Options& options, const std::filesystem::path& assets, std::ostream& out,
                  std::ostream& err, std::optional<game::AutoplaySettings> autoplay) {
  // As in a native window, the debug log shows nowhere unless asked for: the page's console
  // log (standard output; it shows standard error as errors) with --log -.
  if (options.log)
    eng::Log::toStream(stdout);
  else
    eng::Log::discard();
  page = std::make_unique<WindowRun>(options, assets, err);
  page->setPaced(false);
  if (autoplay) {
    player = std::make_unique<game::Autoplayer>(*autoplay);
    page->setPlayer(player.get());
    page->setFixedFrames(true);
    page->setProbe([&out](eng::Engine& engine) {
      const std::size_t before = player->report().results().size();
      if (eng::Scene* scene = engine.scene()) player->look(*scene);
      const auto& results = player->report().results();
      for (std::size_t i = before; i < results.size(); ++i)
        out << game::PlayReport::line(results[i]) << std::endl;
      return RunStatus{};
    });
  }
  page->setHidden(pageHidden);
  errors = &err;
  // 0 frames per second: the page's animation frames; do not wait here for the loop to end.
  emscripten_set_main_loop(animationFrame, 0, EM_FALSE);
}

}  // namespace app

// What the page tells and asks the game.
extern "C" {

/// The page cannot be seen (its tab is in the background, or a prompt covers the game): 1
/// pauses the game and its sound, 0 lets it go on. Told before the run starts, it starts
/// paused. Coming back to the play field, the player finds home's question open.
EMSCRIPTEN_KEEPALIVE void spellward_set_hidden(int hidden) {
  const bool was = app::pageHidden;
  app::pageHidden = hidden != 0;
  if (!app::page) return;
  app::page->setHidden(app::pageHidden);
  // The built-in player plays on as it would natively: the same game.
  if (was && !app::pageHidden && !app::player) app::askOnReturn(*app::page);
}

/// Passes run so far (0 until the first frame is on the canvas).
EMSCRIPTEN_KEEPALIVE double spellward_passes() {
  return app::page ? static_cast<double>(app::page->passes()) : 0.0;
}

/// Frames of the game run so far (passes while paused run none).
EMSCRIPTEN_KEEPALIVE double spellward_frames() {
  return app::page ? static_cast<double>(app::page->engine().framesRun()) : 0.0;
}

/// The state hash of the game (as a headless run's summary prints it), the frames run and
/// the seconds the scene's world has run (which stand still while it is held),
/// "HASH FRAMES SECONDS"; empty before there is a game.
EMSCRIPTEN_KEEPALIVE const char* spellward_state() {
  static std::string out;
  out.clear();
  if (!app::page) return out.c_str();
  eng::Engine& engine = app::page->engine();
  const eng::Scene* s = engine.scene();
  out = eng::hashHex(app::gameStateHash(engine)) + " " + std::to_string(engine.framesRun()) + " " +
        std::to_string(s ? s->clock().worldTime : 0.0);
  return out.c_str();
}

/// The screen the game lays out for, "WIDTH HEIGHT" in pixels; empty before there is a game.
EMSCRIPTEN_KEEPALIVE const char* spellward_screen() {
  static std::string out;
  out.clear();
  if (!app::page) return out.c_str();
  const eng::Services& s = app::page->engine().services();
  out = std::to_string(s.screenWidth) + " " + std::to_string(s.screenHeight);
  return out.c_str();
}

/// The scene being played; empty before there is one.
EMSCRIPTEN_KEEPALIVE const char* spellward_scene() {
  static std::string name;
  eng::Scene* s = app::page ? app::page->engine().scene() : nullptr;
  name = s ? s->name() : "";
  return name.c_str();
}

namespace {

// CSS pixels of the page per drawn pixel of the canvas, across and up.
struct CssScale {
  float x, y, drawnHeight;
};
CssScale cssScale() {
  const app::ScreenSize px = app::page->window().outputSize();
  const app::ScreenSize css = app::page->window().windowSize();
  return {static_cast<float>(css.width) / static_cast<float>(px.width),
          static_cast<float>(css.height) / static_cast<float>(px.height),
          static_cast<float>(px.height)};
}

}  // namespace

/// Where the named active user-interface element is on the canvas, "x y width height" in CSS
/// pixels from the canvas's top-left corner; empty when the scene has no such active element.
EMSCRIPTEN_KEEPALIVE const char* spellward_element(const char* name) {
  static std::string out;
  out.clear();
  eng::Scene* s = app::page ? app::page->engine().scene() : nullptr;
  eng::Object* o = s ? s->find(name) : nullptr;
  eng::UiRect* r = o ? o->get<eng::UiRect>() : nullptr;
  if (!r) return out.c_str();
  const CssScale k = cssScale();
  const eng::UiBox b = r->screenRect();
  out = std::to_string(b.x * k.x) + " " + std::to_string((k.drawnHeight - b.y - b.h) * k.y) + " " +
        std::to_string(b.w * k.x) + " " + std::to_string(b.h * k.y);
  return out.c_str();
}

/// Where the named active object of the world is seen through the scene's camera, "x y" in
/// CSS pixels from the canvas's top-left corner (outside the canvas when out of view); empty
/// when the scene has no such object or no camera.
EMSCRIPTEN_KEEPALIVE const char* spellward_object(const char* name) {
  static std::string out;
  out.clear();
  eng::Scene* s = app::page ? app::page->engine().scene() : nullptr;
  eng::Object* o = s ? s->find(name) : nullptr;
  const eng::Camera* camera = s ? s->findComponent<eng::Camera>() : nullptr;
  if (!o || !camera) return out.c_str();
  const CssScale k = cssScale();
  const eng::Vec3 at = camera->worldToScreen(o->position());
  out = std::to_string(at.x * k.x) + " " + std::to_string((k.drawnHeight - at.y) * k.y);
  return out.c_str();
}

/// 1 while the named active button can be pressed (drawn and interactable), else 0.
EMSCRIPTEN_KEEPALIVE int spellward_pressable(const char* name) {
  eng::Scene* s = app::page ? app::page->engine().scene() : nullptr;
  eng::Object* o = s ? s->find(name) : nullptr;
  eng::UiButton* b = o ? o->get<eng::UiButton>() : nullptr;
  return b && b->pressable() ? 1 : 0;
}

/// 1 while the named active button is held by at least one pointer, else 0.
EMSCRIPTEN_KEEPALIVE int spellward_pressed(const char* name) {
  eng::Scene* s = app::page ? app::page->engine().scene() : nullptr;
  eng::Object* o = s ? s->find(name) : nullptr;
  eng::UiButton* b = o ? o->get<eng::UiButton>() : nullptr;
  return b && b->isPressed() ? 1 : 0;
}

}  // extern "C"

// The screen's safe area, which the page reads from its CSS (env(safe-area-inset-*)).
extern "C" {

/// The edges of the canvas that a notch, rounded corners or a gesture bar cover, in CSS
/// pixels: the canvases keep their controls inside the rest. The page tells them again
/// whenever its size changes.
EMSCRIPTEN_KEEPALIVE void spellward_set_safe_area(double left, double top, double right,
                                                  double bottom) {
  if (!app::page) return;
  const app::ScreenSize css = app::page->window().windowSize();
  if (css.width <= 0 || css.height <= 0) return;
  const auto share = [](double inset, int side) {
    return static_cast<float>((inset > 0 ? inset : 0.0) / static_cast<double>(side));
  };
  eng::Services::Insets& in = app::page->engine().services().safeInsets;
  in.left = share(left, css.width);
  in.right = share(right, css.width);
  in.bottom = share(bottom, css.height);
  in.top = share(top, css.height);
}

}  // extern "C"

#endif  // __EMSCRIPTEN__
