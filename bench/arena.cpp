// Crowds of monsters, to see what they cost:
//  - BM_ArenaGoblins/N: one frame of game logic in the arena with N goblins walking on the
//    core and the hero (nothing drawn); the cost per goblin should stay flat as N grows;
//  - BM_HudTwentyMonsters: the play field's HUD written and its floating bars and edge
//    pointers rebuilt for the hero and twenty monsters, some of them beyond the screen.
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
#include "game/flow/MonsterGenerator.h"
#include "game/ui/BarControl.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;

// A shipped scene running headless with nobody at the controls.
class SceneBench {
 public:
  explicit SceneBench(const std::string& name)
      : assets_((eng::GlobalState::resetAll(), SPELLWARD_SOURCE_ASSETS),
                {SPELLWARD_GENERATED_ASSETS}) {
    assets_.loadLayers();
    eng::Services& s = engine_.services();
    s.input = &input_;
    s.audio = &audio_;
    s.assets = &assets_;
    engine_.setSceneLoader(
        [this](const std::string& n, eng::Services& sv) { return assets_.loadScene(n, sv); });
    engine_.setInputHook([this](eng::Scene&) { input_.beginFrame(); });
    engine_.setOutputHook([this](eng::Scene&) { audio_.update(); });
    engine_.loadSceneNow(name);
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine_.frame(kDt);
  }
  eng::Scene& scene() { return *engine_.scene(); }
  eng::Assets& assets() { return assets_; }

  // `n` goblins spread evenly over the field from x0 to x1, on the ground.
  void SpreadGoblins(int n, float x0, float x1) {
    const eng::Template& goblin = assets_.templ("goblin");
    for (int i = 0; i < n; ++i) {
      float x = n == 1 ? x0 : x0 + (x1 - x0) * static_cast<float>(i) / static_cast<float>(n - 1);
      scene().spawn(goblin, {x, -4.3f, 0});
    }
  }

 private:
  eng::LogCapture quiet_;
  eng::Assets assets_;
  eng::ScriptedInput idle_;
  eng::Input input_{&idle_};
  eng::SilentAudio audio_{[this] { return engine_.scene() ? engine_.scene()->clock().time : 0.0; }};
  eng::Engine engine_;
};

void Report(benchmark::State& state, std::vector<double>& ms) {
  std::sort(ms.begin(), ms.end());
  state.counters["median_ms"] = ms.empty() ? 0 : ms[ms.size() / 2];
  state.counters["p95_ms"] = ms.empty() ? 0 : ms[ms.size() * 95 / 100];
}

void BM_ArenaGoblins(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  SceneBench arena("Arena");
  // The arena's own generators stay out of it: the crowd is made at once, all over the field.
  for (eng::Object* o : arena.scene().objects())
    if (auto* g = o->get<game::MonsterGenerator>()) g->max_num = 0;
  arena.SpreadGoblins(n, -17.0f, 21.0f);
  arena.Frames(60);  // setups run, everyone lands and starts to walk
  std::vector<double> ms;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    arena.Frames(1);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - t0;
    state.SetIterationTime(took.count());
    ms.push_back(took.count() * 1000);
  }
  Report(state, ms);
  state.counters["us_per_goblin"] = state.counters["median_ms"] * 1000.0 / n;
  state.counters["monsters"] = static_cast<double>(arena.scene().findAllWithTag("Monster").size());
}
BENCHMARK(BM_ArenaGoblins)
    ->Arg(25)
    ->Arg(50)
    ->Arg(100)
    ->Arg(200)
    ->Arg(400)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_HudTwentyMonsters(benchmark::State& state) {
  SceneBench play("PlayScene");
  play.Frames(30);  // the hero is made and lands; the first monster is seconds away
  // Twenty monsters from one field edge to the other: most on screen, some beyond each edge.
  play.SpreadGoblins(20, -17.0f, 21.0f);
  play.Frames(2);
  game::BarControl* bars = nullptr;
  for (eng::Object* o : play.scene().objects())
    if (auto* b = o->get<game::BarControl>()) bars = b;
  if (!bars) {
    state.SkipWithError("the play scene has no BarControl");
    return;
  }
  std::vector<double> ms;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    bars->RefreshHud();
    bars->RebuildFloating();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - t0;
    state.SetIterationTime(took.count());
    ms.push_back(took.count() * 1000);
  }
  Report(state, ms);
  state.counters["bars"] = static_cast<double>(bars->monsterBars().size());
  state.counters["pointers"] = static_cast<double>(bars->pointers().size());
}
BENCHMARK(BM_HudTwentyMonsters)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
