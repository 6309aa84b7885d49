// The start screen as shipped: title, hero selection, the mage as the one choosable hero, the
// start button storing the choice and loading the play field, which makes that hero; and the
// panel buttons of the play field.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/DataError.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/ui/UiRect.h"
#include "game/flow/GameManager.h"
#include "game/player/MageAttacks.h"
#include "game/player/Player.h"
#include "game/state/GameState.h"
#include "game/ui/ButtonRetry.h"
#include "game/ui/ButtonSelectChar.h"
#include "game/ui/LockedHeroNotice.h"
#include "game/ui/PlayCanvas.h"
#include "game/ui/StartCanvasManager.h"
#include "support/GameSandbox.h"

namespace {

using game::GameManager;
using game::StartCanvasManager;

// Drives the start screen inside a headless game and checks what the player would see and what the
// game would store. Taps go to the named buttons, the canvas manager turns them into a selected
// hero number, and a frame then applies that number to buttons and portraits. Start writes the
// choice into the game state and names the next scene in pendingScene, which the following frame
// loads. The elements are checked by their position in the canvas's image, button and text lists,
// so the order of those lists matters to nearly all of the checks.
constexpr eng::Color kFull{1, 1, 1, 1}, kDark{0.25f, 0.25f, 0.25f, 1};

// Hands each test a start scene that has already run one frame, so the manager has laid out the
// title before the first check. Hero numbers are 1 knight, 2 mage, 3 rogue, and 0 means that none
// is chosen.
class StartScreen : public ::testing::Test {
 protected:
  StartScreen() {
    g.load("StartScene");
    g.frames(1);
  }
  // Looked up afresh at every call, and the helpers below build on it, so the current scene must
  // hold an object named Canvas.
  eng::Object& canvas() { return *g.scene().find("Canvas"); }
  StartCanvasManager& manager() { return *canvas().get<StartCanvasManager>(); }
  std::vector<eng::UiImage*> images() { return game::Images(canvas()); }
  std::vector<eng::UiButton*> buttons() { return game::Buttons(canvas()); }
  std::vector<eng::UiText*> texts() { return game::Texts(canvas()); }
  std::string& pendingScene() { return g.engine.services().pendingScene; }

  /// Hero button h (1-3): interactable, and its portrait's colour.
  bool heroUsable(int h) { return buttons()[static_cast<std::size_t>(h)]->interactable; }
  // Hero numbers start at 1 but the portrait table at 0, hence h - 1. The button list needs no
  // such shift, because its entry 0 is the play button and the heroes follow at 1 to 3.
  eng::Color portrait(int h) { return images()[StartCanvasManager::kPortraitImage[h - 1]]->color; }
  bool startUsable() { return buttons()[StartCanvasManager::kStartButton]->interactable; }

  /// Every element shown on the title is drawn, every selection element hidden, or the
  /// other way round (the logo and the play button stay on both).
  void expectScreen(bool selection) {
    // After the shared entry 0, images 1-3 belong to the title and those from 4 on to the
    // selection; texts split at 2. On the title, image 2 gives (2 >= 4) == false, which is true,
    // so it must be enabled, while image 5 must not be.
    const auto im = images();
    const auto bt = buttons();
    const auto tx = texts();
    EXPECT_TRUE(im[0]->enabled) << "the logo";
    EXPECT_TRUE(bt[0]->enabled) << "the play button";
    for (std::size_t i = 1; i < im.size(); ++i)
      EXPECT_EQ(im[i]->enabled, (i >= 4) == selection) << "image " << i;
    for (std::size_t i = 1; i < bt.size(); ++i)
      EXPECT_EQ(bt[i]->enabled, selection) << "button " << i;
    for (std::size_t i = 0; i < tx.size(); ++i)
      EXPECT_EQ(tx[i]->enabled, (i >= 2) == selection) << "text " << i;
  }

