// The built-in player's eyes: what a scene shows, frame after frame, as plain values.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "game/autoplay/ScreenReader.h"
#include "support/GameSandbox.h"
#include "support/TestSupport.h"

namespace {

// Makes an object named `parent` under `under` and hangs the text on its child "Count", so for
// "Coins" the reader's key is "Coins/Count". The returned reference lets a test change or hide the
// text between looks.
eng::UiText& AddText(eng::Scene& s, eng::Object& under, const std::string& parent,
                     const std::string& text) {
  // A new parent is made even when the name is taken, which is how the test below gets two texts
  // under "Bar/Count".
  eng::Object& p = s.create(parent, &under);
  auto& t = s.create("Count", &p).add<eng::UiText>();
  t.text = text;
  return t;
}

}  // namespace

// One reader serves the whole test, so whatever it carries from one look to the next has to keep
// up with the scene. The first look fixes the starting values; the steps then change one thing
// after another and compare the next look with a full set of expected values.
TEST(ScreenReader, FollowsTextsAndButtonsAsTheyChangeHideAndComeBack) {
  test::Sandbox box;
  eng::Scene& s = box.scene();
  eng::Object& canvas = s.create("Canvas");
  canvas.add<eng::Canvas>();
  // The "x " before the digits is passed over: the text reads as 12 and has no second number.
  eng::UiText& coins = AddText(s, canvas, "Coins", "x 12");
  // Two texts under one key: the first in the scene that shows is the one read.
  eng::UiText& first = AddText(s, canvas, "Bar", "7.5 / 10.0");
  // Gives -3 and 4 once it is the one read, so the minus sign has to survive. Its values differ
  // from the first bar's 7.5 and 10, which shows which of the two was taken.
  eng::UiText& second = AddText(s, canvas, "Bar", "-3 / 4");
  eng::Object& go = s.create("ButtonGo", &canvas);
  go.add<eng::UiRect>();
  auto& button = go.add<eng::UiButton>();
  game::ScreenReader reader;

  const game::ScreenView& v = reader.read(s);
  EXPECT_EQ(v.number("Coins/Count"), 12.0);
  EXPECT_EQ(v.secondNumber("Coins/Count"), std::nullopt);
  EXPECT_EQ(v.number("Bar/Count"), 7.5);
  EXPECT_EQ(v.secondNumber("Bar/Count"), 10.0);
  EXPECT_NE(v.pressable("ButtonGo"), nullptr);

  // One change and everything expected after it. The expectations are whole states, not
  // differences, so a step also checks that what it left alone reads as before.
  struct Step {
    const char* what;
    // A plain function pointer, so the lambdas in the table can capture nothing and get the
    // scene's parts as arguments.
    void (*change)(eng::UiText& coins, eng::UiText& first, eng::UiText& second,
                   eng::UiButton& button, eng::Object& go);
    // An empty value means the text is hidden: no number is read and its key is missing from the
    // view.
    std::optional<double> coins, bar, barSecond;
    // Two separate answers: a locked button is still shown but cannot be pressed, while one on an
    // inactive object is neither.
    bool goShown, goPressable;
  };
  // The steps build on each other and cannot be reordered freely: the 40 set when the coins come
  // back is expected in every later row, and each bar or button change is undone by a later step.
  const Step steps[] = {
      {"coins change", [](auto& c, auto&, auto&, auto&, auto&) { c.text = "x 3"; }, 3, 7.5, 10,
       true, true},
      {"coins hide", [](auto& c, auto&, auto&, auto&, auto&) { c.enabled = false; }, std::nullopt,
       7.5, 10, true, true},
      {"coins come back changed",
       [](auto& c, auto&, auto&, auto&, auto&) {
         // Shown and rewritten within one step: a reader that brought back the value remembered
         // from before the hiding would answer 3, not 40.
         c.enabled = true;
         c.text = "x 40";
       },
       40, 7.5, 10, true, true},
      {"the first bar hides: the second shows",
       [](auto&, auto& f, auto&, auto&, auto&) { f.enabled = false; }, 40, -3, 4, true, true},
      {"the first bar shows again", [](auto&, auto& f, auto&, auto&, auto&) { f.enabled = true; },
       40, 7.5, 10, true, true},
      {"the button is locked", [](auto&, auto&, auto&, auto& b, auto&) { b.interactable = false; },
       40, 7.5, 10, true, false},
      {"the button's object goes inactive",
       [](auto&, auto&, auto&, auto& b, auto& g) {
         // The lock from the step before is taken off here, so that the object being inactive is
         // the sole reason the button is gone, and the next step can expect it pressable again.
         b.interactable = true;
         g.setActive(false);
       },
       40, 7.5, 10, false, false},
      {"and comes back", [](auto&, auto&, auto&, auto&, auto& g) { g.setActive(true); }, 40, 7.5,
       10, true, true},
  };
  // Kept names find what the texts find.
  const game::ViewName keptCoins{"Coins/Count"}, keptBar{"Bar/Count"}, keptGo{"ButtonGo"};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.change(coins, first, second, button, go);
    box.frames(1);
    const game::ScreenView& now = reader.read(s);
    EXPECT_EQ(now.number("Coins/Count"), step.coins);
    EXPECT_EQ(now.number(keptCoins), step.coins);
    // Checks that a hidden text leaves the view altogether, not merely that no number can be read
    // from it.
    EXPECT_EQ(now.texts.contains("Coins/Count"), step.coins.has_value());
    EXPECT_EQ(now.texts.contains(keptCoins), step.coins.has_value());
    EXPECT_EQ(now.number("Bar/Count"), step.bar);
    EXPECT_EQ(now.number(keptBar), step.bar);
    EXPECT_EQ(now.secondNumber("Bar/Count"), step.barSecond);
    EXPECT_EQ(now.secondNumber(keptBar), step.barSecond);
    EXPECT_EQ(now.buttons.contains("ButtonGo"), step.goShown);
    EXPECT_EQ(now.pressable("ButtonGo") != nullptr, step.goPressable);
    EXPECT_EQ(now.pressable(keptGo) != nullptr, step.goPressable);
  }
}

