// The real play scene, as the game ships it: the round controller, the hero, the core, the
// play canvas, and ten bolts kept in flight across the field. Two figures:
//  - BM_PlaySceneLogic: one frame of game logic (input, physics steps, frame steps, delayed
//    calls, animators, late steps), nothing drawn;
//  - BM_PlaySceneDraw: that frame drawn off-screen at 1280×720.
// SPELLWARD_BENCH_SHOT=<file.png> saves the last frame drawn, to see what was measured.
#include <SDL.h>
#include <stdlib.h>

#include "HeadlessGame.h"
#include "engine/physics/Body.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/Renderer.h"

namespace {

constexpr int kBolts = 10;

// The play scene running headless, with bolts of every kind flying to and fro above the
// ground: whenever fewer than ten fly, a new one is launched from a field edge.
class PlayBench {
 public:
  PlayBench() {
    for (int i = 0; i < 60; ++i) Frame();  // settle: the hero lands, setups have run
  }

  void Frame() {
    KeepBoltsFlying();
    game_.Frames(1);
  }
  eng::Scene& scene() { return game_.scene(); }
  eng::Assets& assets() { return game_.assets(); }

 private:
  void KeepBoltsFlying() {
    static const char* kinds[] = {"fire1", "fire2", "ice1", "ice2", "wind1", "wind2"};
    int flying = 0;
    for (eng::Object* o : scene().findAllWithTag("Effect")) flying += o->removing() ? 0 : 1;
    for (; flying < kBolts; ++flying, ++launched_) {
      bool right = launched_ % 2 == 0;
      float y = -3.6f + static_cast<float>(launched_ % 5) * 0.6f;
      eng::Object& b =
          scene().spawn(assets().templ(kinds[launched_ % 6]), {right ? -15.0f : 19.0f, y, 0});
      if (auto* body = b.get<eng::Body>()) body->setVelocity({right ? 8.0f : -8.0f, 0});
    }
  }

  bench::HeadlessGame game_{"PlayScene"};
  long long launched_ = 0;
};

void BM_PlaySceneLogic(benchmark::State& state) {
  PlayBench play;
  bench::TimeEachIteration(state, [&] { play.Frame(); });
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
  bench::TimeEachIteration(
      state,
      [&] {
        renderer.draw(play.scene());
        SDL_RenderFlush(target.renderer());
      },
      [&] { play.Frame(); });
  state.counters["draws"] = renderer.drawCalls();
  if (const char* shot = std::getenv("SPELLWARD_BENCH_SHOT")) target.savePng(shot);
}
BENCHMARK(BM_PlaySceneDraw)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
