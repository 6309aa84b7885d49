// The round controller on a small field of its own: spawn timing and barriers, level clear,
// the level factor, defeat and retry, the phases between levels, the cycle past level ten,
// the panels and the sound cues.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/assets/DataError.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/core/Core.h"
#include "game/flow/GameManager.h"
#include "game/player/Player.h"
#include "game/state/GameState.h"
#include "game/state/MonsterBase.h"
#include "game/ui/PlayCanvas.h"
#include "game/ui/Victory.h"
#include "support/GameSandbox.h"

namespace {

using game::GameManager;
using json = nlohmann::json;

// A monster that only holds the vitals the controller scales; the test decides its fate.
class RoundTestMonster : public game::MonsterBase {
  ENG_COMPONENT(RoundTestMonster)
 public:
  // Health 4 and power 2 make the scaling easy to read: a factor of 1.1 gives 4.4 and 2.2. The
  // speed starts at 0, so any other speed seen on a spawned monster was set by the controller.
  RoundTestMonster()
      : MonsterBase({.health = 4,
                     .healthMax = 4,
                     .power = 2,
                     .speed_default = 0,
                     .bar_height = 1,
                     .sort = static_cast<int>(game::MonsterSort::kLight)}) {}
  // These make the vitals settable from data. The templates in these tests name just the class, so
  // the constructor's values hold until the controller scales them.
  void fields(eng::FieldVisitor& v) override {
    v.field("health", health);
    v.field("healthMax", healthMax);
    v.field("power", power);
    v.field("speed_default", speed_default);
  }
};
// The round_monster template names this class by its string, so it has to be registered before a
// scene loads.
ENG_REGISTER(RoundTestMonster);

// Without components the result is a bare named object, which is all the two spawn anchors need.
json Obj(std::string name, json components = json::array()) {
  return {{"name", std::move(name)}, {"components", std::move(components)}};
}

// Builds the controller's object: the controller with working defaults, then its sound sources,
// under the tag "Manager". A test passes in just the fields it wants to differ.
json Manager(json overrides) {
  // The hero test reads the player values and the start pose back. References with @ name
  // templates, those with # name objects of the scene, so Left and Right must be in the scene
  // under these names.
  json gm = {{"class", "GameManager"},
             {"player", "@Player"},
             {"playerHP", 10},
             {"playerMP", 6},
             {"playerPower", 1.5},
             {"playerIsFinalAttack", 1},
             {"player_start_pose_x", -2},
             {"player_start_pose_y", 1},
             {"spawnPoint", "#Left"},
             {"spawnPoint2", "#Right"},
             {"monster_goblin", "@round_monster"}};
  // Written after the defaults, so an override of the same key wins and a new key such as spawn_id
  // is added. An empty object changes nothing.
  for (auto& [k, v] : overrides.items()) gm[k] = v;
  // The controller stays the first component; the refusal tests expect its faults at
  // /objects/0/components/0.
  json components = {gm};
  // The order is part of the data: a cue finds its source by position. Counting music as 0, fire
  // is 1, fire_area 7 and defeat 18, so a clip put in or taken out in the middle would shift the
  // ones after it.
  const char* clips[] = {
      "music",     "fire",      "fire_hit",     "ice",       "ice_hit", "wind",       "wind_hit",
      "fire_area", "ice_area",  "ice_area_hit", "wind_area", "laser",   "laser_hit",  "player_jump",
      "coin_drop", "coin_take", "buttons",      "victory",   "defeat",  "player_hit", "core_hit"};
  for (const char* c : clips) components.push_back({{"class", "SoundSource"}, {"clip", c}});
  json m = Obj("GameManager", components);
  m["tag"] = "Manager";
  return m;
}

// Puts the smallest field the round runs on together: the controller, two anchors, the canvas and,
// unless a test leaves it out, the core.
json Scene(json managerOverrides = json::object(), bool withCore = true) {
  json objects = {Manager(std::move(managerOverrides)),
                  Obj("Left"),
                  Obj("Right"),
                  {{"template", "PlaySceneCanvas"}, {"name", "PlaySceneCanvas"}}};
  // The anchors are reached by index, so they must stay second and third in the list. At -10 and
  // 10, with the one unit inwards, monsters appear at -9 and 9.
  objects[1]["position"] = {-10, 0};
  objects[2]["position"] = {10, 0};
  if (withCore) objects.push_back({{"template", "Core"}, {"name", "Core"}});
  return {{"name", "RoundTest"}, {"objects", objects}};
}

class RoundTest : public ::testing::Test {
 protected:
  // Can be called more than once in a test: the scene is built anew and gm is found again, while
  // the game state lives on in the sandbox. Levels set before a call therefore decide what the new
  // controller starts with. Pointers taken from the earlier scene must not be used afterwards.
  void Load(json managerOverrides = json::object(), bool withCore = true) {
    g.assets.provide("templates/round_monster.json",
                     json{{"name", "round_monster"},
                          {"tag", "Monster"},
                          {"components", {{{"class", "RoundTestMonster"}}}}}
                         .dump());
    g.assets.provide("scenes/RoundTest.json", Scene(std::move(managerOverrides), withCore).dump());
    g.load("RoundTest");
    g.frames(1);  // setups run, then the first frame of the defence phase
    gm = GameManager::find(g.scene());
    // A failed assertion in a helper leaves the helper, not the test that called it.
    ASSERT_NE(gm, nullptr);
  }
  // Counts by tag, which the template provided in Load carries.
  int Monsters() { return static_cast<int>(g.scene().findAllWithTag("Monster").size()); }
  // Every monster finishes dying at once, as the monsters do when they are done.
  void KillAll() {
    for (eng::Object* m : g.scene().findAllWithTag("Monster")) {
      g.scene().remove(*m);
      // Taking a monster out of the scene does not count it off, so the counter is lowered by
      // hand. Otherwise a barrier would go on waiting for monsters that are gone.
      g.state().monster_lives -= 1;
    }
  }
  // Plays until the level's last entry has spawned and every monster is gone.
  void ClearSpawns() {
    // Killing after each frame opens every barrier as soon as it is reached, so just the spawn
    // intervals take time. The limit of 24000 frames, 400 seconds, keeps a stuck spawner from
    // hanging the run; reaching it is silent and shows in the caller's checks. The controller has
    // not yet noticed the clear on return: that takes one more frame.
    for (int i = 0; i < 60 * 400 && gm->spawnedCount() < gm->spawnTotal(); ++i) {
      g.frames(1);
      KillAll();
    }
  }
  // The play canvas's parts, by their places in its element lists.
  eng::Object& Canvas() { return *game::FindPlayCanvas(g.scene()); }
  // Looks the panel up at each call, so it stays right after a second Load. The pointers are used
  // unchecked, here and in the accessors that follow, so a scene must be loaded first.
  eng::UiImage& Panel(std::size_t image) { return *game::Images(Canvas())[image]; }
  // Numbers the texts within the panel, not within the canvas. On the victory banner text 0 is
  // shown at a clear and text 1 is the line for the completed game.
  eng::UiText& PanelText(std::size_t image, std::size_t n = 0) {
    return *game::Texts(Panel(image).object())[n];
  }
  eng::UiButton& PanelButton(std::size_t image, std::size_t n = 0) {
    return *game::Buttons(Panel(image).object())[n];
  }
  game::Victory& Banner() { return *Panel(game::kVictoryBanner).object().get<game::Victory>(); }
  // Needs a scene that has its core; there is no check for a missing one.
  game::Core& TheCore() { return *g.scene().findWithTag("Core")->get<game::Core>(); }
  eng::Sprite& CoreSprite() { return *g.scene().findWithTag("Core")->get<eng::Sprite>(); }