// What the player takes each of the game's monsters for: its kind's sort, whatever its name.
TEST(ScreenReader, SeesEachMonsterAsTheSortItsKindSays) {
  test::GameSandbox g;
  const struct {
    const char* templ;
    game::MonsterSort sort;
  } cases[] = {{"goblin", game::MonsterSort::kLight}, {"goblin_red", game::MonsterSort::kLight},
               {"Orc", game::MonsterSort::kHeavy},    {"Ent", game::MonsterSort::kHeavy},
               {"Imp", game::MonsterSort::kFlyer},    {"Imp_Fire", game::MonsterSort::kFlyer},
               {"Boss1", game::MonsterSort::kBoss}};
  float x = -20;
  // Seven figures stand 5 apart, from x = -15 to 15. All get the same name, so the sort cannot
  // come from it; the spawning order is the order the view is compared in below.
  for (const auto& c : cases) g.spawn(c.templ, {x += 5, 0, 0}).setName("renamed");
  game::ScreenReader reader;
  const game::ScreenView& v = reader.read(g.scene());
  // Stops the test on a wrong count, since the loop indexes the view by the table's positions.
  ASSERT_EQ(v.monsters.size(), std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].templ);
    EXPECT_EQ(v.monsters[i].sort, cases[i].sort);
  }
}

// What the player takes each of the monsters' attack objects for: its kind's sort, whatever
// its name.
TEST(ScreenReader, SeesEachAttackAsTheSortItsKindSays) {
  test::GameSandbox g;
  const struct {
    const char* templ;
    game::BlowSort sort;
  } cases[] = {{"MonsterAttack_Melee", game::BlowSort::kStruck},
               {"MonsterAttack_Melee_Ent", game::BlowSort::kStruck},
               {"MonsterAttack_Melee_Boss1", game::BlowSort::kStruck},
               {"MonsterAttackBossLightning", game::BlowSort::kFromAbove},
               {"MonsterAttackBossBlade", game::BlowSort::kIncoming},
               {"MonsterAttackBossFire", game::BlowSort::kIncoming},
               {"MonsterAttackImpFire", game::BlowSort::kIncoming},
               {"MonsterAttackSpike", game::BlowSort::kIncoming}};
  float x = -20;
  for (const auto& c : cases) g.spawn(c.templ, {x += 5, 0, 0}).setName("renamed");
  // Has the tag and a likely attack name but no attack kind. It is still listed as a threat, by
  // its tag, with no sort; being made last, it is the last of the nine.
  eng::Object& other = g.scene().create("MonsterAttack_Melee(Clone)");  // no attack kind
  other.setTag("Monster_Effect");
  game::ScreenReader reader;
  const game::ScreenView& v = reader.read(g.scene());
  ASSERT_EQ(v.threats.size(), std::size(cases) + 1);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].templ);
    EXPECT_EQ(v.threats[i].blow, cases[i].sort);
  }
  EXPECT_FALSE(v.threats.back().blow.has_value()) << "a thing of no attack kind";
}

