// The boss's arrival on the real play field at level 10: its named bar across the top, which
// follows its health with a trailing chunk and goes with it, and the banner that warns of it
// once for each boss that comes, gone before the boss first strikes.
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/DataError.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/boss/Monster_Boss1.h"
#include "game/core/Core.h"
#include "game/flow/GameManager.h"
#include "game/player/Player.h"
#include "game/state/GameState.h"
#include "game/ui/BossBar.h"
#include "game/ui/BossEntrance.h"
#include "game/ui/PlayCanvas.h"
#include "support/GameSandbox.h"

namespace {

using game::GameManager;

constexpr const char* kTitle = "Morgrath, the Iron Warden";

class BossArrival : public ::testing::Test {
 protected:
  void SetUp() override { Load(10); }
  void Load(int level) {
    g.state().gameLevel = level;
    g.load("PlayScene");
    g.frames(2);
    bar = g.scene().findComponent<game::BossBar>();
    banner = g.scene().findComponent<game::BossEntrance>();
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(banner, nullptr);
    g.hero().health = g.hero().healthMax = 1000;  // he only watches
  }

  eng::Object* BossObj() { return g.scene().find("Boss1(Clone)"); }
  game::Monster_Boss1* Boss() {
    eng::Object* o = BossObj();
    return o && !o->removing() ? o->get<game::Monster_Boss1>() : nullptr;
  }
  /// Runs frames until the round controller has spawned a boss: the frames run.
  int AwaitBoss() {
    return g.waitFor([&] { return Boss() != nullptr; }, 60 * 8);
  }
  /// What the canvas draws of the bar: is any of its elements on, and its fill's share.
  bool BarDrawn() {
    for (eng::UiImage* i : bar->object().getAllBeneath<eng::UiImage>(true))
      if (i->enabled) return true;
    return false;
  }
  float FillDrawn() { return bar->object().child("Fill")->get<eng::UiImage>()->fillAmount; }
  bool BannerDrawn() {
    for (eng::UiText* t : banner->object().getAllBeneath<eng::UiText>(true))
      if (t->enabled && t->color.a > 0) return true;
    return false;
  }
  /// A boss attack object on the field.
  bool BossStrikes() {
    for (const char* n : {"MonsterAttack_Melee_Boss1(Clone)", "MonsterAttackBossBlade(Clone)",
                          "MonsterAttackBossFire(Clone)", "MonsterAttackBossLightning(Clone)"})
      if (!g.named(n).empty()) return true;
    return false;
  }
  void Defeat() {
    g.scene().findWithTag("Core")->get<game::Core>()->health = 0;
    g.frames(1);
    ASSERT_TRUE(GameManager::find(g.scene())->defeated());
  }

