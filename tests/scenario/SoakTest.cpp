// The soak: a prankster's hand beside the built-in player presses every kind of on-screen
// button, through the same pointer events, and the player carries on (back from the test room,
// from the start screen); a soak stretch of the real program ends with its verdict; and what
// the verdict fails on.
#include <gtest/gtest.h>
#include <stdio.h>
#include <sys/wait.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/Options.h"
#include "app/SoakWatch.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/autoplay/Autoplayer.h"
#include "game/autoplay/Prankster.h"
#include "game/flow/GameManager.h"
#include "game/monsters/MonsterAttackMelee.h"
#include "game/monsters/Monster_Imp.h"
#include "game/player/Player.h"
#include "game/state/GameState.h"
#include "support/GameSandbox.h"

namespace {

// Where the test room begins, east of the play field, and where the hero stands in the door
// that leads there.
constexpr float kTestRoomFrom = 40;
const eng::Vec3 kDoorToTestRoom{13.5f, -4.5f, 0};

TEST(Soak, ThePranksterPressesEveryKindOfButtonAndThePlayerCarriesOn) {
  eng::LogCapture log;
  test::GameSandbox g;
  g.load("StartScene");
  game::AutoplaySettings s;
  s.seed = 11;
  s.keepGoing = true;
  game::Autoplayer player(s);
  game::Prankster prankster(s.seed, player);
  // Busier than in a soak, so that a few minutes see every kind of press.
  prankster.meanGap = 1.0;
  prankster.yesChance = 0.05;
  prankster.doorChance = 1;
  g.input.setBackend(&prankster);

  // Each kind of button, and the names it goes by.
  const std::map<std::string, std::vector<std::string>> kinds = {
      {"start screen", {"ButtonPlay", "ButtonMage", "ButtonStart", "ButtonKnight", "ButtonRogue"}},
      {"arrows", {"ButtonLeft", "ButtonRight"}},
      {"jump", {"ButtonJump"}},
      {"attack", {"ButtonAttack"}},
      {"area spells", {"ButtonFireArea", "ButtonIceArea", "ButtonWindArea"}},
      {"beam", {"ButtonFinal"}},
      {"home", {"ButtonHome"}},
      {"no", {"ButtonHomeNo"}},
      {"yes", {"ButtonHomeYes"}},
      {"door", {"ButtonDoor"}},
      {"shop",
       {"ButtonPowerUp", "ButtonHealthUp", "ButtonHealthRegenUp", "ButtonManaUp",
        "ButtonManaRegenUp", "ButtonSpeedUp", "ButtonBasicFire", "ButtonBasicIce",
        "ButtonBasicWind", "ButtonAreaFire", "ButtonAreaIce", "ButtonAreaWind", "ButtonExit"}},
  };
  auto missing = [&] {
    std::set<std::string> out;
    for (const auto& [kind, buttons] : kinds) {
      bool pressed = false;
      for (const std::string& b : buttons) pressed = pressed || prankster.presses().contains(b);
      if (!pressed) out.insert(kind);
    }
    return out;
  };

  // What the game made of the presses: the player never taps home or the door on its own.
  bool askedHome = false, inTestRoom = false, backFromTestRoom = false, putInDoor = false;
  int returns = 0, playFieldsAfterReturn = 0;
  std::string scene = g.scene().name();
  constexpr int kMaxFrames = 60 * 600;
  int frame = 0;
  for (; frame < kMaxFrames && (!missing().empty() || !backFromTestRoom || !playFieldsAfterReturn);
       ++frame) {
    g.frames(1);
    player.look(g.scene());
    ASSERT_NE(player.view(), nullptr);
    prankster.look(*player.view());
    const game::ScreenView& view = *player.view();
    askedHome = askedHome || view.pressable("ButtonHomeNo");
    // Once, the hero is put in the door to the test room, whose button then shows.
    if (!putInDoor && view.scene == "PlayScene" && view.hero && view.time > 20) {
      putInDoor = true;
      g.scene().find("Player")->setPosition(kDoorToTestRoom);
    }
    if (view.hero && view.hero->x > kTestRoomFrom) inTestRoom = true;
    if (inTestRoom && view.hero && view.hero->x < kTestRoomFrom) backFromTestRoom = true;
    if (view.scene != scene) {
      returns += view.scene == "StartScene";
      playFieldsAfterReturn += view.scene == "PlayScene" && returns > 0;
      scene = view.scene;
    }
  }
  EXPECT_TRUE(missing().empty()) << "never pressed: " << *missing().begin();
  EXPECT_TRUE(askedHome) << "home's presses reached the game: its question showed";
  EXPECT_TRUE(backFromTestRoom) << "the door's press took the hero into the test room ("
                                << inTestRoom << "), and the player walked him out of it";
  EXPECT_GT(returns, 0) << "Yes left for the start screen";
  EXPECT_GT(playFieldsAfterReturn, 0) << "the player began again from the start screen";
  EXPECT_LT(frame, kMaxFrames);
  EXPECT_FALSE(player.done());
  EXPECT_GT(player.report().level(), 0);
  // The time of a level left for the start screen and played again counts from both fields.
  for (const game::LevelResult& r : player.report().results())
    EXPECT_GT(r.seconds, 0) << game::PlayReport::line(r);
}

// Runs frames with the player at the controls, at most `frames`, until `done` holds.
template <class F>
void PlayUntil(test::GameSandbox& g, game::Autoplayer& player, int frames, F done) {
  g.input.setBackend(&player);
  for (int i = 0; i < frames && !done(); ++i) {
    g.frames(1);
    player.look(g.scene());
  }
}

game::AutoplaySettings KeepsGoing() {
  game::AutoplaySettings s;
  s.seed = 7;
  s.keepGoing = true;
  return s;
}

// A player that keeps going reports a level it gave up on, and plays it again.
TEST(Soak, APlayerThatKeepsGoingPlaysALostLevelAgain) {
  eng::LogCapture log;
  test::GameSandbox g;
  g.load("PlayScene");
  game::AutoplaySettings s = KeepsGoing();
  s.tries = 1;
  game::Autoplayer player(s);
  const auto& results = player.report().results();
  PlayUntil(g, player, 60 * 5, [] { return false; });
  // Blows at the hero at his last breath, one a frame, until he falls.
  for (int i = 0; i < 60 && results.empty(); ++i) {
    eng::Object* hero = g.scene().find("Player");
    ASSERT_NE(hero, nullptr);
    hero->get<game::Player>()->health = 0.01f;
    g.spawn("MonsterAttack_Melee", hero->position()).get<game::MonsterAttackMelee>()->power = 5;
    PlayUntil(g, player, 1, [] { return false; });
  }
  PlayUntil(g, player, 60 * 400, [&] { return results.size() >= 2; });
  ASSERT_EQ(results.size(), 2u);
  EXPECT_EQ(results[0].outcome, "lost");
  EXPECT_EQ(results[1].level, 1);
  EXPECT_EQ(results[1].outcome, "cleared");
  EXPECT_FALSE(player.done());
}

// A monster nobody can reach, in the test room, keeps the level from ending: the attempt is
// reported stuck, the player leaves for the start screen (home, "Yes") and begins again there
// on a fresh field, which it clears.
TEST(Soak, APlayerThatKeepsGoingLeavesAStuckLevelForTheStartScreen) {
  eng::LogCapture log;
  test::GameSandbox g;
  g.load("PlayScene");
  game::Autoplayer player(KeepsGoing());
  const auto& results = player.report().results();
  // Once the defence phase has begun and counted its monsters from 0.
  PlayUntil(g, player, 60, [] { return false; });
  eng::Object& imp = g.spawn("Imp", {63, -12.5f, 0});
  imp.get<game::Monster_Imp>()->speed_default = 0;
  g.state().monster_lives += 1;  // counted with the level's own monsters
  bool leftForStart = false;
  PlayUntil(g, player, 60 * 1200, [&] {
    leftForStart = leftForStart || g.scene().name() == "StartScene";
    return results.size() >= 2;
  });
  ASSERT_EQ(results.size(), 2u);
  EXPECT_EQ(results[0].outcome, "stuck");
  EXPECT_TRUE(leftForStart);
  EXPECT_EQ(results[1].level, 1);
  EXPECT_EQ(results[1].outcome, "cleared");
  EXPECT_FALSE(player.done());
}

// A level left for the start screen midway and played again on a new field (whose clock
// starts from 0) counts the time on both fields; so does the watch for a stuck attempt.
TEST(Soak, ALevelLeftForTheStartScreenCountsItsTimeOnBothFields) {
  auto screen = [](const char* scene, double time, bool victory = false) {
    game::ScreenView v;
    v.scene = scene;
    v.time = time;
    if (std::string(scene) == "PlayScene")
      game::ScreenView::Read(v.texts["Hud/RoundLabel"], "Round 4");
    if (victory) game::ScreenView::Read(v.texts["VictoryBanner/Title"], "Victory");
    return v;
  };
  game::PlayReport report;
  report.watch(screen("PlayScene", 10));
  report.watch(screen("PlayScene", 100));
  EXPECT_DOUBLE_EQ(report.attemptSeconds(), 90);
  report.watch(screen("StartScene", 1));
  report.watch(screen("PlayScene", 0.5));
  report.watch(screen("PlayScene", 30));
  EXPECT_DOUBLE_EQ(report.attemptSeconds(), 29.5);
  EXPECT_TRUE(report.watch(screen("PlayScene", 50, true)));
  ASSERT_EQ(report.results().size(), 1u);
  EXPECT_EQ(report.results()[0].level, 4);
  EXPECT_DOUBLE_EQ(report.results()[0].seconds, 90 + 49.5);
}

// The real program, for a few simulated minutes: a line a minute and the verdict.
TEST(Soak, AStretchOfTheProgramEndsWithItsVerdict) {
  FILE* p =
      popen("'" SPELLWARD_BINARY "' --headless --mute --soak --seconds 180 --seed 3 2>&1", "r");
  ASSERT_NE(p, nullptr);
  std::string out;
  char buf[4096];
  for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
  const int status = pclose(p);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << out;
  for (const char* line :
       {"\nsoak: t=60 level=1 rss=", "\nsoak: t=120 level=", "\nsoak: t=180 level=",
        "\nsoak: presses=", "\nsoak: verdict=pass seconds=180 ", "\nsummary: scene=PlayScene "})
    EXPECT_NE(out.find(line), std::string::npos) << line << " in:\n" << out;
  EXPECT_EQ(out.find(": stuck "), std::string::npos) << out;
}

TEST(Soak, TheVerdictFailsOnAStuckLevelGrowingMemoryOrPilingObjects) {
  struct Case {
    const char* what;
    int stuck;
    long long rssFirstKb, rssEndKb;
    std::size_t peakObjects;
    bool memoryJudged, pass;
  };
  const Case cases[] = {
      {"all well", 0, 20000, 20000 * 105 / 100, 2000, true, true},
      {"a stuck level", 1, 20000, 20000, 1200, true, false},
      {"memory grown by more than a twentieth", 0, 20000, 20000 * 105 / 100 + 1, 1200, true, false},
      {"the same under the address sanitizer", 0, 20000, 40000, 1200, false, true},
      {"objects past the bound", 0, 20000, 20000, 2001, true, false},
      {"no figure after a first minute", 0, 0, 20000, 1200, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    app::SoakFigures f;
    f.seconds = 600;
    f.stuck = c.stuck;
    f.rssFirstKb = c.rssFirstKb;
    f.rssEndKb = c.rssEndKb;
    f.peakObjects = c.peakObjects;
    f.memoryJudged = c.memoryJudged;
    EXPECT_EQ(f.failure().empty(), c.pass) << f.failure();
    EXPECT_TRUE(f.verdict().starts_with(c.pass ? "soak: verdict=pass " : "soak: verdict=fail "))
        << f.verdict();
  }
}

TEST(Soak, TheCommandLine) {
  const app::ParsedOptions soak = app::parseOptions({"--headless", "--soak", "--seed", "4"});
  ASSERT_EQ(soak.action, app::ParsedOptions::Action::Run) << soak.error;
  EXPECT_TRUE(soak.options.autoplay);
  EXPECT_EQ(soak.options.seconds, app::kSoakSeconds);
  EXPECT_EQ(app::parseOptions({"--headless", "--soak", "--seconds", "300"}).options.seconds, 300);
  for (const std::vector<std::string>& bad : {std::vector<std::string>{"--soak"},
                                              {"--headless", "--soak", "--last-level", "3"},
                                              {"--headless", "--soak", "--replay", "r.txt"},
                                              {"--headless", "--soak=1"}})
    EXPECT_EQ(app::parseOptions(bad).action, app::ParsedOptions::Action::UsageError) << bad.back();
}

}  // namespace