TEST(ScreenReader, SeesFiguresByTagAndKeepsTheirNamesAfterTheyAreGone) {
  test::Sandbox box;
  eng::Scene& s = box.scene();
  // Long enough that a standard string keeps it on the heap, so a remembered name that leaned on
  // the removed object's storage would be left dangling.
  eng::Object& goblin = s.create("a goblin with a name too long to keep in place(Clone)");
  goblin.setTag("Monster");
  goblin.setPosition({2, -1, 0});
  eng::Object& asleep = s.create("asleep(Clone)");
  asleep.setTag("Monster");
  asleep.setActive(false);
  // Carries no tag: its name is what makes it a pickup.
  s.create("Item_Coin(Clone)").setPosition({5, 0, 0});
  game::ScreenReader reader;

  const game::ScreenView& v = reader.read(s);
  ASSERT_EQ(v.monsters.size(), 1u);  // the inactive one is not seen
  // A copy, because it is read again after the goblin is removed and the reader has taken another
  // look.
  const game::SeenThing seen = v.monsters[0];
  EXPECT_EQ(seen.pos, (eng::Vec2{2, -1}));
  EXPECT_FALSE(seen.sort.has_value()) << "a thing of no monster kind";
  ASSERT_EQ(v.pickups.size(), 1u);
  EXPECT_EQ(v.pickups[0].name, "Item_Coin(Clone)");

  s.remove(goblin);
  box.frames(1);
  EXPECT_TRUE(reader.read(s).monsters.empty());
  // What the player remembers of it still reads.
  EXPECT_EQ(seen.name, "a goblin with a name too long to keep in place(Clone)");
}

// A figure's name as it bears it now, whoever stood in its place in the last look and
// whatever it was called then: monsters, attacks and tagged pickups.
TEST(ScreenReader, NamesFollowRenamesAndNewcomers) {
  using List = std::vector<game::SeenThing> game::ScreenView::*;
  // Pairs each tag with the view's list it fills, so the same renames and removals are run on all
  // three lists.
  const std::pair<const char*, List> kinds[] = {{"Monster", &game::ScreenView::monsters},
                                                {"Monster_Effect", &game::ScreenView::threats},
                                                {"Item", &game::ScreenView::pickups}};
  for (const auto& [tag, list] : kinds) {
    SCOPED_TRACE(tag);
    test::Sandbox box;
    eng::Scene& s = box.scene();
    // The init capture gives the lambda its own copy of the tag, as compilers have differed on
    // capturing a structured binding directly.
    auto figure = [&, tag = tag](const std::string& name) -> eng::Object& {
      eng::Object& o = s.create(name);
      o.setTag(tag);
      return o;
    };
    eng::Object& imp = figure("imp(Clone)");
    figure("goblin(Clone)");
    game::ScreenReader reader;
    // Takes a new look at each call and copies the names into strings of their own, in the order
    // the view lists them.
    auto names = [&, list = list] {
      std::vector<std::string> out;
      for (const game::SeenThing& m : reader.read(s).*list) out.emplace_back(m.name);
      return out;
    };
    EXPECT_EQ(names(), (std::vector<std::string>{"imp(Clone)", "goblin(Clone)"}));
    imp.setName("imp chief(Clone)");
    box.frames(1);
    EXPECT_EQ(names(), (std::vector<std::string>{"imp chief(Clone)", "goblin(Clone)"}));
    // With the imp gone the goblin moves up to first place and the bat takes second, where the
    // goblin stood. A name kept by place would give "imp chief(Clone)" and "goblin(Clone)" again.
    s.remove(imp);
    figure("bat(Clone)");
    box.frames(1);
    EXPECT_EQ(names(), (std::vector<std::string>{"goblin(Clone)", "bat(Clone)"}));
  }
}