  // Declared before the sandbox, so it is destroyed after it and also catches lines logged while
  // the sandbox is torn down.
  eng::LogCapture quiet;  // the controller's log lines stay out of the test output
  test::GameSandbox g;
  // Null until Load, and pointing into the current scene, so the next Load replaces it.
  GameManager* gm = nullptr;
};

TEST_F(RoundTest, CreatesTheHeroWithTheStartingValues) {
  Load();
  eng::Object* hero = gm->hero();
  ASSERT_NE(hero, nullptr);
  EXPECT_EQ(hero->name(), "Player");
  EXPECT_EQ(hero->position().x, -2);
  EXPECT_NEAR(hero->position().y, 1, 0.1) << "made at the start pose (and falling since)";
  game::Player& p = *gm->heroPlayer();
  EXPECT_EQ(p.health, 10);
  EXPECT_EQ(p.healthMax, 10);
  EXPECT_EQ(p.mana, 6);
  EXPECT_EQ(p.manaMax, 6);
  // An exact comparison is fine here, as 1.5 has an exact float value.
  EXPECT_EQ(p.power, 1.5f);
  EXPECT_EQ(p.isFinalAttack, 1);
  EXPECT_TRUE(gm->playerLoaded);
}

TEST_F(RoundTest, TheFirstMonsterComesJustOverFiveSecondsAfterTheDefenceStarts) {
  Load();
  g.frames(298);  // 299 frames of the phase: 4.98 s
  EXPECT_EQ(Monsters(), 0);
  g.frames(2);  // 301 frames: just over 5 s
  ASSERT_EQ(Monsters(), 1);
  eng::Object* m = g.scene().findWithTag("Monster");
  EXPECT_EQ(m->name(), "round_monster(Clone)");
  EXPECT_FLOAT_EQ(m->position().x, -9);  // the left anchor, one unit inwards
  EXPECT_EQ(g.state().monster_lives, 1);
}

TEST_F(RoundTest, ABarrierWaitsForTheLivingAndTheNextEntryTimesFromThere) {
  Load();
  // With the frame Load has run this makes 301, just past five seconds, so the first goblin is
  // out. Other tests use the same count to get one monster on the field.
  g.frames(300);
  ASSERT_EQ(gm->spawnCursor(), 1);  // on the barrier after the first goblin
  // Ten seconds are two spawn intervals: a timer that ran on behind the barrier would have brought
  // the next monster by now.
  g.frames(600);
  EXPECT_EQ(gm->spawnCursor(), 1) << "held while a monster lives";
  EXPECT_EQ(Monsters(), 1);
  KillAll();
  g.frames(1);
  EXPECT_EQ(gm->spawnCursor(), 2);
  // The interval starts in the frame the barrier opened. 299 more frames fall short of five
  // seconds and two after that pass it; had the ten seconds of waiting counted, the monster would
  // be here already.
  g.frames(299);
  EXPECT_EQ(Monsters(), 0);
  g.frames(2);
  EXPECT_EQ(Monsters(), 1);
}

TEST_F(RoundTest, TheLevelClearsWithTheCountBelowZeroAndTheBannerRunsJustOverTenSeconds) {
  eng::LogCapture log;
  Load();
  ClearSpawns();
  // Clearing has to accept a count under zero. A test for exactly zero would leave this level
  // running for good.
  g.state().monster_lives = -3;  // a monster from elsewhere finished here too
  g.frames(1);
  EXPECT_TRUE(log.contains("[GameLevel 1] is Cleared."));
  auto& banner = Banner();
  EXPECT_TRUE(banner.onoff);
  EXPECT_TRUE(Panel(game::kVictoryBanner).enabled);
  EXPECT_TRUE(PanelText(game::kVictoryBanner).enabled);
  // The second text belongs to the tenth level's clear, so it stays off at level 1.
  EXPECT_FALSE(PanelText(game::kVictoryBanner, 1).enabled);
  int up = 0;
  // Counts how many frames pass before the phase changes. Ten seconds are 600 frames; the limit of
  // 700 ends the loop if the banner never goes.
  while (up < 700 && g.state().current_phase == GameManager::kPhaseDefence) {
    g.frames(1);
    ++up;
  }
  // The banner counts from the frame it was shown; the frame after it passes ten seconds the
  // controller takes it down and moves on.
  EXPECT_GE(up, 600);
  // Two frames of room cover the rounding of the summed frame times and the controller acting a
  // frame after the banner has run out.
  EXPECT_LE(up, 602);
  EXPECT_EQ(g.state().current_phase, GameManager::kPhaseTravel);
  // The level is raised on leaving the defence phase, so the travel phase already belongs to level
  // 2.
  EXPECT_EQ(g.state().gameLevel, 2);
  EXPECT_FALSE(banner.onoff);
  EXPECT_FALSE(Panel(game::kVictoryBanner).enabled);
}

TEST_F(RoundTest, TravelThenReadyThenTheShopsExitStartsTheNextLevel) {
  eng::LogCapture log;
  Load();
  ClearSpawns();
  g.frames(1);
  for (int i = 0; i < 700 && g.state().current_phase == GameManager::kPhaseDefence; ++i)
    g.frames(1);
  ASSERT_EQ(g.state().current_phase, GameManager::kPhaseTravel);
  // A single frame both enters the travel phase and leaves it, which is why the state already
  // reads ready while the log shows the travel line.
  g.frames(1);
  EXPECT_TRUE(log.contains("[GameLevel 2]Phase 2: Treval"));
  EXPECT_EQ(g.state().current_phase, GameManager::kPhaseReady)
      << "the delayed call ran after the step";
  // A phase set at the end of one frame is entered in the next, and that entry is what opens the
  // shop.
  g.frames(1);
  EXPECT_TRUE(log.contains("[GameLevel 2]Phase 0: Ready Phase"));
  EXPECT_TRUE(Panel(game::kShopPanel).enabled);
  EXPECT_TRUE(PanelButton(game::kShopPanel).enabled);
  // Unlike travel, the ready phase does not end by itself; half a second later it still waits for
  // the exit.
  g.frames(30);
  EXPECT_EQ(g.state().current_phase, GameManager::kPhaseReady) << "the shop stays open";

  gm->testNextPhase();  // the shop's exit moves the phase on the same way
  // Entering the defence phase does all the resetting at once: the shop closes, the round text
  // changes, and the living count and the spawn cursor go back to 0.
  g.frames(1);
  EXPECT_TRUE(log.contains("[GameLevel 2]Phase 1: Defense Phase"));
  EXPECT_FALSE(Panel(game::kShopPanel).enabled);
  EXPECT_FALSE(PanelText(game::kShopPanel).enabled);
  EXPECT_EQ(game::Texts(Canvas())[game::kRoundText]->text, "Round 2");
  EXPECT_EQ(g.state().monster_lives, 0);
  EXPECT_EQ(gm->spawnCursor(), 0);
}

// The values fit 1 + step * (level - 1): with a step of 0.1 that is 1.0 at level 1, 1.1 at level 2
// and 1.9 at level 10. The step grows when the defence phase of level 1 is entered, and entering
// level 2 leaves it alone.
TEST_F(RoundTest, TheLevelFactorGrowsAtLevelOneOnlyAndPerRetry) {
  Load();
  EXPECT_FLOAT_EQ(gm->levelStep(), 0.1f);
  EXPECT_FLOAT_EQ(gm->levelFactor(), 1.0f);
  g.frames(300);
  auto* m = g.scene().findWithTag("Monster")->get<RoundTestMonster>();
  EXPECT_FLOAT_EQ(m->health, 4);
  // The monster's own speed is 0, so this 1.5 is the controller's walking speed for a goblin.
  EXPECT_FLOAT_EQ(m->speed_default, 1.5f);

  // Through the level: at level 2 the factor is 1.1.
  ClearSpawns();
  // Runs through the clear, the ten seconds of the banner and the travel phase, and stops as soon
  // as the shop is open.
  for (int i = 0; i < 700 && g.state().current_phase != GameManager::kPhaseReady; ++i) g.frames(1);
  gm->testNextPhase();
  g.frames(301);
  ASSERT_EQ(g.state().gameLevel, 2);
  // The first goblin was removed while the level was cleared, so the old pointer is dead and the
  // new monster has to be looked up.
  m = g.scene().findWithTag("Monster")->get<RoundTestMonster>();
  EXPECT_FLOAT_EQ(m->health, 4 * 1.1f);
  EXPECT_FLOAT_EQ(m->healthMax, 4 * 1.1f);
  EXPECT_FLOAT_EQ(m->power, 2 * 1.1f);
  // With this step, level 10 would be 1.9.
  g.state().gameLevel = 10;
  EXPECT_FLOAT_EQ(gm->levelFactor(), 1.9f);
}

TEST_F(RoundTest, ARetryOfLevelOneAddsToTheStepAndALaterLoadStartsItAtZero) {
  Load();
  TheCore().health = 0;
  g.frames(1);
  ASSERT_TRUE(gm->defeated());
  g.state().flag_retry = true;
  g.frames(2);  // the retry, then the entry of the defence phase
  // 0.1 from the first entry of level 1 and 0.1 from entering it again after the retry.
  EXPECT_FLOAT_EQ(gm->levelStep(), 0.2f);

  g.state().gameLevel = 3;  // the scene is loaded again at a later level
  Load();
  // The step belongs to the controller and starts at 0 with a new scene, while the level is kept
  // in the game state. Entering level 3 adds nothing, so the factor is 1 + 0 * 2 = 1.
  EXPECT_FLOAT_EQ(gm->levelStep(), 0.0f);
  EXPECT_FLOAT_EQ(gm->levelFactor(), 1.0f);
}

TEST_F(RoundTest, CoreAndHeroFallingInOneFrameShowTheDefeatOnce) {
  Load();
  g.frames(300);
  ASSERT_EQ(Monsters(), 1);
  // Remembers how many sounds had started, so that the count below covers just those from the
  // defeat on.
  size_t before = g.audio.started().size();
  TheCore().health = 0;  // exactly 0 counts as destroyed
  gm->heroPlayer()->isActive = false;
  g.frames(1);
  EXPECT_TRUE(gm->defeated());
  EXPECT_TRUE(Panel(game::kDefeatPanel).enabled);
  EXPECT_TRUE(PanelText(game::kDefeatPanel).enabled);
  EXPECT_TRUE(PanelButton(game::kDefeatPanel).enabled);
  // A second is time enough for a repeated defeat sound to show. It also tests the spawner: the
  // field is empty now, so a spawner still running would pass the barrier and move its cursor to
  // 2.
  g.frames(60);
  int defeats = static_cast<int>(
      std::count_if(g.audio.started().begin() + static_cast<long>(before), g.audio.started().end(),
                    [](const auto& s) { return s.clip == "defeat"; }));
  EXPECT_EQ(defeats, 1);
  EXPECT_EQ(Monsters(), 0) << "every monster is removed";
  EXPECT_EQ(gm->spawnCursor(), 1) << "the spawner stops while the game is lost";
}

TEST_F(RoundTest, ARetryRestoresHeroAndCoreAndRestartsTheLevel) {
  Load();
  g.frames(300);
  // What the retry has to put back is spoiled first, on the hero and on the core, so that the
  // checks below can fail. The 7 coins are the exception: they must come through unchanged.
  game::Player& p = *gm->heroPlayer();
  p.health = -2;
  p.mana = 1;
  p.isDeath = true;
  p.isActive = false;
  p.isInvincible = true;
  p.coin = 7;
  gm->hero()->setActive(false);
  gm->hero()->setPosition({5, 5, 0});
  TheCore().health = -1;
  CoreSprite().enabled = false;
  g.frames(2);
  ASSERT_TRUE(gm->defeated());

  g.state().flag_retry = true;
  g.frames(1);
  EXPECT_FALSE(gm->defeated());
  EXPECT_FALSE(g.state().flag_retry);
  EXPECT_TRUE(gm->hero()->active());
  EXPECT_EQ(p.health, p.healthMax);
  EXPECT_EQ(p.mana, p.manaMax);
  EXPECT_TRUE(p.isActive);
  EXPECT_FALSE(p.isDeath);
  EXPECT_FALSE(p.isInvincible);
  // The scene loads this as 1; after a retry it stands at 2, not at the loaded value.
  EXPECT_EQ(p.isFinalAttack, 2);
  EXPECT_EQ(p.coin, 7);
  EXPECT_EQ(gm->hero()->position().x, -2);
  EXPECT_EQ(TheCore().health, TheCore().health_max);
  EXPECT_TRUE(CoreSprite().enabled);
  EXPECT_FALSE(Panel(game::kDefeatPanel).enabled);
  EXPECT_EQ(g.state().current_phase, GameManager::kPhaseDefence);
  EXPECT_EQ(g.state().gameLevel, 1);
  // The defence phase is entered again in the frame after the retry, so the cursor is looked at
  // one frame later.
  g.frames(1);
  EXPECT_EQ(gm->spawnCursor(), 0) << "the level starts again from its first entry";
}

// A blow or a spell still in flight after the last monster went can bring defeat while the
// victory banner runs: the retry takes the banner down, and the next clear shows it in full.
TEST_F(RoundTest, ADefeatDuringTheBannerLeavesNoBannerAndTheNextClearShowsItInFull) {
  Load();
  ClearSpawns();
  // Two seconds into the banner, well short of its ten.
  g.frames(120);
  ASSERT_TRUE(Banner().onoff);
  TheCore().health = 0;
  g.frames(1);
  ASSERT_TRUE(gm->defeated());
  g.state().flag_retry = true;
  g.frames(1);
  EXPECT_FALSE(Banner().onoff);
  EXPECT_FALSE(Panel(game::kVictoryBanner).enabled);
  EXPECT_FALSE(PanelText(game::kVictoryBanner).enabled);
  // Longer than a whole banner: a countdown left over from the first clear would have moved the
  // game to level 2 by now. Meanwhile the replay has spawned its first goblin and waits at the
  // barrier.
  g.frames(700);
  EXPECT_EQ(g.state().gameLevel, 1) << "the replayed level is not left before it is cleared";

  ClearSpawns();
  int up = 0;
  while (up < 700 && g.state().current_phase == GameManager::kPhaseDefence) {
    g.frames(1);
    ++up;
  }
  // ClearSpawns returns before the clear is noticed, so the count takes in the whole banner. Had
  // the 120 frames of the first showing been kept, it would end after about 480.
  EXPECT_GE(up, 600) << "the banner runs its full ten seconds";
  EXPECT_EQ(g.state().gameLevel, 2);
}

// The defeat panel says which fell and shows its picture only.
TEST_F(RoundTest, TheDefeatPanelSaysWhichFell) {
  struct Case {
    bool core, hero;
    const char* line;
    bool coreIcon;
  };
  // When both fall the core takes precedence, in the line and in the picture.
  for (const Case c : {Case{true, false, "The Core has fallen.", true},
                       Case{false, true, "The hero has fallen.", false},
                       Case{true, true, "The Core has fallen.", true}}) {
    SCOPED_TRACE(c.line);
    // A fresh scene for each case, so the defeat of the case before does not carry over.
    Load();
    if (c.core) TheCore().health = -0.2f;
    if (c.hero) gm->heroPlayer()->isActive = false;
    g.frames(1);
    ASSERT_TRUE(gm->defeated());
    EXPECT_EQ(PanelText(game::kDefeatPanel, GameManager::kDefeatLine).text, c.line);
    eng::Object& panel = Panel(game::kDefeatPanel).object();
    EXPECT_EQ(panel.child(GameManager::kDefeatCoreIcon)->get<eng::UiImage>()->enabled, c.coreIcon);
    // Expected to be the opposite of the core's icon, so exactly one of the two is on.
    EXPECT_EQ(panel.child(GameManager::kDefeatHeroIcon)->get<eng::UiImage>()->enabled, !c.coreIcon);
  }
}

TEST_F(RoundTest, PastTheTenthLevelTheRowsComeRoundAgainAndTheBannerSaysTheGameIsComplete) {
  struct Case {
    int level, row;
  };
  // The row is (level - 1) modulo 10: level 10 gives 9, level 11 gives 0 and level 21 gives 0
  // again.
  for (Case c : {Case{1, 0}, Case{9, 8}, Case{10, 9}, Case{11, 0}, Case{20, 9}, Case{21, 0}})
    EXPECT_EQ(GameManager::spawnRow(c.level), c.row) << "level " << c.level;

  g.state().gameLevel = 10;  // one entry: kind 7, which this field has no template for
  Load();
  ClearSpawns();
  g.frames(2);
  // The counterpart of level 1, where this second text stays off.
  EXPECT_TRUE(PanelText(game::kVictoryBanner, 1).enabled);
  EXPECT_EQ(PanelText(game::kVictoryBanner, 1).text, GameManager::kGameCompleteLine);
  for (int i = 0; i < 700 && g.state().current_phase != GameManager::kPhaseReady; ++i) g.frames(1);
  EXPECT_EQ(g.state().gameLevel, 11);
  gm->testNextPhase();
  g.frames(1);
  // Level ten had a single entry, so a total of 10 shows that the first row has really been taken
  // up.
  EXPECT_EQ(gm->spawnTotal(), 10) << "level 11 plays the first row again";
  // The scene was loaded at level 10, which leaves the step at 0; entering level 11 adds the 0.1
  // that level 1 adds.
  EXPECT_FLOAT_EQ(gm->levelStep(), 0.1f) << "and the step grows as at level 1";
}

TEST_F(RoundTest, TheReturnPanelShowsExactlyWhileTheQuestionIsOpen) {
  Load();
  EXPECT_FALSE(Panel(game::kReturnPanel).enabled);
  g.state().flag_home = true;
  g.frames(1);
  EXPECT_TRUE(Panel(game::kReturnPanel).enabled);
  EXPECT_TRUE(PanelButton(game::kReturnPanel).enabled);
  EXPECT_TRUE(PanelText(game::kReturnPanel).enabled);
  // Leaving keeps the round but not the hero: the question says so before anyone says yes.
  std::string said;
  // The texts are joined, so the check does not depend on which element carries which sentence.
  for (const eng::UiText* t : game::Texts(Panel(game::kReturnPanel).object()))
    said += t->text + " ";
  EXPECT_NE(said.find("keep the round"), std::string::npos) << said;
  EXPECT_NE(said.find("coins and upgrades start again"), std::string::npos) << said;
  g.state().flag_home = false;
  g.frames(1);
  EXPECT_FALSE(PanelButton(game::kReturnPanel, 1).enabled);
}

TEST_F(RoundTest, SoundCuesStartTheirSourcesOnceAndTheFireWallCueRepeats) {
  Load();
  size_t before = g.audio.started().size();
  g.state().raise(game::Cue::audio_fire);
  g.state().raise(game::Cue::audio_defeat);
  g.state().raise(game::Cue::audio_fire_area);
  g.frames(1);
  std::vector<std::string> clips;
  for (auto it = g.audio.started().begin() + static_cast<long>(before);
       it != g.audio.started().end(); ++it)
    clips.push_back(it->clip);
  // Sounds start in the order of the cues, not in the order they were raised: defeat was raised
  // second but its source comes last of the three.
  EXPECT_EQ(clips, (std::vector<std::string>{"fire", "fire_area", "defeat"}));
  EXPECT_FALSE(g.state().raised(game::Cue::audio_fire));
  EXPECT_TRUE(g.state().raised(game::Cue::audio_fire_area)) << "held by its owner";
  // While held, the fire-wall sound starts again whenever it has ended.
  for (int i = 0; i < 60 * 4; ++i) g.frames(1);
  int walls = static_cast<int>(std::count_if(g.audio.started().begin(), g.audio.started().end(),
                                             [](const auto& s) { return s.clip == "fire_area"; }));
  EXPECT_GT(walls, 1);
  EXPECT_TRUE(std::none_of(g.audio.started().begin() + static_cast<long>(before),
                           g.audio.started().end(),
                           [](const auto& s) { return s.clip == "music"; }))
      << "the music's source is not the sound player's";
}

TEST_F(RoundTest, AFieldTheRoundCannotRunIsRefusedAtLoad) {
  // The scene must be refused while loading, before anything spawns, so an empty monster is enough
  // here.
  g.assets.provide("templates/round_monster.json",
                   json{{"name", "round_monster"}, {"components", json::array()}}.dump());
  // A test room item with the manager's template for it missing would never come back.
  json withTestItem = Scene();
  // The item is marked as a test item through a field override, while the controller's defaults
  // give no item_fire template to bring it back from.
  withTestItem["objects"].push_back({{"template", "Item_Power"},
                                     {"name", "Item_Power"},
                                     {"fields", {{"Item_Power", {{"isTestItem", true}}}}}});
  const struct {
    const char* what;
    json scene;
    // The quotes are part of the text searched for, so the message has to name the missing thing
    // in quotes.
    const char* named;
  } cases[] = {
      {"no core", Scene(json::object(), false), "\"Core\""},
      {"a test item without its template", withTestItem, "\"item_fire\""},
  };
  for (const auto& c : cases) {
    g.assets.provide("scenes/RoundTest.json", c.scene.dump());
    try {
      g.load("RoundTest");
      // Reached when the load goes through without an exception; one of another type would leave
      // the test and fail it as well.
      ADD_FAILURE() << c.what << ": loaded";
    } catch (const eng::DataError& e) {
      EXPECT_EQ(e.file(), "scenes/RoundTest.json") << c.what;
      EXPECT_NE(std::string(e.what()).find(c.named), std::string::npos)
          << c.what << ": " << e.what();
    }
  }
}

TEST_F(RoundTest, TheSceneSetsTheSpawnTableAndTheWalkingSpeeds) {
  // A table of zeros spawns nothing: zeros do not count as entries, so the single -1 set below
  // gives a total of 1.
  json table = json::array();
  for (int r = 0; r < GameManager::kSpawnRows; ++r)
    table.push_back(json(std::vector<int>(GameManager::kSpawnColumns, 0)));
  table[0][0] = -1;  // level 1 opens with a goblin from the second anchor
  // The speeds go by monster kind. The goblin's comes first, so 4.5 replaces the usual 1.5.
  Load({{"spawn_id", table}, {"monster_speeds", {4.5, 2, 3.5, 2, 1, 1}}});
  g.frames(300);
  eng::Object* o = g.scene().findWithTag("Monster");
  ASSERT_NE(o, nullptr);
  // The minus sign picks the right anchor at 10, and inwards from there is to the left, hence 9.
  EXPECT_FLOAT_EQ(o->position().x, 10 - 1);
  EXPECT_FLOAT_EQ(o->get<RoundTestMonster>()->speed_default, 4.5f);
  EXPECT_EQ(gm->spawnTotal(), 1);
}

TEST_F(RoundTest, ABadSpawnTableOrSpeedIsRefusedNamingItsPlace) {
  // Starts as a valid table full of ones and is copied before it is damaged, so each of the two
  // tables has a single fault.
  json shortRow = json::array();
  for (int r = 0; r < GameManager::kSpawnRows; ++r)
    shortRow.push_back(json(std::vector<int>(GameManager::kSpawnColumns, 1)));
  json outOfRange = shortRow;
  // Leaves row 3 one column short, a fault of the whole row, so the path ends at the row.
  shortRow[3].erase(0);
  // Kind 7 exists, so 8 is the first number past the range. This is a fault of one entry, and the
  // path goes down to its column.
  outOfRange[3][7] = 8;
  const struct {
    const char* what;
    json fields;
    const char* path;
  } cases[] = {
      {"a short row", {{"spawn_id", shortRow}}, "/objects/0/components/0/spawn_id/3"},
      {"no such kind", {{"spawn_id", outOfRange}}, "/objects/0/components/0/spawn_id/3/7"},
      {"a negative speed",
       {{"monster_speeds", {1, 1, -1, 1, 1, 1}}},
       "/objects/0/components/0/monster_speeds/2"},
      {"five speeds",
       {{"monster_speeds", {1, 1, 1, 1, 1}}},
       "/objects/0/components/0/monster_speeds"},
      {"a test item's place",
       {{"item_hp_position", {62, "low"}}},
       "/objects/0/components/0/item_hp_position/1"},
  };
  // These cases do not go through Load, so the monster template has to be provided here.
  g.assets.provide(
      "templates/round_monster.json",
      json{{"name", "round_monster"}, {"components", {{{"class", "RoundTestMonster"}}}}}.dump());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    g.assets.provide("scenes/RoundTest.json", Scene(c.fields).dump());
    try {
      g.load("RoundTest");
      ADD_FAILURE() << "loaded";
    } catch (const eng::DataError& e) {
      EXPECT_EQ(e.file(), "scenes/RoundTest.json");
      // The path must lead to the place of the fault: an index for a bad element, as in the
      // negative speed, but the array itself when its length is wrong, as with five speeds.
      EXPECT_EQ(e.jsonPath(), c.path) << e.what();
    }
  }
}

}  // namespace
