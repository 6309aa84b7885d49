// The busiest wave of level 9 in full swing, in the real play scene: every monster of the
// level's spawn row on the field at once (made from the round controller's templates at their
// spawn anchors, scaled by the level factor of a run begun at level 1), walking on the core
// and the hero with their marks up, the coins they dropped lying about, and a fire wall and a
// blizzard burning and freezing in their midst. Two figures:
//  - BM_Level9Logic: one frame of game logic (input, physics steps, frame steps, delayed
//    calls, animators, late steps), nothing drawn;
//  - BM_Level9Draw: that frame drawn off-screen at 1280×720, 1920×1080 and 2560×1440, with
//    the draws the renderer made.
// The hero and the core are kept alive and the monsters' health topped up, outside the timed
// part, so the wave stays whole for as long as the benchmark runs. SPELLWARD_BENCH_SHOT=<file>
// saves the last frame drawn.
#include <SDL.h>
#include <stdlib.h>
#ifdef SPELLWARD_GL_COUNTER
#include <dlfcn.h>
#endif

#include <algorithm>
#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include "HeadlessGame.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/PngWriter.h"
#include "engine/render/Renderer.h"
#include "game/core/Core.h"
#include "game/flow/GameManager.h"
#include "game/player/MageAttacks.h"
#include "game/player/Player.h"
#include "game/spells/BlizzardGenerator.h"
#include "game/state/GameState.h"
#include "game/state/MonsterBase.h"

namespace {

constexpr int kLevel = 9;
/// Coins lying on the field per monster: what the wave's first deaths left behind.
constexpr int kCoinsPerMonster = 2;

class Level9Bench {
 public:
  Level9Bench() {
    // A run begun at level 1: its defence phase grows the level step once; then on to 9. The
    // round controller's own spawner is held back; the wave is made here, all at once.
    game_.Frames(2);
    gm_ = game::GameManager::find(scene());
    gm_->spawn_delay = 1e9f;
    game::GameState::of(scene()).gameLevel = kLevel;
    SpawnWave();
    ScatterCoins();
    for (int i = 0; i < 120; ++i) Frame();  // they land, spread out and close in
  }

  void Frame() {
    KeepGoing();
    game_.Frames(1);
  }
  eng::Scene& scene() { return game_.scene(); }
  eng::Assets& assets() { return game_.assets(); }
  int monsters() { return static_cast<int>(scene().findAllWithTag("Monster").size()); }

 private:
  // Every entry of the level's row, made by the round controller: at its anchor, scaled
  // by the level factor.
  void SpawnWave() {
    const auto& row = game::GameManager::kSpawnTable[game::GameManager::spawnRow(kLevel)];
    for (int entry : row)
      if (eng::Object* m = entry != 0 ? gm_->Spawn(entry) : nullptr) wave_.emplace_back(m);
  }

  void ScatterCoins() {
    const eng::Template& coin = assets().templ("Item_Coin");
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
        if (auto* v = m->get<game::MonsterBase>()) v->health = std::max(v->health, 1000.0f);
    if (!hero) return;
    const game::MageAttacks* mage = hero->attacksAs<game::MageAttacks>();
    if (!mage) return;
    const eng::Vec3 p = gm_->hero()->position();
    if (!FindCopyOf("firewall_center"))
      for (int i = 0; i < 3; ++i) {
        const eng::TemplateRef* pieces[] = {&mage->firewall1, &mage->firewall2, &mage->firewall3};
        if (*pieces[i]) scene().spawn(*pieces[i], {p.x - 3 + static_cast<float>(i), p.y + 0.1f, 0});
      }
    if (mage->blizzard && !FindCopyOf(mage->blizzard.tpl->root().name()))
      if (eng::Object& b = scene().spawn(mage->blizzard, {p.x + 2.5f, p.y + 3.0f, 0});
          auto* g = b.get<game::BlizzardGenerator>())
        g->power = hero->power;
  }

  eng::Object* FindCopyOf(const std::string& templ) {
    eng::Object* o = scene().find(templ + "(Clone)");
    return o && !o->removing() ? o : nullptr;
  }