  eng::LogCapture quiet;
  test::GameSandbox g;
  game::BossBar* bar = nullptr;
  game::BossEntrance* banner = nullptr;
};

TEST_F(BossArrival, TheNamedBarComesWithTheBossFollowsItsHealthAndGoesAsItDies) {
  EXPECT_FALSE(BarDrawn()) << "no boss yet";
  ASSERT_GT(AwaitBoss(), 0);
  g.frames(1);
  game::Monster_Boss1& boss = *Boss();
  EXPECT_TRUE(bar->shown());
  EXPECT_TRUE(BarDrawn());
  EXPECT_EQ(bar->boss(), &boss);
  EXPECT_EQ(bar->nameShown(), kTitle);
  EXPECT_FLOAT_EQ(FillDrawn(), 1);

  // A blow of a quarter: the fill slides down to it, the chunk behind lingers, then drains.
  boss.health = 0.75f * boss.healthMax;
  g.frames(1);
  EXPECT_LT(FillDrawn(), 1);
  EXPECT_GT(FillDrawn(), 0.75f) << "it slides, it does not jump";
  g.frames(30);
  EXPECT_NEAR(FillDrawn(), 0.75f, 0.01f);
  EXPECT_FLOAT_EQ(bar->trailShare(), 1) << "the chunk a blow took lingers";
  EXPECT_FLOAT_EQ(bar->object().child("Trail")->get<eng::UiImage>()->fillAmount, 1);
  g.frames(60);
  EXPECT_FLOAT_EQ(bar->trailShare(), bar->fillShare()) << "then drains to the health";
  EXPECT_FLOAT_EQ(FillDrawn(), 0.75f);

  // The killing blow: the bar empties, then goes, before the boss has left the field.
  boss.health = -5;
  boss.flag_hit = true;
  ASSERT_GT(g.until([&] { return !bar->shown(); }, 60 * 3), 0);
  EXPECT_FALSE(BarDrawn());
  EXPECT_EQ(bar->fillShare(), 0);
  ASSERT_GT(g.waitFor([&] { return Boss() == nullptr; }, 60 * 10), -1);
  g.frames(2);
  EXPECT_FALSE(BarDrawn());
}

TEST_F(BossArrival, TheBannerNamesEachBossOnceAndGoesBeforeItsFirstStrike) {
  // Its first think is 5 s at level 10 and 3 s from level 11 to 20.
  for (int level : {10, 20}) {
    SCOPED_TRACE(level);
    Load(level);
    ASSERT_GT(AwaitBoss(), 0);
    g.frames(1);
    EXPECT_EQ(banner->entrances(), 1);
    EXPECT_TRUE(banner->shown());
    EXPECT_TRUE(BannerDrawn());
    EXPECT_EQ(banner->nameShown(), kTitle);
    // The hero stands right by it: the boss, thinking, strikes no blow while the banner is up.
    g.heroObject().setPosition(BossObj()->position() + eng::Vec3{-3, 0, 0});
    int up = 1;
    bool struck = false;
    while (banner->shown() && up < 60 * 10) {
      g.frames(1);
      ++up;
      struck = struck || BossStrikes() || Boss()->flag_attack;
    }
    EXPECT_FALSE(struck);
    EXPECT_GE(up, 120) << "about two to three seconds";
    EXPECT_LE(up, 180);
    EXPECT_FALSE(BannerDrawn());
    // It strikes soon after: the banner hid none of it.
    EXPECT_GT(g.until([&] { return Boss()->flag_attack; }, 60 * 6), 0);
    g.frames(60 * 3);
    EXPECT_EQ(banner->entrances(), 1) << "once for each boss";
    EXPECT_FALSE(banner->shown());
  }
}

TEST_F(BossArrival, ADefeatTakesTheBarAndBannerAndTheRetrysBossBringsBothBackFull) {
  ASSERT_GT(AwaitBoss(), 0);
  g.frames(30);
  Boss()->health = 0.5f * Boss()->healthMax;
  g.frames(30);
  ASSERT_TRUE(bar->shown());
  ASSERT_TRUE(banner->shown());
  Defeat();
  g.frames(1);
  EXPECT_FALSE(BarDrawn()) << "the field is cleared";
  EXPECT_FALSE(BannerDrawn());
  g.tap("ButtonRetry");
  g.frames(1);
  EXPECT_FALSE(GameManager::find(g.scene())->defeated());
  EXPECT_FALSE(BarDrawn()) << "until the boss comes again";
  ASSERT_GT(AwaitBoss(), 0);
  g.frames(1);
  EXPECT_TRUE(BarDrawn());
  EXPECT_FLOAT_EQ(FillDrawn(), 1) << "a new boss at full health";
  EXPECT_EQ(banner->entrances(), 2);
  EXPECT_TRUE(BannerDrawn());
}

TEST(BossTitle, ABossWithoutItsNameIsRefusedNamingItsFileAndField) {
  eng::LogCapture quiet;
  test::GameSandbox g;
  std::string boss = g.assets.readFile("templates/Boss1.json").value();
  const std::size_t at = boss.find("\"title\"");
  ASSERT_NE(at, std::string::npos);
  boss.replace(at, boss.find('\n', at) - at, "\"title\": \"\"");
  boss.replace(boss.find("\"Boss1\""), 7, "\"boss_untitled\"");
  g.assets.provide("templates/boss_untitled.json", boss);
  try {
    g.assets.templ("boss_untitled");
    ADD_FAILURE() << "loaded";
  } catch (const eng::DataError& e) {
    EXPECT_EQ(e.file(), "templates/boss_untitled.json");
    EXPECT_NE(e.jsonPath().find("title"), std::string::npos) << e.what();
  }
}

}  // namespace
