// The first level played through the real play field and the on-screen buttons: goblins
// come one at a time from the two spawn points toward the core and the hero, the hero turns
// to each one and fires fire bolts until it falls, every goblin leaves coins, and once all
// ten are done the level is cleared and the next one begins.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Sprite.h"
#include "game/flow/GameManager.h"
#include "game/monsters/GroundMonster.h"
#include "game/player/Player.h"
#include "support/GameSandbox.h"

namespace {

class LevelOne : public ::testing::Test {
 protected:
  eng::Object& HeroObj() { return *g.scene().find("Player"); }
  game::Player& Hero() { return *HeroObj().get<game::Player>(); }
  /// The nearest living goblin, or null.
  game::GroundMonster* Nearest() {
    game::GroundMonster* best = nullptr;
    float bestD = 1e9f;
    const float hx = HeroObj().position().x;
    for (eng::Object* o : g.scene().findAllWithTag("Monster")) {
      auto* m = o->get<game::GroundMonster>();
      if (!m || m->health <= 0) continue;
      const float d = std::abs(o->position().x - hx);
      if (d < bestD) bestD = d, best = m;
    }
    return best;
  }

  eng::LogCapture log;
  test::GameSandbox g;
};

TEST_F(LevelOne, GoblinsComeFromBothSidesFallToBoltsDropCoinsAndTheLevelClears) {
  g.load("PlayScene");
  g.frames(2);
  ASSERT_EQ(game::GameManager::gameLevel, 1);
  const float anchors[] = {-17.5f + 1, 21.5f - 1};  // where kind 1 enters on each side
  std::set<std::uint64_t> seen, coins;
  int fromLeft = 0, fromRight = 0, lowestLives = 0;
  bool wentForTheMiddle = true;
  for (int frame = 0; frame < 60 * 240 && game::GameManager::gameLevel == 1; ++frame) {
    for (eng::Object* o : g.scene().objects()) {
      if (o->name() == "Item_Coin(Clone)") coins.insert(o->serial());
      if (o->name() != "goblin(Clone)" || !seen.insert(o->serial()).second) continue;
      const float x = o->position().x;
      fromLeft += std::abs(x - anchors[0]) < 0.01f;
      fromRight += std::abs(x - anchors[1]) < 0.01f;
    }
    lowestLives = std::min(lowestLives, game::GameManager::monster_lives);
    game::GroundMonster* m = Nearest();
    if (!m) {
      g.frames(1);
      continue;
    }
    if (m->flag_walk && !m->flag_follow && m->dir_move * m->object().position().x > 0)
      wentForTheMiddle = false;
    // Face it, then fire once it is within reach of a bolt.
    const float dx = m->object().position().x - HeroObj().position().x;
    const bool facesLeft = HeroObj().get<eng::Sprite>()->flipX;
    if ((dx < 0) != facesLeft) {
      g.tap(dx < 0 ? "ButtonLeft" : "ButtonRight");
    } else if (std::abs(dx) < 9 && !Hero().isAttack) {
      g.tap("ButtonAttack");
    } else {
      g.frames(1);
    }
  }
  EXPECT_TRUE(log.contains("[GameLevel 1] is Cleared."));
  EXPECT_EQ(game::GameManager::gameLevel, 2) << "the next level begins";
  EXPECT_EQ(seen.size(), 10u) << "the ten goblins of the first row";
  EXPECT_EQ(fromLeft, 5);
  EXPECT_EQ(fromRight, 5);
  EXPECT_TRUE(wentForTheMiddle);
  EXPECT_GE(coins.size(), 10u) << "each goblin leaves at least its sure coin";
  EXPECT_EQ(lowestLives, 0) << "every goblin was counted off once";
  EXPECT_GT(Hero().health, 0) << "the hero held them off";
}

}  // namespace
