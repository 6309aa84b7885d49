// A level's summary on a small field of its own with the real hero, goblin, Core, blows and
// play canvas: the tally counts a kill, a coin and the blows on the hero and the Core, its
// clock stops at the victory, the victory banner and the defeat panel show it, and it starts
// afresh with the next level and with a retry.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Log.h"
#include "engine/physics/Body.h"
#include "engine/ui/UiText.h"
#include "game/core/Core.h"
#include "game/flow/GameManager.h"
#include "game/player/Player.h"
#include "game/state/GameState.h"
#include "game/state/MonsterBase.h"
#include "game/state/MonsterBlow.h"
#include "game/ui/NumberText.h"
#include "game/ui/Victory.h"
#include "support/GameSandbox.h"

namespace {

using game::GameManager;
using json = nlohmann::json;

constexpr float kHeroX = 6, kCoreX = 0, kStand = -4;

// Every level sends one goblin from the left, half a second into the fight.
json Field() {
  json table = json::array();
  for (int r = 0; r < GameManager::kSpawnRows; ++r) {
    json row = json::array({1});
    for (int c = 1; c < GameManager::kSpawnColumns; ++c) row.push_back(0);
    table.push_back(row);
  }
  json manager = {{"class", "GameManager"},
                  {"player", "@Player"},
                  {"playerHP", 10},
                  {"playerMP", 6},
                  {"playerPower", 1},
                  {"player_start_pose_x", kHeroX},
                  {"player_start_pose_y", kStand},
                  {"spawnPoint", "#Left"},
                  {"spawnPoint2", "#Right"},
                  {"monster_goblin", "@goblin"},
                  {"spawn_id", table},
                  {"spawn_delay", 0.5}};
  json components = {manager};
  // The music, then one sound a cue.
  for (const char* c :
       {"music",     "fire",        "fire_hit",  "ice",          "ice_hit",   "wind",
        "wind_hit",  "fire_area",   "ice_area",  "ice_area_hit", "wind_area", "laser",
        "laser_hit", "player_jump", "coin_drop", "coin_take",    "buttons",   "victory",
        "defeat",    "player_hit",  "core_hit"})
    components.push_back({{"class", "SoundSource"}, {"clip", c}});
  json objects = {{{"name", "GameManager"}, {"tag", "Manager"}, {"components", components}},
                  {{"name", "Left"}, {"position", {-12, kStand}}, {"components", json::array()}},
                  {{"name", "Right"}, {"position", {12, kStand}}, {"components", json::array()}},
                  {{"name", "Ground"},
                   {"tag", "Platform"},
                   {"layer", "Platform"},
                   {"position", {0, -5.5}},
                   {"components",
                    {{{"class", "Body"}, {"type", "static"}},
                     {{"class", "Collider"}, {"shape", "box"}, {"size", {60, 1}}}}}},
                  {{"template", "Core"}, {"name", "Core"}, {"position", {kCoreX, kStand}}},
                  {{"template", "PlaySceneCanvas"}, {"name", "PlaySceneCanvas"}}};
  return {{"name", "SummaryField"}, {"objects", objects}};
}

class LevelSummaryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g.assets.provide("scenes/SummaryField.json", Field().dump());
    g.load("SummaryField");
    g.frames(1);
    gm = GameManager::find(g.scene());
    ASSERT_NE(gm, nullptr);
  }
  const game::LevelTally& tally() { return g.state().tally; }
  game::Core& core() { return *g.scene().findWithTag("Core")->get<game::Core>(); }
  // Frames until `done`, counted in `ran`.
  template <class F>
  int Until(F done, int limit) {
    const int n = g.until(done, limit);
    if (n > 0) ran += n;
    return n;
  }
  // A monster's blow of `power` landing on whatever stands at `x`.
  void Blow(float x, float power) {
    eng::Object& blow = g.spawn("MonsterAttack_Melee", {x, kStand + 0.6f});
    blow.get<game::MonsterBlow>()->power = power;
  }
  // The goblin of the level, once it has come; felled by the final beam.
  void FellTheGoblin() {
    eng::Object* goblin = nullptr;
    ASSERT_GT(Until([&] { return (goblin = g.scene().findWithTag("Monster")) != nullptr; }, 60),
              -1);
    eng::Object& beam = g.spawn("laser", goblin->position() + eng::Vec3{-2, 0, 0});
    beam.get<eng::Body>()->setVelocity({10, 0});
    ASSERT_GT(Until([&] { return g.scene().findAllWithTag("Monster").empty(); }, 60 * 10), -1);
  }
  // The summary's two lines as shown beneath a panel's object, or "hidden".
  std::string Shown(const char* panel) {
    std::string out;
    for (const char* line : {"SummaryTime", "SummaryDamage"}) {
      const eng::UiText* t = g.scene().find(panel)->child(line)->get<eng::UiText>();
      out += (out.empty() ? "" : " | ") + (t->enabled ? t->text : std::string("hidden"));
    }
    return out;
  }

  eng::LogCapture quiet;  // the controller's log lines stay out of the test output
  test::GameSandbox g;
  GameManager* gm = nullptr;
  int ran = 1;  // the frames run since the scene loaded
};

