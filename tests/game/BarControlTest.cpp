// The heads-up display on the real play field: the fixed display's texts and fills at their
// edge values, and the floating bars and edge pointers made after every other frame step.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/assets/DataError.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "game/core/Core.h"
#include "game/flow/GameManager.h"
#include "game/player/MageAttacks.h"
#include "game/player/Player.h"
#include "game/state/GameState.h"
#include "game/state/MonsterBase.h"
#include "game/ui/BarControl.h"
#include "game/ui/PlayCanvas.h"
#include "support/GameSandbox.h"
#include "support/SpellCost.h"

namespace {

using game::GameManager;

// A monster kind of the tests' own, known to the HUD only by its vitals: its template gives
// its bar's height, as its class has none.
class HudTestMonster : public game::MonsterBase {
  ENG_COMPONENT(HudTestMonster)
 public:
  // Health 3 of 4 makes a fill of 0.75, neither empty nor full, so a test can tell that a bar
  // followed this monster's vitals.
  HudTestMonster()
      : MonsterBase(
            {.health = 3, .healthMax = 4, .sort = static_cast<int>(game::MonsterSort::kLight)}) {}
  void fields(eng::FieldVisitor& v) override {
    v.field("health", health);
    v.field("healthMax", healthMax);
    Constants(v);
  }
  void loadAssets(eng::Assets&) override { CheckConstants(); }
};
ENG_REGISTER(HudTestMonster);

// Tagged as a monster, with a health, but no monster kind.
class HudTestThing : public eng::Behaviour {
  ENG_COMPONENT(HudTestThing)
 public:
  // A HUD that read these would draw a fill of 0.25; the test with this thing expects the bar's
  // own fill instead.
  float health = 1, healthMax = 4;
  void fields(eng::FieldVisitor& v) override {
    v.field("health", health);
    v.field("healthMax", healthMax);
  }
};
ENG_REGISTER(HudTestThing);

// Must equal the bar_height that SetUp writes into hud_monster.json: the tests add it to a
// monster's position to find where its bar belongs.
constexpr float kTestBarHeight = 1.3f;

class Hud : public ::testing::Test {
 protected:
  void SetUp() override {
    // A monster of a kind no list names, that stays where it is put, and a thing tagged as a
    // monster without a kind.
    g.assets.provide("templates/hud_monster.json", R"({"name": "hud_monster", "tag": "Monster",
        "components": [{"class": "HudTestMonster", "bar_height": 1.3}]})");
    g.assets.provide("templates/hud_thing.json", R"({"name": "hud_thing", "tag": "Monster",
        "components": [{"class": "HudTestThing"}]})");
    g.load("PlayScene");
    g.frames(2);
    bars = g.scene().findComponent<game::BarControl>();
    // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests use bars without
    // checking it again.
    ASSERT_NE(bars, nullptr);
  }
  eng::Object& Canvas() { return *game::FindPlayCanvas(g.scene()); }
  eng::UiImage& Image(std::size_t n) { return *game::Images(Canvas())[n]; }
  // Looks up in two steps: the image numbered group among the canvas's images, then image n among
  // those of that image's object. Both are plain positions in the lists game::Images gives, so the
  // constants passed in must match that order.
  eng::UiImage& Inner(std::size_t group, std::size_t n) {
    return *game::Images(Image(group).object())[n];
  }
  std::string Label(std::size_t group) { return game::Texts(Image(group).object())[0]->text; }
  std::string Text(std::size_t n) { return game::Texts(Canvas())[n]->text; }
  eng::Camera& Cam() { return *g.scene().findComponent<eng::Camera>(); }
  eng::Vec2 At(eng::Object* o) { return o->get<eng::UiRect>()->screenPosition(); }

  // Declared before g, so it is built first and destroyed last and spans the sandbox's whole life.
  eng::LogCapture quiet;
  test::GameSandbox g;
  game::BarControl* bars = nullptr;
};

