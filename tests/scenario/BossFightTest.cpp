// The boss in the real play field, played through the on-screen buttons: at level 10 a hero
// with the upgrades of nine levels turns to the boss, fires bolts and the final beam at it,
// jumps over its blades and fire balls and steps out from under its lightning, until it
// falls, drops its loot and the level clears; at level 20, one round further on, the boss
// also runs its double magics.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Sprite.h"
#include "game/boss/Monster_Boss1.h"
#include "game/flow/GameManager.h"
#include "game/player/Player.h"
#include "game/state/GameState.h"
#include "support/GameSandbox.h"

namespace {

class BossFight : public ::testing::Test {
 protected:
  eng::Object* BossObj() { return g.scene().find("Boss1(Clone)"); }

  /// The hero as nine levels of shopping leave him (about what the built-in player buys).
  void Upgrade(float health) {
    game::Player& p = g.hero();
    p.health = p.healthMax = health;
    p.healthRegen = 0.9f;
    p.mana = p.manaMax = 17;
    p.manaRegen = 1.1f;
    p.power = 2.7f;
    p.isFinalAttack = 1;
  }

  /// A boss attack object the hero had better avoid now: a blade or fire ball flying at him
  /// close by (jump), or a lightning falling onto him (step aside).
  enum class Threat { kNone, kJump, kStepAside };
  Threat Danger() {
    const eng::Vec3 h = g.heroObject().position();
    for (eng::Object* o : g.scene().objects()) {
      const std::string& n = o->name();
      const eng::Vec3 p = o->position();
      if (n == "MonsterAttackBossLightning(Clone)" && std::abs(p.x - h.x) < 1.2f)
        return Threat::kStepAside;
      if ((n == "MonsterAttackBossBlade(Clone)" || n == "MonsterAttackBossFire(Clone)") &&
          std::abs(p.x - h.x) < 2.5f)
        return Threat::kJump;
    }
    return Threat::kNone;
  }

  /// One decision of the scripted player.
  void Play() {
    eng::Object* boss = BossObj();
    if (!boss || !g.heroObject().active()) return g.frames(1);
    const float dx = boss->position().x - g.heroObject().position().x;
    const bool facesLeft = g.heroObject().get<eng::Sprite>()->flipX;
    switch (Danger()) {
      case Threat::kJump:
        return g.tap("ButtonJump");
      case Threat::kStepAside: {
        // Away from the boss, unless a wall is at the back.
        const char* away = dx > 0 ? "ButtonLeft" : "ButtonRight";
        g.press(away);
        g.frames(20);
        return g.release(away);
      }
      case Threat::kNone:
        break;
    }
    if ((dx < 0) != facesLeft) return g.tap(dx < 0 ? "ButtonLeft" : "ButtonRight");
    if (std::abs(dx) > 9 || g.hero().isAttack) return g.frames(1);
    g.tap(g.hero().isFinalAttack > 0 ? "ButtonFinal" : "ButtonAttack");
  }

  eng::LogCapture log;
  test::GameSandbox g;
};

TEST_F(BossFight, AtLevelTenTheHeroFellsTheBossWhichDropsItsLootAndTheLevelClears) {
  g.state().gameLevel = 10;
  g.load("PlayScene");
  g.frames(2);
  Upgrade(23);
  bool bossSeen = false, bossGone = false, staggered = false;
  std::set<std::uint64_t> loot;
  int lowestBorder = 9;
  for (int frame = 0; frame < 60 * 240 && g.state().gameLevel == 10; ++frame) {
    if (eng::Object* b = BossObj()) {
      bossSeen = true;
      auto* boss = b->get<game::Monster_Boss1>();
      lowestBorder = std::min(lowestBorder, boss->hit_border);
      staggered = staggered || (boss->anim && boss->anim->isState("Monster_Boss1_Hit"));
    } else if (bossSeen) {
      bossGone = true;
    }
    for (eng::Object* o : g.scene().objects())
      if (o->name() == "Item_Gold(Clone)" || o->name() == "Item_Fire(Clone)" ||
          o->name() == "Item_Ice(Clone)" || o->name() == "Item_Wind(Clone)")
        loot.insert(o->serial());
    Play();
  }
  EXPECT_TRUE(bossSeen);
  EXPECT_TRUE(bossGone) << "the boss fell";
  EXPECT_TRUE(staggered);
  EXPECT_LT(lowestBorder, 9);
  EXPECT_EQ(loot.size(), 1u) << "one piece of loot";
  EXPECT_TRUE(log.contains("[GameLevel 10] is Cleared."));
  EXPECT_EQ(g.state().gameLevel, 11) << "the game goes on";
  EXPECT_TRUE(log.contains("Attack ID: 1") || log.contains("Attack ID: 2") ||
              log.contains("Attack ID: 3") || log.contains("Attack ID: 4"));
  EXPECT_GT(g.hero().health, 0) << "the hero lived through it";
}

TEST_F(BossFight, AtLevelTwentyTheBossAlsoRunsItsDoubleMagics) {
  g.state().gameLevel = 20;
  g.load("PlayScene");
  g.frames(2);
  Upgrade(100000);  // he only watches
  auto seen = [&] {
    return log.contains("Attack ID: 5") && log.contains("Attack ID: 6") &&
           log.contains("Magic ID: 5") && log.contains("Magic ID: 6");
  };
  for (int frame = 0; frame < 60 * 400 && !seen(); ++frame) g.frames(1);
  EXPECT_TRUE(seen());
  EXPECT_FALSE(log.contains("Attack ID: 7")) << "not before level 21";
  eng::Object* b = BossObj();
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->get<game::Monster_Boss1>()->gamelevel, 20);
}

}  // namespace
