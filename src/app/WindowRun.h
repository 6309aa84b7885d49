#pragma once
// A run in a window: the real engine and scenes, played at the display's pace with real frame
// times, keyboard, mouse, touch and pads, and sound. Losing the window's focus (or minimising
// it) pauses the game and its sound; the frame timer restarts on return, so physics does not
// jump. Also what tests drive, a pass at a time, with SDL's dummy video driver.
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>

#include "app/FrameTimer.h"
#include "app/Options.h"
#include "app/RunSummary.h"
#include "app/Window.h"
#include "engine/app/Engine.h"
#include "engine/assets/Assets.h"
#include "engine/input/ControlBridge.h"
#include "engine/input/Input.h"
#include "engine/input/InputMap.h"
#include "engine/input/SdlInput.h"
#include "engine/render/Renderer.h"

namespace eng {
class Audio;
class MixerAudio;
}  // namespace eng

namespace app {

class RunTap;

class WindowRun {
 public:
  using PassHook = std::function<void(WindowRun&)>;

  /// Opens the window (Window::NoDisplay when there is no display), the sound (silent, saying
  /// so on `err`, when there is no device; silent on a muted browser page) and `options.scene` from
  /// the assets folder `assets` (eng::DataError for bad data). `tap`, when given, records, replays
  /// or traces the run: a replay's frames run on its own frame times and screen, with the devices'
  /// input dropped, and the run ends with its last frame.
  WindowRun(const Options& options, const std::filesystem::path& assets, std::ostream& err,
            RunTap* tap = nullptr);
  ~WindowRun();
  WindowRun(const WindowRun&) = delete;
  WindowRun& operator=(const WindowRun&) = delete;

  /// Runs passes until the window is closed (or SDL_QUIT arrives) or options.seconds of wall
  /// time are up, then writes options.screenshot if asked. The probe is asked after every
  /// frame; a game that reports the run over does not close the window.
  RunSummary run(const StatusProbe& probe = {});
  /// One pass of the loop: the pass hook, SDL's events, a frame of the game unless paused,
  /// and the present. False, with nothing drawn, once the window has been closed.
  bool pass();

  /// Called at the start of every pass, before the events are read: tests push events here.
  void setPassHook(PassHook h) { hook_ = std::move(h); }
  /// Paced (the default): a pass keeps to the display's refresh and, while paused, waits for
  /// events. Unpaced: a pass never waits, for a caller that already calls one pass per
  /// refresh (a browser page's animation frames).
  void setPaced(bool paced) { paced_ = paced; }
  /// Fixed frames: every frame of the game is 1/kHeadlessFramesPerSecond s long, and a pass
  /// runs as many of them as the real time since the last pass holds (none, one or a few),
  /// so the game played is the one a headless run of the same input plays. Off (the
  /// default): one frame a pass, as long as the real time since the last.
  void setFixedFrames(bool fixed) { fixedFrames_ = fixed; }
  /// Asked after every frame (as run's probe is), for a caller that runs the passes itself.
  void setProbe(StatusProbe probe) { probe_ = std::move(probe); }
  /// The window can no longer be seen (a browser tab in the background, a prompt over the
  /// page): the game and its sound pause, as when minimised, until it can be seen again,
  /// whatever the window's own events say meanwhile.
  void setHidden(bool hidden);
  /// The built-in player's touches instead of the devices' (whose events are still read, and
  /// dropped, so they do not pile up); null: the devices again.
  void setPlayer(eng::InputBackend* player);

  eng::Engine& engine() { return engine_; }
  eng::Audio& audio() { return *audio_; }
  Window& window() { return window_; }
  /// The game's time stands still: the window is in the background, minimised or hidden.
  bool paused() const { return !focused_ || minimised_ || hidden_; }
  long long passes() const { return passes_; }

 private:
  void handle(const SDL_Event& e);
  void readEvents();
  void syncScreen();
  void pauseChanged();
  void frame();
  int framesDue();
  void pace();

  Options options_;
  RunTap* tap_ = nullptr;
  FrameTimer::Clock::time_point started_ = FrameTimer::Clock::now();
  // SDL's video first: everything below draws with it, and it closes last.
  Window window_;
  eng::Assets assets_;
  eng::InputMap map_;
  eng::SdlInput device_;
  eng::Input input_{&device_};
  eng::ControlBridge bridge_;
  // The sound outlives the engine: the scene's sources stop their voices as they go.
  std::unique_ptr<eng::Audio> audio_;
  eng::MixerAudio* mixer_ = nullptr;
  eng::Engine engine_;
  eng::Renderer renderer_;

  // The built-in player in the devices' place.
  struct PlayerInput : eng::InputBackend {
    eng::InputBackend* player = nullptr;
    eng::InputBackend* device = nullptr;
    void poll(eng::InputFrame& next) override {
      eng::InputFrame dropped;
      device->poll(dropped);
      player->poll(next);
    }
  } playerInput_;

  PassHook hook_;
  StatusProbe probe_;
  RunSummary summary_;
  FrameTimer timer_;
  FrameTimer::Clock::time_point paceFrom_ = FrameTimer::Clock::now();
  // With fixed frames: real time gone by and not yet run as frames, in seconds.
  double owed_ = 0;
  bool focused_ = true, minimised_ = false, hidden_ = false, closed_ = false, paced_ = true,
       fixedFrames_ = false;
  // Whether this frame is drawn: of a pass's frames, only its last.
  bool drawing_ = true;
  long long passes_ = 0;
};

}  // namespace app