TEST_F(Hud, TheFixedDisplayShowsTheHeroAndTheCore) {
  game::Player& p = g.hero();
  // 2.25 / 9 is a fill of 0.25. As 2.25 is exact in binary and midway between 2.2 and 2.3, the
  // label also pins down that such a half rounds up.
  p.health = 2.25f;
  p.healthMax = 9;
  p.mana = 0;
  p.manaMax = 0;  // a limit of 0 shows an empty bar, not a broken one
  p.isFinalAttack = 2;
  // The largest count shown in full; the one coin more set further down keeps these digits and
  // gains a plus sign.
  p.coin = 99999999;
  p.isAreaIce = true;
  p.basicAttack = game::Player::kIce;
  p.iceLevel = 2;
  g.scene().findWithTag("Core")->get<game::Core>()->health = 7.5f;
  g.frames(1);
  EXPECT_FLOAT_EQ(Inner(game::kHeroHealthGroup, game::kBarFill).fillAmount, 0.25f);
  EXPECT_EQ(Label(game::kHeroHealthGroup), "2.3 / 9.0");
  EXPECT_EQ(Inner(game::kHeroManaGroup, game::kBarFill).fillAmount, 0.0f);
  EXPECT_EQ(Label(game::kHeroManaGroup), "0.0 / 0.0");
  EXPECT_FLOAT_EQ(Inner(game::kCoreGroup, game::kCoreBarFill).fillAmount, 0.75f);
  EXPECT_EQ(Label(game::kCoreGroup), "7.5 / 10.0");
  EXPECT_EQ(Text(game::kChargesText), "x 2 / 3");
  EXPECT_EQ(Text(game::kCoinText), "x 99999999");
  for (std::size_t i = 0; i < game::kElementIcons; ++i)
    EXPECT_EQ(Inner(game::kElementIndicator, game::kFirstElementIcon + i).color.a, i == 3 ? 1 : 0)
        << "ice level 2 is icon 3";
  EXPECT_EQ(Inner(game::kAreaIceIcon, game::kAreaIconTint).color, (eng::Color{1, 1, 1, 1}));
  EXPECT_EQ(Inner(game::kAreaFireIcon, game::kAreaIconTint).color,
            (eng::Color{0.5f, 0.5f, 0.5f, 0.5f}));

  p.coin = 100000000;
  p.iceLevel = 3;  // no such level: the indicator keeps what it showed
  g.frames(1);
  EXPECT_EQ(Text(game::kCoinText), "x 99999999+");
  EXPECT_EQ(Inner(game::kElementIndicator, game::kFirstElementIcon + 3).color.a, 1);
}

TEST_F(Hud, ABarAtItsFloorReadsNothingNeverLessNorMinusNothing) {
  // A last blow can push a health below 0; the bars show the floor.
  for (float v : {-0.2f, -0.04f, -0.0f, -1e-7f}) {
    SCOPED_TRACE(v);
    // Printed as they are to one decimal, -0.2 would read "-0.2" and the other three "-0.0", so
    // the labels must lose the sign of a zero as well as the amount below it.
    g.hero().health = v;
    g.hero().mana = v;
    g.scene().findWithTag("Core")->get<game::Core>()->health = v;
    g.frames(1);
    EXPECT_EQ(Label(game::kHeroHealthGroup), "0.0 / 10.0");
    EXPECT_EQ(Label(game::kHeroManaGroup), "0.0 / 10.0");
    EXPECT_EQ(Label(game::kCoreGroup), "0.0 / 10.0");
    // -0.0f equals 0.0f in this comparison, so the fills check the amount; the sign is caught by
    // the labels above.
    EXPECT_EQ(Inner(game::kCoreGroup, game::kCoreBarFill).fillAmount, 0.0f);
    EXPECT_EQ(Inner(game::kHeroHealthGroup, game::kBarFill).fillAmount, 0.0f);
    EXPECT_EQ(game::Images(*bars->heroBar())[1]->fillAmount, 0.0f) << "the floating bar too";
  }
}

