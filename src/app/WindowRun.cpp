#include "app/WindowRun.h"

#include <algorithm>
#include <memory>
#include <ostream>
#include <thread>

#include "app/AssetFolders.h"
#include "app/HeadlessRun.h"
#include "app/ProcessStats.h"
#include "app/RunTap.h"
#include "engine/audio/MakeAudio.h"
#include "engine/audio/MixerAudio.h"
#include "engine/audio/SilentAudio.h"
#include "engine/core/OutputFile.h"
#include "engine/ui/PointerDispatch.h"
#include "game/state/GameState.h"

namespace app {

namespace {

using Clock = FrameTimer::Clock;

// While paused the loop sleeps on the event queue for this long at most, redrawing in
// between, so a window in the background costs next to nothing.
constexpr int kPausedWaitMs = 100;
// Share of a display refresh the loop waits for at least between presents.
constexpr double kPaceShare = 0.95;

double secondsSince(Clock::time_point t) {
  return std::chrono::duration<double>(Clock::now() - t).count();
}

// The sound back end: the mixer, or the silent one without a device. A muted browser page
// makes no sound for good, so it takes the silent one, whose voices last their clips' length
// as a headless run's do: the built-in player then plays the headless run's game.
std::unique_ptr<eng::Audio> openAudio(const Options& options, eng::SilentAudio::TimeSource now,
                                      std::ostream& err) {
#ifdef __EMSCRIPTEN__
  if (options.mute) {
    auto silent = std::make_unique<eng::SilentAudio>(std::move(now));
    silent->setMuted(true);
    silent->keepStarts = false;  // nobody reads them, and a long visit would pile them up
    return silent;
  }
#endif
  return eng::makeAudio(options.mute, std::move(now), err);
}

}  // namespace

WindowRun::WindowRun(const Options& options, const std::filesystem::path& assets, std::ostream& err,
                     RunTap* tap)
    : options_(options),
      tap_(tap),
      window_(options.screen(), options.fullscreen),
      assets_(assets, generatedAssetsDirs()),
      map_(eng::InputMap::read(assets_)),
      device_(map_),
      bridge_(map_.controls),
      audio_(openAudio(
          options, [this] { return engine_.scene() ? engine_.scene()->clock().time : 0.0; }, err)),
      mixer_(dynamic_cast<eng::MixerAudio*>(audio_.get())),
      renderer_(window_.renderer(), assets_) {
  assets_.loadLayers();
  playerInput_.device = &device_;
  setPlayer(nullptr);
  // Sounds are decoded as scenes load: one the mixer cannot play is bad data, not a mid-game
  // failure.
  if (mixer_)
    assets_.setSoundDecoder([this](const eng::SoundClip& clip, std::string_view bytes,
                                   const std::string& file) { mixer_->load(clip, bytes, file); });
  eng::Services& services = engine_.services();
  services.random.seed(options.seed);
  services.input = &input_;
  services.audio = audio_.get();
  services.assets = &assets_;
#ifndef __EMSCRIPTEN__
  // A browser page is closed by its tab; a window may also be closed from the start screen.
  services.canQuit = true;
#endif
  // --level: the game starts at that level (a fresh engine's game state starts at 1).
  if (options.level) game::GameState::of(services).gameLevel = *options.level;
  engine_.setSceneLoader(
      [this](const std::string& name, eng::Services& s) { return assets_.loadScene(name, s); });
  engine_.setInputHook([this](eng::Scene& s) {
    input_.beginFrame();
    eng::dispatchPointers(s, input_.pointerEvents());
    if (tap_)
      tap_->pressButtons(s, input_, &bridge_);
    else
      bridge_.update(s, input_);
  });
  engine_.setOutputHook([this](eng::Scene& s) {
    if (drawing_) renderer_.draw(s);
    audio_->update();
  });
  // The scene lays out for the window from its first setup on.
  syncScreen();
  engine_.loadSceneNow(options.scene);
  if (tap_) tap_->begin(engine_);
}

void WindowRun::setPlayer(eng::InputBackend* player) {
  playerInput_.player = player;
  eng::InputBackend* live = player ? static_cast<eng::InputBackend*>(&playerInput_) : &device_;
  input_.setBackend(tap_ ? tap_->input(live) : live);
}

WindowRun::~WindowRun() = default;

RunSummary WindowRun::run(const StatusProbe& probe) {
  probe_ = probe;
  std::optional<Clock::time_point> until;
  if (options_.seconds)
    until = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                               std::chrono::duration<double>(*options_.seconds));
  timer_.restart();
  while (!(until && Clock::now() >= *until) && !(tap_ && tap_->over(engine_)) && pass()) {
  }

