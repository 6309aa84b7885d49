// The built-in player on the real play field: it gets from the start screen through level 1,
// it retries after the hero is killed, it climbs to a monster that stays up on a platform, and
// everything it does is pointer events on the on-screen buttons (a replay of its events alone
// plays the very same game).
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/autoplay/Autoplayer.h"
#include "game/flow/GameManager.h"
#include "game/monsters/MonsterAttackMelee.h"
#include "game/monsters/Monster_Imp.h"
#include "game/player/Player.h"
#include "game/state/GameState.h"
#include "support/GameSandbox.h"

namespace {

using game::Autoplayer;
using game::AutoplaySettings;

AutoplaySettings OneLevel(double skill = 0.5) {
  AutoplaySettings s;
  s.skill = skill;
  s.seed = 7;
  s.lastLevel = 1;
  s.keepLog = true;
  return s;
}

// Runs frames with the player at the controls until it is done or `frames` have passed.
void Play(test::GameSandbox& g, Autoplayer& player, int frames) {
  g.input.setBackend(&player);
  for (int i = 0; i < frames && !player.done(); ++i) {
    g.frames(1);
    player.look(g.scene());
  }
}

// Blows at the hero, one a frame for a second, with the hero at its last breath: even a
// dodging hero is caught.
void KillHero(test::GameSandbox& g, Autoplayer& player) {
  for (int i = 0; i < 60; ++i) {
    eng::Object* hero = g.scene().find("Player");
    if (!hero || hero->get<game::Player>()->health <= 0) return;
    hero->get<game::Player>()->health = 0.01f;
    g.spawn("MonsterAttack_Melee", hero->position()).get<game::MonsterAttackMelee>()->power = 5;
    Play(g, player, 1);
  }
}

// What the field looks like: enough to tell two games apart.
struct Outcome {
  float heroX = 0, heroY = 0, heroHealth = 0;
  int coins = 0, monsters = 0;
  friend bool operator==(const Outcome&, const Outcome&) = default;
};
Outcome Look(test::GameSandbox& g) {
  Outcome o;
  if (eng::Object* hero = g.scene().find("Player")) {
    o.heroX = hero->position().x;
    o.heroY = hero->position().y;
    o.heroHealth = hero->get<game::Player>()->health;
    o.coins = hero->get<game::Player>()->coin;
  }
  o.monsters = static_cast<int>(g.scene().findAllWithTag("Monster").size());
  return o;
}

TEST(Autoplay, TapsThroughTheStartScreenAndClearsLevelOne) {
  eng::LogCapture log;
  test::GameSandbox g;
  g.load("StartScene");
  Autoplayer player(OneLevel());
  Play(g, player, 60 * 400);
  ASSERT_TRUE(player.done());
  EXPECT_EQ(g.scene().name(), "PlayScene");
  ASSERT_EQ(player.report().results().size(), 1u);
  const game::LevelResult& r = player.report().results()[0];
  EXPECT_EQ(r.level, 1);
  EXPECT_EQ(r.outcome, "cleared");
  EXPECT_EQ(r.retries, 0);
  EXPECT_GT(r.coins, 0) << "coins lie where goblins fall; the player walks over them";
}

TEST(Autoplay, RetriesAfterTheHeroIsKilled) {
  eng::LogCapture log;
  test::GameSandbox g;
  g.load("PlayScene");
  Autoplayer player(OneLevel());
  Play(g, player, 60 * 20);
  KillHero(g, player);
  Play(g, player, 60 * 10);
  EXPECT_EQ(player.report().defeatsHere(), 1);
  // Retry tapped: the hero is back on its feet and the level goes on.
  EXPECT_GT(g.scene().find("Player")->get<game::Player>()->health, 0.0f);
  EXPECT_TRUE(player.report().playing());
  Play(g, player, 60 * 400);
  ASSERT_EQ(player.report().results().size(), 1u);
  EXPECT_EQ(player.report().results()[0].outcome, "cleared");
  EXPECT_EQ(player.report().results()[0].retries, 1);
}

TEST(Autoplay, GivesUpAfterItsTriesAreSpent) {
  eng::LogCapture log;
  test::GameSandbox g;
  g.load("PlayScene");
  AutoplaySettings s = OneLevel();
  s.tries = 1;
  Autoplayer player(s);
  Play(g, player, 60 * 5);
  KillHero(g, player);
  Play(g, player, 60 * 10);
  EXPECT_TRUE(player.done());
  ASSERT_EQ(player.report().results().size(), 1u);
  EXPECT_EQ(player.report().results()[0].outcome, "lost");
}

// An imp that cannot walk, on the low platform west of the Core, stays out of the hero's
// bolts, which fly level: he jumps up onto the platform and fells it, and the level ends.
TEST(Autoplay, JumpsUpOntoAPlatformToAMonsterThatStaysUpThere) {
  eng::LogCapture log;
  test::GameSandbox g;
  g.load("PlayScene");
  Autoplayer player(OneLevel(0.8));
  const auto* gm = game::GameManager::find(g.scene());
  ASSERT_NE(gm, nullptr);
  for (int i = 0; i < 600 && g.state().current_phase != game::GameManager::kPhaseDefence; ++i)
    Play(g, player, 1);
  ASSERT_EQ(g.state().current_phase, game::GameManager::kPhaseDefence);
  constexpr float kPlatformTop = -3.0f, kImpAbove = 0.33f;
  eng::Object& o = g.spawn("Imp", {-10.5f, kPlatformTop + kImpAbove, 0});
  o.get<game::Monster_Imp>()->speed_default = 0;
  g.state().monster_lives += 1;  // counted with the level's own monsters
  const eng::ObjectRef imp(&o);
  Play(g, player, 60 * 400);
  EXPECT_FALSE(imp) << "the imp is still up there";
  // Cleared at the first try: the imp was felled, not swept off by a retry's fresh start.
  ASSERT_EQ(player.report().results().size(), 1u);
  EXPECT_EQ(player.report().results()[0].outcome, "cleared");
  EXPECT_EQ(player.report().results()[0].retries, 0);
}

TEST(Autoplay, ItsPointerEventsAloneReplayTheSameGame) {
  eng::LogCapture log;
  constexpr int kFrames = 60 * 45;
  Outcome played;
  std::vector<game::FingerEvent> events;
  {
    test::GameSandbox g;
    g.load("PlayScene");
    AutoplaySettings s = OneLevel(0.8);
    Autoplayer player(s);
    Play(g, player, kFrames);
    played = Look(g);
    events = player.fingers().log();
  }
  ASSERT_GT(events.size(), 20u);
  for (const game::FingerEvent& e : events) {
    EXPECT_FALSE(e.button.empty());
    EXPECT_GE(e.event.id, game::Fingers::kFirstFinger);
    EXPECT_NE(e.event.kind, eng::PointerEvent::Kind::Move);
  }
  // The same game with nobody but a script making those touches.
  test::GameSandbox g;
  g.load("PlayScene");
  for (const game::FingerEvent& e : events)
    g.script.at(e.frame, [e](eng::ScriptedInput& in) {
      if (e.event.kind == eng::PointerEvent::Kind::Down)
        in.pointerDown(e.event.id, e.event.screen.x, e.event.screen.y);
      else
        in.pointerUp(e.event.id, e.event.screen.x, e.event.screen.y);
    });
  g.frames(kFrames);
  EXPECT_EQ(Look(g), played);
  EXPECT_NE(played.heroX, 2.5f) << "the hero was steered away from where it starts";
}

}  // namespace