TEST_F(Hud, ASpellButtonIsDimmedWithItsCostUntilItsSpellCanBeCast) {
  // Pointers to members let one loop drive three spells: owned picks the flag on the player,
  // costFrom the template on his attacks whose cost the button must show.
  struct Spell {
    const char* button;
    bool game::Player::*owned;
    eng::TemplateRef game::MageAttacks::*costFrom;
  };
  const Spell spells[] = {
      {"ButtonFireArea", &game::Player::isAreaFire, &game::MageAttacks::firewall2},
      {"ButtonIceArea", &game::Player::isAreaIce, &game::MageAttacks::blizzard},
      {"ButtonWindArea", &game::Player::isAreaWind, &game::MageAttacks::tornado},
  };
  struct Case {
    bool owned;
    float mana;  ///< added to the cost
    bool lit;
  };
  // With a cost of 20, for example: 25 mana without the spell is dimmed, 19.5 with it is dimmed,
  // exactly 20 lights the button, and so does 25. Having just the cost is enough.
  const Case cases[] = {{false, 5, false}, {true, -0.5f, false}, {true, 0, true}, {true, 5, true}};
  game::Player& p = g.hero();
  p.manaMax = 100;
  // Without regeneration the mana set for a case is not topped up during the frame, which could
  // cover the missing half unit.
  p.manaRegen = 0;
  for (const Spell& s : spells) {
    SCOPED_TRACE(s.button);
    eng::Object* button = g.scene().find(s.button);
    ASSERT_NE(button, nullptr);
    const auto images = game::Images(*button);
    const auto texts = game::Texts(*button);
    ASSERT_GE(images.size(), 2u) << "its own look, then its dimmed look";
    ASSERT_GE(texts.size(), 1u) << "its cost";
    // Taken from the spell's own template, so the expected text and the mana given follow the data
    // when a cost changes.
    const float* cost =
        test::AreaSpellCost((*p.attacksAs<game::MageAttacks>().*s.costFrom).tpl->root());
    ASSERT_NE(cost, nullptr);
    // The label is compared with the cost cast to int, which drops a fraction: 12.5 would be
    // expected as "12".
    ASSERT_EQ(*cost, std::round(*cost)) << "a whole cost shows without decimals";
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(c.owned) + " " + std::to_string(c.mana));
      p.*s.owned = c.owned;
      p.mana = *cost + c.mana;
      g.frames(1);
      EXPECT_EQ(images[game::kButtonDimmed]->enabled, !c.lit);
      EXPECT_TRUE(images[0]->enabled) << "the button itself stays, and can be pressed";
      EXPECT_EQ(texts[0]->text, std::to_string(static_cast<int>(*cost)));
    }
    p.*s.owned = false;
  }
  // The final beam's button: dimmed without a charge.
  const auto beam = game::Images(*g.scene().find("ButtonFinal"));
  ASSERT_GE(beam.size(), 2u);
  for (int charges : {0, 1, 3}) {
    p.isFinalAttack = charges;
    g.frames(1);
    EXPECT_EQ(beam[game::kButtonDimmed]->enabled, charges == 0) << charges;
  }
}

TEST_F(Hud, BarsFloatOverHeroAndMonstersAndPointersMarkThoseBeyondTheEdges) {
  const float w = static_cast<float>(Cam().pixelWidth());
  const float h = static_cast<float>(Cam().pixelHeight());
  // Monsters are placed relative to this point, so the expected edges hold wherever the camera
  // stands.
  const eng::Vec3 cam = g.scene().findComponent<eng::Camera>()->object().position();
  struct Case {
    float dx, dy;  // from the camera's centre, in units
    bool pointer;  // one expected
    float px, py;  // its screen point (py < 0: the monster's own height)
  };
  // Pointers sit 20 pixels inside the edges. {-30, -20} gives 20, 20 and {30, 20} gives w - 20, h
  // - 20, so screen y grows upwards. {0, 20} is as high as the latter but expects no pointer, as
  // it does not lie beyond a side.
  const Case cases[] = {
      {0, 0, false, 0, 0},      {-30, 0, true, 20, -1},         {30, 0, true, w - 20, -1},
      {-30, -20, true, 20, 20}, {30, 20, true, w - 20, h - 20}, {0, 20, false, 0, 0},
  };
  std::vector<eng::Object*> monsters;
  for (const Case& c : cases)
    monsters.push_back(&g.spawn("hud_monster", {cam.x + c.dx, cam.y + c.dy}));
  g.frames(1);
  ASSERT_NE(bars->heroBar(), nullptr);
  EXPECT_EQ(bars->monsterBars().size(), std::size(cases));
  // Counts the pointers matched so far. They come in the monsters' order with the gaps closed up:
  // cases 1 to 4 take pointers 0 to 3, so i cannot be the index, and next must end at 4.
  std::size_t next = 0;
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(i);
    // The bar floats over its monster, at the height its kind's template gives.
    const eng::Vec3 s =
        Cam().worldToScreen(monsters[i]->position() + eng::Vec3{0, kTestBarHeight, 0});
    // Bars are not held to the screen: those of monsters beyond the edges are checked here too, at
    // their own projected points.
    EXPECT_NEAR(At(bars->monsterBars()[i]).x, s.x, 0.5f);
    EXPECT_NEAR(At(bars->monsterBars()[i]).y, s.y, 0.5f);
    EXPECT_FLOAT_EQ(game::Images(*bars->monsterBars()[i])[1]->fillAmount, 0.75f);
    if (!c.pointer) continue;
    ASSERT_LT(next, bars->pointers().size());
    const eng::Vec2 p = At(bars->pointers()[next++]);
    EXPECT_NEAR(p.x, c.px, 0.5f);
    // A pointer at a side edge keeps the monster's own screen height, measured at its position
    // without the bar's offset.
    const float py = c.py < 0 ? Cam().worldToScreen(monsters[i]->position()).y : c.py;
    EXPECT_NEAR(p.y, py, 0.5f);
  }
  EXPECT_EQ(next, bars->pointers().size()) << "no pointer for monsters on the screen";

  // Monsters gone: their bars and pointers go with them the next frame.
  for (eng::Object* m : monsters) g.scene().remove(*m);
  g.frames(1);
  EXPECT_TRUE(bars->monsterBars().empty());
  EXPECT_TRUE(bars->pointers().empty());
}

