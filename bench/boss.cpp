// The boss fight's cost: BM_BossMidPattern is one frame of game logic on the play field at
// level 10 (nothing drawn) with the boss running its patterns against the hero and a blade,
// a fire ball and a lightning bolt in flight. Between timed frames the boss's thinks are cut
// short and spent magics replaced, so that every timed frame is a frame of the fight itself.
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
#include "engine/physics/Body.h"
#include "game/boss/Monster_Boss1.h"
#include "game/flow/GameManager.h"
#include "game/player/Player.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;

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
    engine_.setInputHook([this](eng::Scene&) { input_.beginFrame(); });
    engine_.setOutputHook([this](eng::Scene&) { audio_.update(); });
    game::GameManager::gameLevel = 10;
    engine_.loadSceneNow("PlayScene");
  }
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

/// A copy of `templ` at `at` moving at `v`, unless one already flies.
void KeepFlying(PlayBench& play, const char* templ, eng::Vec3 at, eng::Vec2 v) {
  if (play.scene().find(std::string(templ) + "(Clone)")) return;
  eng::Object& o = play.scene().spawn(play.assets().templ(templ), at);
  if (auto* b = o.get<eng::Body>()) b->setVelocity(v);
}

void BM_BossMidPattern(benchmark::State& state) {
  PlayBench play;
  play.Frames(30);  // the hero is made and lands
  // He takes the blows for as long as the benchmark runs: a defeat would clear the field.
  if (eng::Object* hero = play.scene().find("Player"))
    if (auto* p = hero->get<game::Player>()) p->health = p->healthMax = 1e6f;
  eng::Object& bossObj = play.scene().spawn(play.assets().templ("Boss1"), {-3.5f, -4.0f, 0});
  auto* boss = bossObj.get<game::Monster_Boss1>();
  boss->gamelevel = 10;
  play.Frames(2);
  std::vector<double> ms;
  int midPattern = 0;
  for (auto _ : state) {
    if (boss->flag_think) boss->flag_think_done = true;  // straight to the next pattern
    KeepFlying(play, "MonsterAttackBossBlade", {-12, -3.75f, 0}, {6, 0});
    KeepFlying(play, "MonsterAttackBossFire", {14, -4.0f, 0}, {-4.5f, 0});
    KeepFlying(play, "MonsterAttackBossLightning", {8, 2, 0}, {0, -7});
    const auto t0 = std::chrono::steady_clock::now();
    play.Frames(1);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - t0;
    state.SetIterationTime(took.count());
    ms.push_back(took.count() * 1000);
    if (!play.scene().find("Boss1(Clone)")) {
      state.SkipWithError("the boss left the field");
      break;
    }
    midPattern += boss->flag_attack;
  }
  std::sort(ms.begin(), ms.end());
  state.counters["median_ms"] = ms.empty() ? 0 : ms[ms.size() / 2];
  state.counters["p95_ms"] = ms.empty() ? 0 : ms[ms.size() * 95 / 100];
  state.counters["share_mid_pattern"] =
      ms.empty() ? 0 : static_cast<double>(midPattern) / static_cast<double>(ms.size());
}
BENCHMARK(BM_BossMidPattern)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