  if (!options_.screenshot.empty() && engine_.scene()) {
    renderer_.draw(*engine_.scene());
    try {
      window_.savePng(options_.screenshot);
    } catch (const eng::WriteError& e) {
      summary_.writeError = e.what();  // told after the summary
    }
  }
  RunSummary& s = summary_;
  s.scene = engine_.scene() ? engine_.scene()->name() : options_.scene;
  s.frames = engine_.framesRun();
  if (probe_ && s.frames == 0) s.status = probe_(engine_);
  if (tap_)
    tap_->finish(engine_, s);
  else
    s.hash = gameStateHash(engine_);
  s.wallSeconds = secondsSince(started_);
  s.residentKb = residentKb();
  return s;
}

bool WindowRun::pass() {
  if (closed_) return false;
  ++passes_;
  if (hook_) hook_(*this);
  syncScreen();
  readEvents();
  if (closed_) return false;
  if (!paused()) {
    for (int i = 0, n = fixedFrames_ ? framesDue() : 1; i < n; ++i) {
      drawing_ = i + 1 == n;
      frame();
      // The game's Quit button: the run ends as when the window is closed, after this frame.
      if (engine_.services().quitRequested) {
        closed_ = true;
        return false;
      }
    }
  } else if (!minimised_ && !hidden_ && engine_.scene()) {
    // Still on the screen behind another window: show the game as it stopped.
    renderer_.draw(*engine_.scene());
  }
  if (!minimised_ && !hidden_) {
    window_.present();
    if (!summary_.firstFrameSeconds) summary_.firstFrameSeconds = secondsSinceStart();
  }
  pace();
  return true;
}

int WindowRun::framesDue() {
  owed_ += timer_.tick();
  const int n = static_cast<int>(owed_ * kHeadlessFramesPerSecond);
  owed_ -= static_cast<double>(n) / kHeadlessFramesPerSecond;
  return n;
}

void WindowRun::frame() {
  const float live = fixedFrames_ ? 1.0f / kHeadlessFramesPerSecond : timer_.tick();
  const float dt = tap_ ? tap_->frameStarts(engine_, live) : live;
  const auto t = Clock::now();
  engine_.frame(dt);
  if (options_.bench) summary_.frameCosts.push_back(secondsSince(t));
  summary_.simulatedSeconds += dt;
  if (tap_) tap_->frameDone(engine_);
  if (probe_) summary_.status = probe_(engine_);
}

void WindowRun::syncScreen() {
  const ScreenSize out = window_.outputSize(), win = window_.windowSize();
  device_.setScreenSize(out.width, out.height);
  device_.setWindowSize(win.width, win.height);
  // A replay's game keeps the screen it was recorded on, whatever the window's size.
  const ScreenSize game = tap_ && tap_->screen() ? *tap_->screen() : out;
  eng::Services& services = engine_.services();
  services.screenWidth = game.width;
  services.screenHeight = game.height;
}

void WindowRun::readEvents() {
  SDL_Event e;
  if (paced_ && paused() && SDL_WaitEventTimeout(&e, kPausedWaitMs)) handle(e);
  while (SDL_PollEvent(&e)) handle(e);
}

void WindowRun::handle(const SDL_Event& e) {
  const bool wasPaused = paused();
  switch (e.type) {
    case SDL_QUIT:
      closed_ = true;
      break;
    case SDL_KEYDOWN:
      if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat) window_.toggleFullscreen();
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          closed_ = true;
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          focused_ = false;
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          focused_ = true;
          break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
          minimised_ = true;
          break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
          minimised_ = false;
          break;
        default:
          break;
      }
      break;
    default:
      break;
  }
  device_.handle(e);
  if (paused() != wasPaused) pauseChanged();
}

void WindowRun::setHidden(bool hidden) {
  const bool wasPaused = paused();
  hidden_ = hidden;
  if (paused() != wasPaused) pauseChanged();
}

void WindowRun::pauseChanged() {
  const bool now = paused();
  if (mixer_) mixer_->setPaused(now);
  // Back from the background: the time away is not a frame.
  if (!now) {
    timer_.restart();
    owed_ = 0;
  }
}

void WindowRun::pace() {
  if (!paced_) return;
  // Not every present waits for the display (software renderers, virtual displays, some
  // drivers that claim vsync), so the loop keeps to the refresh rate itself. A little under
  // it: where the present does wait, this never adds a wait of its own.
  const auto interval = std::chrono::duration_cast<Clock::duration>(
      std::chrono::duration<double>(window_.refreshInterval() * kPaceShare));
  const auto next = paceFrom_ + interval;
  const auto now = Clock::now();
  if (now < next) std::this_thread::sleep_until(next);
  paceFrom_ = std::max(next, now);
}

}  // namespace app
