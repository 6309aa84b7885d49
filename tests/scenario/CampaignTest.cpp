// The first two levels played through the real play scene and its on-screen buttons only:
// the hero fights every monster of each row, walks over the coins they leave, watches the
// victory banner, passes through travel into the shop, buys an upgrade there, leaves it into
// the next level and clears that one too. And the other road: a hero who stands idle while
// the monsters break the core loses the level.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/core/Core.h"
#include "game/flow/GameManager.h"
#include "game/player/Player.h"
#include "game/state/GameState.h"
#include "scenario/ScriptedPlayer.h"
#include "support/GameSandbox.h"

namespace {

/// What the player saw while playing one level.
struct LevelRecord {
  std::set<std::string> kinds;      ///< copy names of the monsters that came
  std::set<std::uint64_t> spawned;  ///< serials of the monsters that came
  std::set<std::uint64_t> coins;    ///< serials of the coins dropped
  int coinsTaken = 0;               ///< coins that went into the hero's purse
  bool bannerShown = false;         ///< the victory banner was drawn
  int lowestLives = 0;              ///< the lowest monster count seen
};

class Campaign : public ::testing::Test {
 protected:
  /// Plays the defence phase of `level` until the level after it begins: fights first,
  /// gathers coins between monsters, waits out the banner; at most `seconds` of play.
  LevelRecord PlayLevel(int level, int seconds) {
    LevelRecord r;
    for (int frame = 0; frame < 60 * seconds && g.state().gameLevel == level; ++frame) {
      const int purse = g.hero().coin;
      for (eng::Object* o : g.scene().findAllWithTag("Monster"))
        if (r.spawned.insert(o->serial()).second) r.kinds.insert(o->name());
      for (eng::Object* o : g.scene().objects())
        if (o->name() == "Item_Coin(Clone)") r.coins.insert(o->serial());
      r.bannerShown = r.bannerShown || p.Shown("VictoryBanner");
      r.lowestLives = std::min(r.lowestLives, g.state().monster_lives);
      if (!p.FightStep() && !p.CollectStep()) p.Idle();
      r.coinsTaken += g.hero().coin - purse;
    }
    return r;
  }

  eng::LogCapture log;
  test::GameSandbox g;
  scenario::ScriptedPlayer p{g};
};

TEST_F(Campaign, TheHeroClearsLevelOneShopsAndClearsLevelTwo) {
  g.load("PlayScene");
  g.frames(2);
  ASSERT_EQ(g.state().gameLevel, 1);
  EXPECT_TRUE(log.contains("[GameLevel 1]Phase 1: Defense Phase"));

  // Level 1: ten goblins, one at a time.
  const int total1 = p.Manager().spawnTotal();
  const LevelRecord one = PlayLevel(1, 300);
  ASSERT_EQ(g.state().gameLevel, 2) << "level 1 was not cleared";
  EXPECT_TRUE(log.contains("[GameLevel 1] is Cleared."));
  EXPECT_TRUE(one.bannerShown);
  EXPECT_EQ(static_cast<int>(one.spawned.size()), total1);
  EXPECT_EQ(one.kinds, (std::set<std::string>{"goblin(Clone)"}));
  EXPECT_GE(one.coins.size(), one.spawned.size()) << "each monster leaves its sure coin";
  EXPECT_GT(one.coinsTaken, 0) << "the hero walked over coins";
  EXPECT_EQ(one.lowestLives, 0) << "each monster was counted off once";

  // Travel passes on at once; the ready phase opens the shop and freezes the hero.
  g.frames(3);
  EXPECT_TRUE(log.contains("[GameLevel 2]Phase 2: Treval"));
  EXPECT_TRUE(log.contains("[GameLevel 2]Phase 0: Ready Phase"));
  ASSERT_EQ(g.state().current_phase, game::GameManager::kPhaseReady);
  EXPECT_TRUE(p.Shown("ShopPanel"));
  EXPECT_FALSE(p.Shown("VictoryBanner"));
  const float frozenAt = g.heroObject().position().x;
  g.press("ButtonLeft");
  g.frames(30);
  g.release("ButtonLeft");
  EXPECT_NEAR(g.heroObject().position().x, frozenAt, 0.01f) << "the hero stands still in the shop";

  // A purchase the purse reaches: the power upgrade (5 coins, +0.1 power).
  const int purse = g.hero().coin;
  const float power = g.hero().power;
  ASSERT_GE(purse, 5) << "level 1 paid too little for the cheapest useful upgrade";
  g.tap("ButtonPowerUp");
  EXPECT_EQ(g.hero().coin, purse - 5);
  EXPECT_NEAR(g.hero().power, power + 0.1f, 1e-5f);

  // The exit starts the defence phase of level 2 and closes the shop.
  g.tap("ButtonExit");
  g.frames(1);
  EXPECT_EQ(g.state().current_phase, game::GameManager::kPhaseDefence);
  EXPECT_TRUE(log.contains("[GameLevel 2]Phase 1: Defense Phase"));
  EXPECT_FALSE(p.Shown("ShopPanel"));

  // Level 2: goblins, then imps from both sides; the upgrade goes along.
  const int total2 = p.Manager().spawnTotal();
  const LevelRecord two = PlayLevel(2, 400);
  ASSERT_EQ(g.state().gameLevel, 3) << "level 2 was not cleared";
  EXPECT_TRUE(log.contains("[GameLevel 2] is Cleared."));
  EXPECT_TRUE(two.bannerShown);
  EXPECT_EQ(static_cast<int>(two.spawned.size()), total2);
  EXPECT_EQ(two.kinds, (std::set<std::string>{"goblin(Clone)", "Imp(Clone)"}));
  EXPECT_GE(two.coins.size(), two.spawned.size());
  EXPECT_GT(two.coinsTaken, 0);
  EXPECT_NEAR(g.hero().power, power + 0.1f, 1e-5f);
  EXPECT_TRUE(g.hero().isActive) << "the hero came through";
  EXPECT_FALSE(p.Manager().defeated());
}

TEST_F(Campaign, AnIdleHeroLosesTheLevelWhenTheMonstersBreakTheCore) {
  g.load("PlayScene");
  eng::Object* coreObj = g.scene().findWithTag("Core");
  ASSERT_NE(coreObj, nullptr);
  game::Core& core = *coreObj->get<game::Core>();
  float lowestCore = core.health;
  int frame = 0;
  for (; frame < 60 * 240 && !p.Manager().defeated(); ++frame) {
    g.frames(1);
    lowestCore = std::min(lowestCore, core.health);
  }
  ASSERT_TRUE(p.Manager().defeated()) << "the core held for four minutes";
  EXPECT_LE(core.health, 0) << "the core was broken";
  EXPECT_TRUE(g.hero().isActive) << "the hero outlived the core";
  EXPECT_TRUE(p.Shown("DefeatPanel"));
  EXPECT_FALSE(log.contains("[GameLevel 1] is Cleared."));

  // The round stops: the monsters are gone, none comes any more, the level stays.
  const int spawned = p.Manager().spawnedCount();
  g.frames(1);
  EXPECT_TRUE(g.scene().findAllWithTag("Monster").empty());
  g.frames(60 * 15);
  EXPECT_TRUE(g.scene().findAllWithTag("Monster").empty()) << "no monster comes after defeat";
  EXPECT_EQ(p.Manager().spawnedCount(), spawned);
  EXPECT_TRUE(p.Shown("DefeatPanel"));
  EXPECT_EQ(g.state().gameLevel, 1);
}

}  // namespace
