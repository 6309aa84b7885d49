// Crowds of monsters, to see what they cost:
//  - BM_ArenaGoblins/N: game logic in the arena with N goblins walking on the core and the
//    hero (nothing drawn), timed over the same window of frames of the fight at every size:
//    ms_per_frame is the median of three fresh fights; the cost per goblin should stay flat
//    as N grows;
//  - BM_HudTwentyMonsters: the play field's HUD written and its floating bars and edge
//    pointers rebuilt for the hero and twenty monsters, some of them beyond the screen.
#include <algorithm>
#include <chrono>
#include <vector>

#include "HeadlessGame.h"
#include "game/flow/MonsterGenerator.h"
#include "game/ui/BarControl.h"

namespace {

// `n` goblins spread evenly over the field from x0 to x1, on the ground.
void SpreadGoblins(bench::HeadlessGame& game, int n, float x0, float x1) {
  const eng::Template& goblin = game.assets().templ("goblin");
  for (int i = 0; i < n; ++i) {
    float x = n == 1 ? x0 : x0 + (x1 - x0) * static_cast<float>(i) / static_cast<float>(n - 1);
    game.scene().spawn(goblin, {x, -4.3f, 0});
  }
}

// The window of frames BM_ArenaGoblins times: every size is measured at the same stage of the
// fight, from the second second (everyone has landed and walks) to the fourth.
constexpr int kSettleFrames = 60;
constexpr int kWindowFrames = 120;

void BM_ArenaGoblins(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::vector<double> ms;
  double monsters = 0;
  for (auto _ : state) {
    bench::HeadlessGame arena("Arena");
    // The arena's own generators stay out of it: the crowd is made at once, all over the field.
    for (eng::Object* o : arena.scene().objects())
      if (auto* g = o->get<game::MonsterGenerator>()) g->max_num = 0;
    SpreadGoblins(arena, n, -17.0f, 21.0f);
    arena.Frames(kSettleFrames);  // setups run, everyone lands and starts to walk
    const auto t0 = std::chrono::steady_clock::now();
    arena.Frames(kWindowFrames);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - t0;
    state.SetIterationTime(took.count());
    ms.push_back(took.count() * 1000 / kWindowFrames);
    monsters = static_cast<double>(arena.scene().findAllWithTag("Monster").size());
  }
  std::sort(ms.begin(), ms.end());
  state.counters["ms_per_frame"] = ms[ms.size() / 2];  // the median window's
  state.counters["us_per_goblin"] = ms[ms.size() / 2] * 1000.0 / n;
  state.counters["monsters"] = monsters;  // still standing at the window's end
}
BENCHMARK(BM_ArenaGoblins)
    ->Arg(25)
    ->Arg(50)
    ->Arg(100)
    ->Arg(200)
    ->Arg(400)
    ->Arg(800)
    ->Arg(1600)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_HudTwentyMonsters(benchmark::State& state) {
  bench::HeadlessGame play("PlayScene");
  play.Frames(30);  // the hero is made and lands; the first monster is seconds away
  // Twenty monsters from one field edge to the other: most on screen, some beyond each edge.
  SpreadGoblins(play, 20, -17.0f, 21.0f);
  play.Frames(2);
  game::BarControl* bars = nullptr;
  for (eng::Object* o : play.scene().objects())
    if (auto* b = o->get<game::BarControl>()) bars = b;
  if (!bars) {
    state.SkipWithError("the play scene has no BarControl");
    return;
  }
  bench::TimeEachIteration(state, [&] {
    bars->RefreshHud();
    bars->RebuildFloating();
  });
  state.counters["bars"] = static_cast<double>(bars->monsterBars().size());
  state.counters["pointers"] = static_cast<double>(bars->pointers().size());
}
BENCHMARK(BM_HudTwentyMonsters)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