  bench::HeadlessGame game_{"PlayScene"};
  game::GameManager* gm_ = nullptr;
  std::vector<eng::ObjectRef> wave_;
};

void Count(benchmark::State& state, Level9Bench& level) {
  state.counters["monsters"] = level.monsters();
  state.counters["objects"] = static_cast<double>(level.scene().objects().size());
}

void BM_Level9Logic(benchmark::State& state) {
  Level9Bench level;
  bench::TimeEachIteration(state, [&] { level.Frame(); });
  Count(state, level);
}
BENCHMARK(BM_Level9Logic)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_Level9Draw(benchmark::State& state) {
  Level9Bench level;
  eng::OffscreenTarget target(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  eng::Renderer renderer(target, level.assets());
  for (int i = 0; i < 5; ++i) {  // every picture loaded and every text rendered once
    level.Frame();
    renderer.draw(level.scene());
  }
  bench::TimeEachIteration(
      state,
      [&] {
        renderer.draw(level.scene());
        SDL_RenderFlush(target.renderer());
      },
      [&] { level.Frame(); });
  Count(state, level);
  state.counters["draws"] = renderer.drawCalls();
  if (const char* shot = std::getenv("SPELLWARD_BENCH_SHOT")) target.savePng(shot);
}
BENCHMARK(BM_Level9Draw)
    ->Args({1280, 720})
    ->Args({1920, 1080})
    ->Args({2560, 1440})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// SPELLWARD_SOFT_SHOTS=<folder>: frames of the wave drawn off-screen by one software
// renderer, as the timed case draws them (scaled copies and the kept backdrop in play), at
// three sizes, written there as PNGs to compare two builds pixel for pixel (`cmp`). Nothing is
// timed.
void BM_SoftShots(benchmark::State& state) {
  const char* dir = std::getenv("SPELLWARD_SOFT_SHOTS");
  if (!dir) {
    state.SkipWithError("SPELLWARD_SOFT_SHOTS not set");
    return;
  }
  for (auto _ : state) {
  }
  const std::pair<int, int> sizes[] = {{1280, 720}, {2560, 1440}, {1003, 563}};
  for (const auto& [w, h] : sizes) {
    Level9Bench level;
    eng::OffscreenTarget target(w, h);
    eng::Renderer renderer(target, level.assets());
    for (int i = 0; i < 24; ++i) {
      level.Frame();
      renderer.draw(level.scene());
      if (i % 3 == 2)
        target.savePng(std::string(dir) + "/" + std::to_string(w) + "-level9-" + std::to_string(i) +
                       ".png");
    }
  }
}
BENCHMARK(BM_SoftShots)->Iterations(1);

#ifdef SPELLWARD_GL_COUNTER
// The GL draws made so far, as the counting library SDL loaded in place of libGL tells them.
long long GlDraws() {
  void* lib = dlopen(SPELLWARD_GL_COUNTER, RTLD_LAZY | RTLD_NOLOAD);
  auto* count = lib ? reinterpret_cast<long long (*)()>(dlsym(lib, "spellwardGlDraws")) : nullptr;
  return count ? count() : -1;
}

// The same frame through a hidden window's OpenGL renderer at 1280×720 (needs a display:
// run under xvfb-run), the way the game draws on a screen: the renderer's own draws
// ("draws") and the draw calls that reached the GL driver in the frame ("gl_draws"). The
// frame's time is the drawing's and the driver's (llvmpipe works on the processor);
// "renderer_ms" is the drawing's own part, the median time of the game's renderer and SDL's
// command queue before the flush hands the frame to the driver.
void BM_Level9DrawGl(benchmark::State& state) {
  setenv("SDL_OPENGL_LIBRARY", SPELLWARD_GL_COUNTER, 0);
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
  // A renderer asked for by name stops batching unless told to; the game's window takes the
  // first accelerated driver and batches.
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    state.SkipWithError((std::string("no display: ") + SDL_GetError()).c_str());
    return;
  }
  SDL_Window* window =
      SDL_CreateWindow("bench", 0, 0, 1280, 720, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  SDL_Renderer* gl = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
  if (!gl || GlDraws() < 0) {
    state.SkipWithError("no OpenGL renderer counted");
    if (window) SDL_DestroyWindow(window);
    return;
  }
  {
    Level9Bench level;
    eng::Renderer renderer(gl, level.assets());
    for (int i = 0; i < 5; ++i) {
      level.Frame();
      renderer.draw(level.scene());
      SDL_RenderPresent(gl);
    }
    long long glDraws = 0;
    std::vector<double> rendererMs;
    bench::TimeEachIteration(
        state,
        [&] {
          const long long before = GlDraws();
          const auto t0 = std::chrono::steady_clock::now();
          renderer.draw(level.scene());
          const std::chrono::duration<double, std::milli> own =
              std::chrono::steady_clock::now() - t0;
          rendererMs.push_back(own.count());
          SDL_RenderFlush(gl);
          glDraws = GlDraws() - before;
        },
        [&] {
          SDL_RenderPresent(gl);
          level.Frame();
        });
    Count(state, level);
    state.counters["draws"] = renderer.drawCalls();
    state.counters["gl_draws"] = static_cast<double>(glDraws);
    std::sort(rendererMs.begin(), rendererMs.end());
    state.counters["renderer_ms"] = rendererMs.empty() ? 0 : rendererMs[rendererMs.size() / 2];
  }
  SDL_DestroyRenderer(gl);
  SDL_DestroyWindow(window);
}
BENCHMARK(BM_Level9DrawGl)->UseManualTime()->Unit(benchmark::kMillisecond);

// SPELLWARD_GL_SHOTS=<folder>: a few screens drawn through a hidden window's OpenGL renderer
// at two sizes (one at a whole scale of the art, one not) and written there as PNGs, each
// after a set number of frames of a fresh run, so that two builds' pictures can be compared
// pixel for pixel (`cmp`). Nothing is timed.
void WriteGlShot(SDL_Renderer* gl, eng::Renderer& renderer, eng::Scene& scene,
                 const std::string& file) {
  renderer.draw(scene);
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(gl, &w, &h);
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (shot &&
      SDL_RenderReadPixels(gl, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0)
    eng::savePng(shot, file);
  SDL_FreeSurface(shot);
  SDL_RenderPresent(gl);
}

void BM_GlShots(benchmark::State& state) {
  const char* dir = std::getenv("SPELLWARD_GL_SHOTS");
  if (!dir) {
    state.SkipWithError("SPELLWARD_GL_SHOTS not set");
    return;
  }
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    state.SkipWithError((std::string("no display: ") + SDL_GetError()).c_str());
    return;
  }
  for (auto _ : state) {
  }
  const std::pair<int, int> sizes[] = {{1280, 720}, {1003, 563}};
  for (const auto& [w, h] : sizes) {
    SDL_Window* window =
        SDL_CreateWindow("shots", 0, 0, w, h, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    SDL_Renderer* gl = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    const std::string at = std::string(dir) + "/" + std::to_string(w) + "-";
    {
      Level9Bench level;
      eng::Renderer renderer(gl, level.assets());
      for (int i = 0; i < 5; ++i) {
        level.Frame();
        WriteGlShot(gl, renderer, level.scene(), at + "level9-" + std::to_string(i) + ".png");
      }
    }
    struct Run {
      const char* name;
      int level;
      int frames;
    };
    for (const Run& r : {Run{"start", 1, 30}, Run{"level1", 1, 900}, Run{"level10", 10, 1500}}) {
      const std::string scene = r.name == std::string("start") ? "StartScene" : "PlayScene";
      bench::HeadlessGame game(
          scene, [&](eng::Services& s) { game::GameState::of(s).gameLevel = r.level; });
      eng::Renderer renderer(gl, game.assets());
      for (int i = 0; i < r.frames; ++i) {
        game.Frames(1);
        if (i % 150 == 0 || i + 1 == r.frames)
          WriteGlShot(gl, renderer, game.scene(), at + r.name + "-" + std::to_string(i) + ".png");
      }
    }
    SDL_DestroyRenderer(gl);
    SDL_DestroyWindow(window);
  }
}
BENCHMARK(BM_GlShots)->Iterations(1);
#endif

}  // namespace

BENCHMARK_MAIN();
