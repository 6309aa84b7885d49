// The boss fight's cost: BM_BossMidPattern is one frame of game logic on the play field at
// level 10 (nothing drawn) with the boss running its patterns against the hero and a blade,
// a fire ball and a lightning bolt in flight. Between timed frames the boss's thinks are cut
// short and spent magics replaced, so that every timed frame is a frame of the fight itself.
#include "HeadlessGame.h"
#include "engine/physics/Body.h"
#include "game/boss/Monster_Boss1.h"
#include "game/player/Player.h"
#include "game/state/GameState.h"

namespace {

using PlayBench = bench::HeadlessGame;

/// A copy of `templ` at `at` moving at `v`, unless one already flies.
void KeepFlying(PlayBench& play, const char* templ, eng::Vec3 at, eng::Vec2 v) {
  if (play.scene().find(std::string(templ) + "(Clone)")) return;
  eng::Object& o = play.scene().spawn(play.assets().templ(templ), at);
  if (auto* b = o.get<eng::Body>()) b->setVelocity(v);
}

void BM_BossMidPattern(benchmark::State& state) {
  PlayBench play("PlayScene", [](eng::Services& s) { game::GameState::of(s).gameLevel = 10; });
  play.Frames(30);  // the hero is made and lands
  // He takes the blows for as long as the benchmark runs: a defeat would clear the field.
  if (eng::Object* hero = play.scene().find("Player"))
    if (auto* p = hero->get<game::Player>()) p->health = p->healthMax = 1e6f;
  eng::Object& bossObj = play.scene().spawn(play.assets().templ("Boss1"), {-3.5f, -4.0f, 0});
  auto* boss = bossObj.get<game::Monster_Boss1>();
  boss->gamelevel = 10;
  play.Frames(2);
  int frames = 0, midPattern = 0;
  bool gone = false;
  bench::TimeEachIteration(
      state,
      [&] {
        if (gone) return;
        play.Frames(1);
        ++frames;
        midPattern += boss->flag_attack;
      },
      [&] {
        gone = gone || !play.scene().find("Boss1(Clone)");
        if (gone) {
          state.SkipWithError("the boss left the field");
          return;
        }
        if (boss->flag_think) boss->flag_think_done = true;  // straight to the next pattern
        KeepFlying(play, "MonsterAttackBossBlade", {-12, -3.75f, 0}, {6, 0});
        KeepFlying(play, "MonsterAttackBossFire", {14, -4.0f, 0}, {-4.5f, 0});
        KeepFlying(play, "MonsterAttackBossLightning", {8, 2, 0}, {0, -7});
      });
  state.counters["share_mid_pattern"] =
      frames == 0 ? 0 : static_cast<double>(midPattern) / static_cast<double>(frames);
}
BENCHMARK(BM_BossMidPattern)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
