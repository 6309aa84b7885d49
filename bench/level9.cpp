// The busiest wave of level 9 in full swing, in the real play scene: every monster of the
// level's spawn row on the field at once (made from the round controller's templates at their
// spawn anchors, scaled by the level factor of a run begun at level 1), walking on the core
// and the hero with their marks up, the coins they dropped lying about, and a fire wall and a
// blizzard burning and freezing in their midst. Two figures:
//  - BM_Level9Logic: one frame of game logic (input, physics steps, frame steps, delayed
//    calls, animators, late steps), nothing drawn;
//  - BM_Level9Draw: that frame drawn off-screen at 1280×720.
// The hero and the core are kept alive and the monsters' health topped up, outside the timed
// part, so the wave stays whole for as long as the benchmark runs. SPELLWARD_BENCH_SHOT=<file>
// saves the last frame drawn.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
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
#include "game/core/Core.h"
#include "game/flow/DataFields.h"
#include "game/flow/GameManager.h"
#include "game/player/Player.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr int kLevel = 9;
/// Coins lying on the field per monster: what the wave's first deaths left behind.
constexpr int kCoinsPerMonster = 2;

class Level9Bench {
 public:
  Level9Bench()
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
    // A run begun at level 1: its defence phase grows the level step once; then on to 9. The
    // round controller's own spawner is held back; the wave is made here, all at once.
    engine_.loadSceneNow("PlayScene");
    for (int i = 0; i < 2; ++i) engine_.frame(kDt);
    gm_ = game::GameManager::find(scene());
    gm_->spawn_delay = 1e9f;
    game::GameManager::gameLevel = kLevel;
    SpawnWave();
    ScatterCoins();
    for (int i = 0; i < 120; ++i) Frame();  // they land, spread out and close in
  }

  void Frame() {
    KeepGoing();
    engine_.frame(kDt);
  }
  eng::Scene& scene() { return *engine_.scene(); }
  eng::Assets& assets() { return assets_; }
  int monsters() { return static_cast<int>(scene().findAllWithTag("Monster").size()); }

 private:
  // Every entry of the level's row, made as the round controller makes one: at its anchor,
  // health, limit and power times the level factor, the kind's walking speed.
  void SpawnWave() {
    const eng::TemplateRef* kinds[] = {&gm_->monster_goblin, &gm_->monster_goblin_red,
                                       &gm_->monster_imp,    &gm_->monster_imp_fire,
                                       &gm_->monster_orc,    &gm_->monster_ent};
    static const float kSpeeds[] = {1.5f, 2.0f, 3.5f, 2.0f, 1.0f, 1.0f};
    const float factor = gm_->levelFactor();
    const auto& row = game::GameManager::kSpawnTable[game::GameManager::spawnRow(kLevel)];
    for (int entry : row) {
      const int kind = std::abs(entry);
      if (kind < 1 || kind > 6 || !*kinds[kind - 1]) continue;
      eng::Object* anchor = (entry > 0 ? gm_->spawnPoint : gm_->spawnPoint2).get();
      const float side = entry > 0 ? 1.0f : -1.0f;
      const bool big = kind >= 5;
      eng::Vec3 at = anchor->position();
      at.x += side * (big ? 1.5f : 1.0f);
      at.y += big ? 0.5f : 0.0f;
      at.z = 0;
      eng::Object& m = scene().spawn(*kinds[kind - 1], at, 0);
      for (const char* f : {"health", "healthMax", "power"})
        if (float* v = game::FloatField(m, f)) *v *= factor;
      if (float* v = game::FloatField(m, "speed_default")) *v = kSpeeds[kind - 1];
      wave_.emplace_back(&m);
    }
  }

  void ScatterCoins() {
    const eng::Template& coin = assets_.templ("Item_Coin");
    const int n = static_cast<int>(wave_.size()) * kCoinsPerMonster;
    for (int i = 0; i < n; ++i)
      scene().spawn(coin, {-16.0f + 36.0f * static_cast<float>(i) / static_cast<float>(n), -4, 0});
  }

  // Outside the timed part: nobody dies, and the two area spells are cast again, where the
  // hero would cast them, as soon as they have burnt out.
  void KeepGoing() {
    game::Player* hero = gm_->heroPlayer();
    if (hero) hero->health = hero->healthMax;
    if (eng::Object* c = scene().findWithTag("Core"))
      if (auto* core = c->get<game::Core>()) core->health = core->health_max;
    for (const eng::ObjectRef& m : wave_)
      if (m)
        if (float* h = game::FloatField(*m, "health")) *h = std::max(*h, 1000.0f);
    if (!hero) return;
    const eng::Vec3 p = gm_->hero()->position();
    if (!FindCopyOf("firewall_center"))
      for (int i = 0; i < 3; ++i) {
        const eng::TemplateRef* pieces[] = {&hero->firewall1, &hero->firewall2, &hero->firewall3};
        if (*pieces[i]) scene().spawn(*pieces[i], {p.x - 3 + static_cast<float>(i), p.y + 0.1f, 0});
      }
    if (hero->blizzard && !FindCopyOf(hero->blizzard.tpl->root().name()))
      if (eng::Object& b = scene().spawn(hero->blizzard, {p.x + 2.5f, p.y + 3.0f, 0});
          float* f = game::FloatField(b, "power"))
        *f = hero->power;
  }

  eng::Object* FindCopyOf(const std::string& templ) {
    eng::Object* o = scene().find(templ + "(Clone)");
    return o && !o->removing() ? o : nullptr;
  }

  eng::LogCapture quiet_;
  eng::Assets assets_;
  eng::ScriptedInput idle_;
  eng::Input input_{&idle_};
  eng::SilentAudio audio_{[this] { return engine_.scene() ? engine_.scene()->clock().time : 0.0; }};
  eng::Engine engine_;
  game::GameManager* gm_ = nullptr;
  std::vector<eng::ObjectRef> wave_;
};

void Report(benchmark::State& state, std::vector<double>& ms, Level9Bench& level) {
  std::sort(ms.begin(), ms.end());
  state.counters["median_ms"] = ms.empty() ? 0 : ms[ms.size() / 2];
  state.counters["p95_ms"] = ms.empty() ? 0 : ms[ms.size() * 95 / 100];
  state.counters["monsters"] = level.monsters();
  state.counters["objects"] = static_cast<double>(level.scene().objects().size());
}

void BM_Level9Logic(benchmark::State& state) {
  Level9Bench level;
  std::vector<double> ms;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    level.Frame();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - t0;
    state.SetIterationTime(took.count());
    ms.push_back(took.count() * 1000);
  }
  Report(state, ms, level);
}
BENCHMARK(BM_Level9Logic)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_Level9Draw(benchmark::State& state) {
  Level9Bench level;
  eng::OffscreenTarget target(1280, 720);
  eng::Renderer renderer(target, level.assets());
  for (int i = 0; i < 5; ++i) {  // every picture loaded and every text rendered once
    level.Frame();
    renderer.draw(level.scene());
  }
  std::vector<double> ms;
  for (auto _ : state) {
    level.Frame();
    const auto t0 = std::chrono::steady_clock::now();
    renderer.draw(level.scene());
    SDL_RenderFlush(target.renderer());
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - t0;
    state.SetIterationTime(took.count());
    ms.push_back(took.count() * 1000);
  }
  Report(state, ms, level);
  state.counters["draws"] = renderer.drawCalls();
  if (const char* shot = std::getenv("SPELLWARD_BENCH_SHOT")) target.savePng(shot);
}
BENCHMARK(BM_Level9Draw)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