  // Declared before g because members are built in that order and destroyed in reverse: the
  // capture is in place before the sandbox exists and outlasts it.
  eng::LogCapture quiet;  // the element list written at creation
  test::GameSandbox g;
};

TEST(StartScreenLog, ListsEveryImageButtonAndTextAtCreation) {
  test::GameSandbox g;
  // Starts after the sandbox is built, so the exact comparison below sees just what loading the
  // scene and running it write.
  eng::LogCapture log;
  g.load("StartScene");
  // The second frame would expose a list that is written per frame instead of once.
  g.frames(2);
  const eng::Object& canvas = *g.scene().find("Canvas");
  std::vector<std::string> expected;
  const auto images = game::Images(canvas);
  const auto buttons = game::Buttons(canvas);
  const auto texts = game::Texts(canvas);
  for (std::size_t i = 0; i < images.size(); ++i)
    expected.push_back("img_" + std::to_string(i) + ") " + images[i]->object().name());
  for (std::size_t i = 0; i < buttons.size(); ++i)
    expected.push_back("btn_" + std::to_string(i) + ") " + buttons[i]->object().name());
  for (std::size_t i = 0; i < texts.size(); ++i)
    expected.push_back("txt_" + std::to_string(i) + ") " + texts[i]->object().name());
  EXPECT_EQ(log.lines(), expected) << "once, at creation, in list order";
  // Stops the test before the fixed indices below are used. Images fill entries 0-11, buttons
  // 12-16 and texts 17-23, so 12 + 5 is the first text.
  ASSERT_EQ(expected.size(), 12u + 5u + 7u);
  EXPECT_EQ(expected[7], "img_7) ButtonMage");
  EXPECT_EQ(expected[12 + 4], "btn_4) ButtonStart");
  EXPECT_EQ(expected[12 + 5], "txt_0) Subtitle");
}

TEST_F(StartScreen, PlayThenTheMageThenStartLoadsThePlayField) {
  expectScreen(false);
  EXPECT_FALSE(startUsable());

  g.tap("ButtonPlay");
  EXPECT_TRUE(manager().startScene_Selection);
  expectScreen(true);
  for (int h = 1; h <= 3; ++h) {
    EXPECT_TRUE(heroUsable(h)) << h;
    EXPECT_EQ(portrait(h), kDark) << h;
  }
  EXPECT_FALSE(startUsable()) << "shown, but no hero is chosen";
  // Tapping the disabled button must have no effect, so no scene may be requested.
  g.tap("ButtonStart");
  EXPECT_EQ(pendingScene(), "");

  g.tap("ButtonMage");
  EXPECT_EQ(manager().selectedHero, 2);
  // The chosen hero's own button is switched off while the other two stay open.
  EXPECT_FALSE(heroUsable(2));
  EXPECT_EQ(portrait(2), kFull) << "the mage is lit";
  EXPECT_TRUE(heroUsable(1) && heroUsable(3));
  EXPECT_EQ(portrait(1), kDark);
  EXPECT_EQ(portrait(3), kDark);
  EXPECT_TRUE(startUsable());

  g.tap("ButtonStart");
  EXPECT_EQ(pendingScene(), "PlayScene");
}

TEST_F(StartScreen, TheHeroChosenHereIsTheOneThePlayFieldMakes) {
  // A value other than the mage makes the moment of the write visible: it must survive the tap on
  // the mage and change with the tap on Start.
  g.state().chosenHero = game::HeroChoice::rogue;  // left by an earlier visit
  g.tap("ButtonPlay");
  g.tap("ButtonMage");
  EXPECT_EQ(g.state().chosenHero, game::HeroChoice::rogue) << "stored only as the game starts";
  g.tap("ButtonStart");
  EXPECT_EQ(g.state().chosenHero, game::HeroChoice::mage);

  // Start merely requests the scene; this frame performs the load, so the round controller can be
  // looked up only afterwards.
  g.frames(1);
  ASSERT_EQ(g.scene().name(), "PlayScene");
  const GameManager* m = GameManager::find(g.scene());
  ASSERT_NE(m, nullptr);
  const game::Player* hero = m->heroPlayer();
  ASSERT_NE(hero, nullptr);
  EXPECT_STREQ(hero->className(), "Player");
  EXPECT_NE(hero->attacksAs<game::MageAttacks>(), nullptr) << "the mage's attack set";
  EXPECT_EQ(m->HeroTemplate(game::HeroChoice::mage), &m->player);
}

TEST_F(StartScreen, AHeroThePlayFieldCannotMakeIsRefusedByNameAsItLoads) {
  struct Row {
    int selected;
    const char* named;
  };
  const Row rows[] = {{1, "the knight"}, {3, "the rogue"}, {7, "hero 7"}};
  // Set directly, as are the hero numbers below, because taps on the knight and the rogue select
  // nothing and there is no button for hero 7.
  manager().startScene_Selection = true;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.named);
    manager().selectedHero = r.selected;
    // Lets the manager see the new number and enable Start before the tap.
    g.frames(1);
    g.tap("ButtonStart");
    // The number is stored unchecked, even 7, which has no hero name; the refusal comes later,
    // when the play field loads.
    EXPECT_EQ(static_cast<int>(g.state().chosenHero), r.selected);
    try {
      g.frames(1);
      ADD_FAILURE() << "the play field loaded";
    } catch (const eng::DataError& e) {
      const std::string what = e.what();
      // Searching backwards from position 0 can match only at the start, so this is a prefix test
      // and the message may go on after it.
      EXPECT_EQ(what.rfind("scenes/PlayScene.json: /: a hero template for the chosen hero, " +
                               std::string(r.named) +
                               ", but the round controller makes only "
                               "the mage",
                           0),
                0u)
          << what;
    }
    EXPECT_EQ(g.scene().name(), "StartScene");
    // A request still pending would be carried out by the next row's first frame, outside the try
    // block.
    pendingScene().clear();
  }
}

