#include "app/HeadlessRun.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

#include "app/AssetFolders.h"
#include "app/ProcessStats.h"
#include "app/RunTap.h"
#include "app/Screenshot.h"
#include "engine/app/Engine.h"
#include "engine/assets/Assets.h"
#include "engine/audio/SilentAudio.h"
#include "engine/core/OutputFile.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/PointerDispatch.h"
#include "game/state/GameState.h"

namespace app {

namespace {
using WallClock = std::chrono::steady_clock;

double secondsSince(WallClock::time_point t) {
  return std::chrono::duration<double>(WallClock::now() - t).count();
}

// Everything a headless run plays on. Members go in reverse order, so the engine and its
// scene, whose sound sources stop on the back end as they go, leave before the back end.
struct Rig {
  eng::Assets assets;
  eng::ScriptedInput idle;  // nobody at the controls: every frame comes empty
  eng::Input input{&idle};
  eng::SilentAudio audio{[this] { return engine.scene() ? engine.scene()->clock().time : 0.0; }};
  eng::Engine engine;

  Rig(const std::filesystem::path& assetsDir, const Options& options, eng::InputBackend* player,
      RunTap* tap)
      : assets(assetsDir, generatedAssetsDirs()) {
    eng::InputBackend* live = player ? player : &idle;
    input.setBackend(tap ? tap->input(live) : live);
    assets.loadLayers();
    audio.setMuted(options.mute);
    audio.keepStarts = false;  // nobody reads them, and a long run would pile them up
    eng::Services& services = engine.services();
    services.random.seed(options.seed);
    services.input = &input;
    services.audio = &audio;
    services.assets = &assets;
    services.canQuit = true;
    // The screen the scene lays out for is the one a screenshot is drawn at.
    services.screenWidth = options.screen().width;
    services.screenHeight = options.screen().height;
    // --level: the game starts at that level (a fresh engine's game state starts at 1).
    if (options.level) game::GameState::of(services).gameLevel = *options.level;
    engine.setSceneLoader(
        [this](const std::string& name, eng::Services& s) { return assets.loadScene(name, s); });
    engine.setInputHook([this, tap](eng::Scene& s) {
      input.beginFrame();
      eng::dispatchPointers(s, input.pointerEvents());
      if (tap) tap->pressButtons(s, input, nullptr);
    });
    engine.setOutputHook([this](eng::Scene&) { audio.update(); });
  }
};

}  // namespace

std::string frameFileName(long long frame) {
  char name[32];
  std::snprintf(name, sizeof name, "frame_%06lld.png", frame);
  return name;
}

RunSummary runHeadless(const Options& options, const std::filesystem::path& assetsDir,
                       const StatusProbe& probe, eng::InputBackend* player, RunTap* tap) {
  auto started = WallClock::now();
  Rig rig(assetsDir, options, player, tap);
  eng::Engine& engine = rig.engine;
  engine.loadSceneNow(options.scene);
  if (tap) tap->begin(engine);

  RunSummary out;
  ScreenshotWriter shots(rig.assets);
  const float fixedDt = 1.0f / kHeadlessFramesPerSecond;
  const double seconds =
      options.seconds.value_or(options.autoplay ? kAutoplaySeconds : kHeadlessSeconds);
  const long long frames = tap && tap->replaying()
                               ? tap->replayFrames()
                               : std::llround(seconds * kHeadlessFramesPerSecond);
  if (options.bench) out.frameCosts.reserve(static_cast<std::size_t>(frames));
  for (long long i = 0; i < frames && !out.status.over && !(tap && tap->over(engine)) &&
                        !engine.services().quitRequested;
       ++i) {
    const float dt = tap ? tap->frameStarts(engine, fixedDt) : fixedDt;
    auto t = WallClock::now();
    engine.frame(dt);
    if (options.bench) out.frameCosts.push_back(secondsSince(t));
    out.simulatedSeconds += dt;
    if (tap) tap->frameDone(engine);
    if (probe) out.status = probe(engine);
    // A picture that cannot be written ends the strip, not the run: its summary still counts.
    if (!options.framesDir.empty() && out.writeError.empty() &&
        engine.framesRun() % options.every == 0 && engine.scene()) {
      try {
        shots.write(*engine.scene(), options.screen(),
                    std::filesystem::path(options.framesDir) / frameFileName(engine.framesRun()));
      } catch (const eng::WriteError& e) {
        out.writeError = e.what();
      }
    }
  }

  out.frames = engine.framesRun();
  if (tap)
    tap->finish(engine, out);
  else
    out.hash = gameStateHash(engine);
  out.scene = engine.scene() ? engine.scene()->name() : options.scene;
  if (probe && out.frames == 0) out.status = probe(engine);
  if (!options.screenshot.empty() && engine.scene()) {
    try {
      shots.write(*engine.scene(), options.screen(), options.screenshot);
      out.firstFrameSeconds = secondsSinceStart();
    } catch (const eng::WriteError& e) {
      if (out.writeError.empty()) out.writeError = e.what();
    }
  }
  out.wallSeconds = secondsSince(started);
  out.residentKb = residentKb();
  return out;
}

}  // namespace app