TEST_F(Hud, AThingTaggedAsAMonsterWithoutAKindKeepsItsBarsOwnFillAtTheOtherHeight) {
  eng::Object& thing = g.spawn("hud_thing", {0, -4});
  // Spawned second, and the bars come in that order: bar 0 is the thing's and bar 1 the monster's.
  eng::Object& monster = g.spawn("hud_monster", {2, -4});
  g.frames(1);
  ASSERT_EQ(bars->monsterBars().size(), 2u);
  // The second image of the Bar_h template is the fill; the thing's bar must still show the amount
  // the template gives it.
  const float ownFill = g.assets.templ("Bar_h").root().getAllBeneath<eng::UiImage>()[1]->fillAmount;
  EXPECT_FLOAT_EQ(game::Images(*bars->monsterBars()[0])[1]->fillAmount, ownFill);
  EXPECT_FLOAT_EQ(game::Images(*bars->monsterBars()[1])[1]->fillAmount, 0.75f);
  const auto height = [&](eng::Object& o, float h) {
    return Cam().worldToScreen(o.position() + eng::Vec3{0, h, 0}).y;
  };
  EXPECT_NEAR(At(bars->monsterBars()[0]).y, height(thing, game::BarControl::kOtherBarHeight), 0.5f);
  EXPECT_NEAR(At(bars->monsterBars()[1]).y, height(monster, kTestBarHeight), 0.5f);
}

TEST_F(Hud, EachOfTheGamesMonstersHasItsBarAtItsKindsHeight) {
  const struct {
    const char* templ;
    float height;
  } cases[] = {{"goblin", 0.6f},   {"goblin_red", 0.6f}, {"Orc", 0.7f},  {"Imp", 0.6f},
               {"Imp_Fire", 0.6f}, {"Ent", 0.7f},        {"Boss1", 1.9f}};  // clear of its horns
  for (const auto& c : cases) {
    SCOPED_TRACE(c.templ);
    eng::Object& m = g.spawn(c.templ, {0, -4});
    g.frames(1);
    ASSERT_EQ(bars->monsterBars().size(), 1u);
    const float y = Cam().worldToScreen(m.position() + eng::Vec3{0, c.height, 0}).y;
    EXPECT_NEAR(At(bars->monsterBars()[0]).y, y, 0.5f);
    EXPECT_FLOAT_EQ(game::Images(*bars->monsterBars()[0])[1]->fillAmount, 1);
    g.scene().remove(m);
    // Lets the removed monster's bar go; otherwise the next pass would count two bars where it
    // demands one.
    g.frames(1);
  }
}

// A kind whose class gives no bar height needs its template to.
TEST_F(Hud, AMonsterKindWithoutABarHeightIsRefusedNamingItsFileAndField) {
  g.assets.provide("templates/hud_nameless.json", R"({"name": "hud_nameless", "tag": "Monster",
      "components": [{"class": "HudTestMonster"}]})");
  try {
    // The refusal must come from loading the template itself: no copy is spawned and no frame is
    // run.
    g.assets.templ("hud_nameless");
    ADD_FAILURE() << "loaded";
  } catch (const eng::DataError& e) {
    EXPECT_EQ(e.file(), "templates/hud_nameless.json");
    EXPECT_NE(e.jsonPath().find("bar_height"), std::string::npos) << e.what();
  }
}

TEST_F(Hud, NoFloatingBarsInTheReadyPhaseOrWhileTheReturnQuestionIsOpen) {
  g.spawn("hud_monster", {0, -4});
  // The first pass is the ready phase with the question closed. The -1 of the second stands for
  // the defence phase with flag_home set, so each pass hides the bars for one cause alone.
  for (int phase : {GameManager::kPhaseReady, -1}) {
    SCOPED_TRACE(phase);
    g.state().current_phase = phase < 0 ? GameManager::kPhaseDefence : phase;
    g.state().flag_phase_start = true;  // stay in the phase: no entry actions
    g.state().flag_home = phase < 0;
    g.frames(1);
    EXPECT_EQ(bars->heroBar(), nullptr);
    EXPECT_TRUE(bars->monsterBars().empty());
    g.hero().coin = 5;
    g.frames(1);
    EXPECT_EQ(Text(game::kCoinText), "x 5") << "the fixed display goes on";
  }
  // The phase is still defence from the last pass, so clearing the flag is enough to bring back
  // the hero's bar and that of the monster spawned at the start.
  g.state().flag_home = false;
  g.frames(1);
  EXPECT_NE(bars->heroBar(), nullptr);
  EXPECT_EQ(bars->monsterBars().size(), 1u);
}

}  // namespace