// The title's music loops from the first frame, alone, and ends when the play field loads: the
// field's own music is then the one loop playing.
TEST_F(StartScreen, TheTitleMusicPlaysUntilThePlayFieldLoads) {
  ASSERT_EQ(g.audio.started().size(), 1u);
  EXPECT_EQ(g.audio.started()[0].clip, "music_title");
  EXPECT_TRUE(g.audio.started()[0].loop);
  g.frames(600);
  EXPECT_EQ(g.audio.voices(), 1u) << "still playing after ten seconds";

  g.tap("ButtonPlay");
  g.tap("ButtonMage");
  g.tap("ButtonStart");
  // Counted after the taps, so entry [before] is the first sound started from here on, whatever
  // the taps themselves played.
  const std::size_t before = g.audio.started().size();
  ASSERT_NE(g.until([&] { return g.scene().name() == "PlayScene"; }, 5), -1);
  g.frames(1);
  ASSERT_GT(g.audio.started().size(), before);
  EXPECT_EQ(g.audio.started()[before].clip, "music");
  EXPECT_EQ(g.audio.voices(), 1u) << "the title's music must stop with its scene";
}

TEST_F(StartScreen, TheKnightAndTheRogueChangeNothing) {
  g.tap("ButtonPlay");
  for (const char* hero : {"ButtonKnight", "ButtonRogue"}) {
    SCOPED_TRACE(hero);
    g.tap(hero);
    EXPECT_EQ(manager().selectedHero, 0);
    for (int h = 1; h <= 3; ++h) EXPECT_TRUE(heroUsable(h));
    EXPECT_FALSE(startUsable());
  }
  // With the mage chosen first, a locked hero must neither replace the choice nor clear it.
  g.tap("ButtonMage");
  g.tap("ButtonKnight");
  EXPECT_EQ(manager().selectedHero, 2) << "the mage stays chosen";
}

TEST_F(StartScreen, TheKnightAndTheRogueSayTheyAreComingSoonByTheirPortraits) {
  eng::Object& notice = *g.scene().find(game::LockedHeroNotice::kObjectName);
  const auto& words = *notice.getAllBeneath<eng::UiText>().front();
  // Switched off or fully transparent both count as not shown.
  auto drawn = [&] { return words.enabled && words.color.a > 0; };
  g.tap("ButtonPlay");
  g.tap("ButtonMage");
  g.frames(1);
  EXPECT_FALSE(drawn()) << "the mage can be played";
  for (const char* hero : {"ButtonKnight", "ButtonRogue"}) {
    SCOPED_TRACE(hero);
    g.tap(hero);
    g.frames(1);
    EXPECT_TRUE(drawn());
    EXPECT_EQ(words.text, "Coming soon");
    const eng::UiBox p = g.scene().find(hero)->get<eng::UiRect>()->screenRect();
    const eng::UiBox n = notice.get<eng::UiRect>()->screenRect();
    // Tests the centre of the notice, so its edges may reach beyond the portrait.
    EXPECT_TRUE(p.contains({n.x + n.w / 2, n.y + n.h / 2})) << "on the portrait tapped";
    EXPECT_EQ(manager().selectedHero, 2) << "the mage stays chosen";
    EXPECT_TRUE(startUsable());
  }
  const float showTime = notice.get<game::LockedHeroNotice>()->showTime;
  // Stops half a second short of the end: a showTime of 2 gives 120 - 30 = 90 frames. The 31
  // frames after that carry it just past the limit.
  g.frames(static_cast<int>(showTime * 60) - 30);
  EXPECT_TRUE(drawn()) << "for a moment";
  g.frames(31);
  EXPECT_FALSE(drawn()) << "then gone";
}

