// The real play scene, as the game ships it: the round controller, the hero, the core, the
// play canvas, and ten bolts kept in flight across the field. Two figures:
//  - BM_PlaySceneLogic: one frame of game logic (input, physics steps, frame steps, delayed
//    calls, animators, late steps), nothing drawn;
//  - BM_PlaySceneDraw: that frame drawn off-screen at 1280×720.
// SPELLWARD_BENCH_SHOT=<file.png> saves the last frame drawn, to see what was measured.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/assets/Assets.h"
#include "engine/audio/SilentAudio.h"
#include "engine/core/GlobalState.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/Body.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/Renderer.h"
#include "engine/ui/PointerDispatch.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr int kBolts = 10;

// The play scene running headless, with bolts of every kind flying to and fro above the
// ground: whenever fewer than ten fly, a new one is launched from a field edge.
class PlayBench {
 public:
  PlayBench()
      : assets_((eng::GlobalState::resetAll(), SPELLWARD_SOURCE_ASSETS),
                {SPELLWARD_GENERATED_ASSETS}) {
    assets_.loadLayers();
    eng::Services& s = engine_.services();
    s.input = &input_;
    s.audio = &audio_;
    s.assets = &assets_;
    engine_.setSceneLoader(
        [this](const std::string& n, eng::Services& sv) { return assets_.loadScene(n, sv); });
    engine_.setInputHook([this](eng::Scene& sc) {
      input_.beginFrame();
      eng::dispatchPointers(sc, input_.pointerEvents());
    });
    engine_.setOutputHook([this](eng::Scene&) { audio_.update(); });
    engine_.loadSceneNow("PlayScene");
    for (int i = 0; i < 60; ++i) Frame();  // settle: the hero lands, setups have run
  }

  void Frame() {
    KeepBoltsFlying();
    engine_.frame(kDt);
  }
  eng::Scene& scene() { return *engine_.scene(); }
  eng::Assets& assets() { return assets_; }

 private:
  void KeepBoltsFlying() {
    static const char* kinds[] = {"fire1", "fire2", "ice1", "ice2", "wind1", "wind2"};
    int flying = 0;
    for (eng::Object* o : scene().findAllWithTag("Effect")) flying += o->removing() ? 0 : 1;
    for (; flying < kBolts; ++flying, ++launched_) {
      bool right = launched_ % 2 == 0;
      float y = -3.6f + static_cast<float>(launched_ % 5) * 0.6f;
      eng::Object& b =
          scene().spawn(assets_.templ(kinds[launched_ % 6]), {right ? -15.0f : 19.0f, y, 0});
      if (auto* body = b.get<eng::Body>()) body->setVelocity({right ? 8.0f : -8.0f, 0});
    }
  }

  eng::LogCapture quiet_;
  eng::Assets assets_;
  eng::ScriptedInput idle_;
  eng::Input input_{&idle_};
  eng::SilentAudio audio_{[this] { return engine_.scene() ? engine_.scene()->clock().time : 0.0; }};
  eng::Engine engine_;
  long long launched_ = 0;
};

void Report(benchmark::State& state, std::vector<double>& ms) {
  std::sort(ms.begin(), ms.end());
  state.counters["median_ms"] = ms.empty() ? 0 : ms[ms.size() / 2];
  state.counters["p95_ms"] = ms.empty() ? 0 : ms[ms.size() * 95 / 100];
}

void BM_PlaySceneLogic(benchmark::State& state) {
  PlayBench play;
  std::vector<double> ms;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    play.Frame();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - t0;
    state.SetIterationTime(took.count());
    ms.push_back(took.count() * 1000);
  }
  Report(state, ms);
}
BENCHMARK(BM_PlaySceneLogic)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_PlaySceneDraw(benchmark::State& state) {
  PlayBench play;
  eng::OffscreenTarget target(1280, 720);
  eng::Renderer renderer(target, play.assets());
  for (int i = 0; i < 5; ++i) {  // every picture loaded and every text rendered once
    play.Frame();
    renderer.draw(play.scene());
  }
  std::vector<double> ms;
  for (auto _ : state) {
    play.Frame();
    const auto t0 = std::chrono::steady_clock::now();
    renderer.draw(play.scene());
    SDL_RenderFlush(target.renderer());
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - t0;
    state.SetIterationTime(took.count());
    ms.push_back(took.count() * 1000);
  }
  Report(state, ms);
  state.counters["draws"] = renderer.drawCalls();
  if (const char* shot = std::getenv("SPELLWARD_BENCH_SHOT")) target.savePng(shot);
}
BENCHMARK(BM_PlaySceneDraw)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
