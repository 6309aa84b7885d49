#pragma once
// The game as the benchmarks run it: the shipped assets and generated art, one scene, no
// window, no sound device and nobody at the controls, stepped at 60 frames a second. Each
// benchmark builds what it measures on top (bolts in flight, a crowd, a wave, a boss).
#include <benchmark/benchmark.h>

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
#include "engine/ui/PointerDispatch.h"

namespace bench {

inline constexpr float kDt = 1.0f / 60.0f;

class HeadlessGame {
 public:
  /// Loads `scene` in a fresh engine; `before` gets the engine's services before the load
  /// (to set values of the game state such as the level).
  template <class Before>
  HeadlessGame(const std::string& scene, Before before)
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
    before(engine_.services());
    engine_.loadSceneNow(scene);
  }
  explicit HeadlessGame(const std::string& scene) : HeadlessGame(scene, [](eng::Services&) {}) {}

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine_.frame(kDt);
  }
  eng::Scene& scene() { return *engine_.scene(); }
  eng::Assets& assets() { return assets_; }

 private:
  eng::LogCapture quiet_;
  eng::Assets assets_;
  eng::ScriptedInput idle_;
  eng::Input input_{&idle_};
  eng::SilentAudio audio_{[this] { return engine_.scene() ? engine_.scene()->clock().time : 0.0; }};
  eng::Engine engine_;
};

/// Times `step` once per benchmark iteration as the iteration's own time, after an untimed
/// `before`, and reports the median and 95th percentile in milliseconds.
template <class Step, class Before>
void TimeEachIteration(benchmark::State& state, Step step, Before before) {
  std::vector<double> ms;
  for (auto _ : state) {
    before();
    const auto t0 = std::chrono::steady_clock::now();
    step();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - t0;
    state.SetIterationTime(took.count());
    ms.push_back(took.count() * 1000);
  }
  std::sort(ms.begin(), ms.end());
  state.counters["median_ms"] = ms.empty() ? 0 : ms[ms.size() / 2];
  state.counters["p95_ms"] = ms.empty() ? 0 : ms[ms.size() * 95 / 100];
}
template <class Step>
void TimeEachIteration(benchmark::State& state, Step step) {
  TimeEachIteration(state, step, [] {});
}

}  // namespace bench
