// The first level played through the real play field and the on-screen buttons: goblins
// come one at a time from the two spawn points toward the core and the hero, the hero turns
// to each one and fires fire bolts until it falls, every goblin leaves coins, and once all
// ten are done the level is cleared and the next one begins.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/flow/GameManager.h"
#include "game/monsters/GroundMonster.h"
#include "game/state/GameState.h"
#include "scenario/ScriptedPlayer.h"
#include "support/GameSandbox.h"

namespace {

class LevelOne : public ::testing::Test {
 protected:
  eng::LogCapture log;
  test::GameSandbox g;
  scenario::ScriptedPlayer p{g};
};

TEST_F(LevelOne, GoblinsComeFromBothSidesFallToBoltsDropCoinsAndTheLevelClears) {
  g.load("PlayScene");
  g.frames(2);
  ASSERT_EQ(g.state().gameLevel, 1);
  const float anchors[] = {-17.5f + 1, 21.5f - 1};  // where kind 1 enters on each side
  std::set<std::uint64_t> seen, coins;
  int fromLeft = 0, fromRight = 0, lowestLives = 0;
  bool wentForTheMiddle = true;
  for (int frame = 0; frame < 60 * 240 && g.state().gameLevel == 1; ++frame) {
    for (eng::Object* o : g.scene().objects()) {
      if (o->name() == "Item_Coin(Clone)") coins.insert(o->serial());
      if (o->name() != "goblin(Clone)" || !seen.insert(o->serial()).second) continue;
      const float x = o->position().x;
      fromLeft += std::abs(x - anchors[0]) < 0.01f;
      fromRight += std::abs(x - anchors[1]) < 0.01f;
    }
    lowestLives = std::min(lowestLives, g.state().monster_lives);
    eng::Object* o = p.NearestMonster();
    auto* m = o ? o->get<game::GroundMonster>() : nullptr;
    if (m && m->flag_walk && !m->flag_follow && m->dir_move * o->position().x > 0)
      wentForTheMiddle = false;
    if (!p.FightStep()) g.frames(1);
  }
  EXPECT_TRUE(log.contains("[GameLevel 1] is Cleared."));
  EXPECT_EQ(g.state().gameLevel, 2) << "the next level begins";
  EXPECT_EQ(seen.size(), 10u) << "the ten goblins of the first row";
  EXPECT_EQ(fromLeft, 5);
  EXPECT_EQ(fromRight, 5);
  EXPECT_TRUE(wentForTheMiddle);
  EXPECT_GE(coins.size(), 10u) << "each goblin leaves at least its sure coin";
  EXPECT_EQ(lowestLives, 0) << "every goblin was counted off once";
  EXPECT_GT(g.hero().health, 0) << "the hero held them off";
}

}  // namespace