TEST_F(LevelSummaryTest, CountsTheLevelShowsItAndStartsAgainWithTheNextLevelAndARetry) {
  EXPECT_EQ(Shown("VictoryBanner"), "hidden | hidden");
  EXPECT_EQ(Shown("DefeatPanel"), "hidden | hidden");
  game::Player& hero = *gm->heroPlayer();

  FellTheGoblin();
  EXPECT_EQ(tally().felled, 1);
  // The last monster gone, the level is cleared and its clock stops there.
  game::Victory& banner = *g.scene().find("VictoryBanner")->get<game::Victory>();
  ASSERT_GT(Until([&] { return banner.onoff; }, 60), -1);
  const float fought = tally().seconds;
  EXPECT_NEAR(fought, ran / 60.0f, 0.5f / 60) << "every frame of the fight, the first one too";

  // What happens under the banner still counts: a coin, a blow on him and one on the Core.
  const int heldCoins = hero.coin;  // the goblin's own coins fell far from him
  g.spawn("Item_Coin", gm->hero()->position() + eng::Vec3{0, 0.8f, 0});
  ASSERT_GT(g.until([&] { return hero.coin > heldCoins; }, 60), -1);
  EXPECT_EQ(tally().coins, 1);
  Blow(kHeroX, 1.5f);
  ASSERT_GT(g.until([&] { return hero.health < 10; }, 30), -1);
  EXPECT_FLOAT_EQ(tally().heroDamage, 1.5f);
  Blow(kCoreX, 2);
  ASSERT_GT(g.until([&] { return core().health < core().health_max; }, 30), -1);
  EXPECT_FLOAT_EQ(tally().coreDamage, 2);
  EXPECT_EQ(tally().felled, 1);
  const std::string clock = "Time 0:" + std::string(fought < 10 ? "0" : "") +
                            std::to_string(static_cast<int>(fought)) + " \u00b7 ";
  g.frames(120);
  EXPECT_FLOAT_EQ(tally().seconds, fought) << "no time passes under the banner";
  EXPECT_EQ(Shown("VictoryBanner"),
            clock + "1 felled \u00b7 1 coin | Damage taken: hero 1.5 \u00b7 Core 2.0");
  EXPECT_EQ(Shown("DefeatPanel"), "hidden | hidden");

  // The banner goes, the shop opens and its exit starts level 2: a fresh tally, none shown.
  ASSERT_GT(g.until([&] { return g.state().shopOpen(); }, 60 * 12), -1);
  EXPECT_EQ(Shown("VictoryBanner"), "hidden | hidden");
  EXPECT_EQ(tally().felled, 1) << "the shop still has the level just played";
  g.frames(1);  // the shop's entry shows its buttons
  g.tap("ButtonExit");
  g.frames(1);
  ASSERT_EQ(g.state().gameLevel, 2);
  ASSERT_EQ(g.state().current_phase, GameManager::kPhaseDefence);
  EXPECT_EQ(tally().felled, 0);
  EXPECT_EQ(tally().coins, 0);
  EXPECT_EQ(tally().heroDamage, 0);
  EXPECT_EQ(tally().coreDamage, 0);
  EXPECT_LT(tally().seconds, 0.05f);

  // Level 2 falls with the Core: the defeat panel shows what the attempt took.
  g.frames(60);
  Blow(kHeroX + 0.2f, 1);  // he stands a little to the side of the start after the shop
  ASSERT_GT(g.until([&] { return tally().heroDamage > 0; }, 30), -1);
  // A blow past the Core's health counts the health it found.
  const float coreLeft = core().health;
  ASSERT_LT(coreLeft, 50);
  Blow(kCoreX, 50);
  ASSERT_GT(g.until([&] { return gm->defeated(); }, 30), -1);
  EXPECT_FLOAT_EQ(tally().coreDamage, coreLeft);
  g.frames(1);
  EXPECT_EQ(Shown("DefeatPanel").substr(Shown("DefeatPanel").find(" \u00b7 ")),
            " \u00b7 0 felled \u00b7 0 coins | Damage taken: hero 1.0 \u00b7 Core " +
                game::OneDecimal(coreLeft));
  EXPECT_EQ(Shown("VictoryBanner"), "hidden | hidden");

  // A retry starts the level's tally afresh and takes the panel, and its summary, away.
  g.tap("ButtonRetry");
  g.frames(1);
  EXPECT_FALSE(gm->defeated());
  EXPECT_EQ(tally().heroDamage, 0);
  EXPECT_EQ(tally().coreDamage, 0);
  EXPECT_LT(tally().seconds, 0.05f);
  EXPECT_EQ(Shown("DefeatPanel"), "hidden | hidden");
}

}  // namespace