TEST_F(StartScreen, TheChosenHeroTable) {
  manager().startScene_Selection = true;
  struct Row {
    int hero;
    bool usable[3];
    bool lit[3];
    bool start;
  };
  const Row rows[] = {
      {0, {true, true, true}, {false, false, false}, false},
      {1, {false, true, true}, {true, false, false}, true},
      {2, {true, false, true}, {false, true, false}, true},
      {3, {true, true, false}, {false, false, true}, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE("selectedHero " + std::to_string(r.hero));
    manager().selectedHero = r.hero;
    // The buttons and portraits follow selectedHero when a frame runs, not at the assignment.
    g.frames(1);
    for (int h = 1; h <= 3; ++h) {
      EXPECT_EQ(heroUsable(h), r.usable[h - 1]) << "button " << h;
      EXPECT_EQ(portrait(h), r.lit[h - 1] ? kFull : kDark) << "image of button " << h;
    }
    EXPECT_EQ(startUsable(), r.start);
  }
  // Any other value leaves the hero buttons as they were; Start still works.
  manager().selectedHero = 7;
  g.frames(1);
  // These values are left over from the last row, hero 3, so this check depends on the table's
  // order.
  EXPECT_TRUE(heroUsable(1) && heroUsable(2) && !heroUsable(3));
  EXPECT_EQ(portrait(3), kFull);
  EXPECT_TRUE(startUsable());
}

TEST_F(StartScreen, TheSecondSetOfHandlersMarksButtonOneUntilTheNextFrame) {
  auto& select = canvas().add<game::ButtonSelectChar>();
  g.tap("ButtonPlay");
  // Opened after the tap, so it holds nothing but what the handlers called below write.
  eng::LogCapture log;
  select.OnClickKnight();
  select.OnClickRogue();
  EXPECT_TRUE(log.lines().empty());
  select.OnClickMage();
  EXPECT_EQ(log.lines(), std::vector<std::string>{"Clicked_Start"});
  EXPECT_FALSE(heroUsable(1));
  EXPECT_EQ(portrait(1), kFull);
  EXPECT_EQ(manager().selectedHero, 0) << "it chooses no hero";
  // The mark is not backed by selectedHero, which is still 0, so the next layout removes it.
  g.frames(1);
  EXPECT_TRUE(heroUsable(1)) << "the layout sets the hero buttons again";
  EXPECT_EQ(portrait(1), kDark);
  g.state().chosenHero = game::HeroChoice::rogue;
  select.OnClickStart();
  EXPECT_EQ(pendingScene(), "PlayScene");
  EXPECT_EQ(g.state().chosenHero, game::HeroChoice::rogue)
      << "with no hero chosen the stored one stays";
}

TEST(PanelButtons, RetryAndTheReturnQuestionOnlyMoveTheirFlags) {
  test::GameSandbox g;
  // A bare object is enough: the handlers are checked through the game state and the requested
  // scene, with no play field loaded.
  auto& retry = g.scene().create("Panels").add<game::ButtonRetry>();
  struct Row {
    const char* op;
    bool homeBefore;
    bool home, retryFlag;
    const char* scene;
  };
  // Both answers to the question start with flag_home raised, so that lowering it shows; they
  // differ in that Y also requests the start scene. Retry raises its flag and requests no scene.
  const Row rows[] = {
      {"OnClickRetry", false, false, true, ""},
      {"OnClickHome", false, true, false, ""},
      {"OnClickHome_N", true, false, false, ""},
      {"OnClickHome_Y", true, false, false, "StartScene"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.op);
    // All three values are set anew for every row, so no row sees what the one before it left.
    g.state().flag_home = r.homeBefore;
    g.state().flag_retry = false;
    g.engine.services().pendingScene.clear();
    // Calls the handler by its name, and the assertion ends the test if the registry does not know
    // that name.
    ASSERT_TRUE(eng::Registry::instance().invoke(retry, r.op));
    EXPECT_EQ(g.state().flag_home, r.home);
    EXPECT_EQ(g.state().flag_retry, r.retryFlag);
    EXPECT_EQ(g.engine.services().pendingScene, r.scene);
  }
}

}  // namespace
