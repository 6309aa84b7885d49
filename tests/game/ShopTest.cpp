// The shop on the shipped play canvas: prices and effects on the hero, the exit to the next
// phase, and the panel refresh's texts, tints and usable buttons.
//
// The hero here is a bare Player record and no frame runs once it exists: the shop reads and
// writes only its fields, and the hero's own steps need the rest of its template.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/assets/DataError.h"
#include "engine/core/Registry.h"
#include "game/flow/GameManager.h"
#include "game/items/ShopButtons.h"
#include "game/player/Player.h"
#include "game/state/GameState.h"
#include "game/ui/PlayCanvas.h"
#include "support/GameSandbox.h"

namespace {

using namespace game;

// What an icon's tint is expected to be: full when its upgrade is affordable, its element chosen
// or its spell owned, otherwise half in colour and alpha alike.
constexpr eng::Color kBright{1, 1, 1, 1}, kDim{0.5f, 0.5f, 0.5f, 0.5f};
// For the two gait images, where the one not in use is hidden through alpha alone and keeps its
// white.
constexpr eng::Color kShown{1, 1, 1, 1}, kUnseen{1, 1, 1, 0};

/// The hero's fields the shop touches, to compare whole states.
struct Record {
  // The order of the members matters: `Read` fills them by position. A new field has to be added
  // there, in `Write` and in `PrintTo` too, or it is left out of the comparison, the reset or the
  // failure message.
  float power, healthMax, health, healthRegen, manaMax, mana, manaRegen, maxSpeed;
  bool isRun, isAreaFire, isAreaIce, isAreaWind;
  int basicAttack, areaAttack, fireLevel, iceLevel, windLevel, coin;
  // Compares floats exactly, so an expected record has to be worked out with the same float
  // arithmetic as the shop's, such as adding 0.1f and not 0.1.
  bool operator==(const Record&) const = default;
};

Record Read(const Player& p) {
  return {p.power,       p.healthMax,  p.health,    p.healthRegen, p.manaMax,   p.mana,
          p.manaRegen,   p.maxSpeed,   p.isRun,     p.isAreaFire,  p.isAreaIce, p.isAreaWind,
          p.basicAttack, p.areaAttack, p.fireLevel, p.iceLevel,    p.windLevel, p.coin};
}

// The reverse of `Read`. Tests use it to put the hero back to a saved start, so that purchases do
// not pile up from row to row.
void Write(Player& p, const Record& r) {
  p.power = r.power, p.healthMax = r.healthMax, p.health = r.health, p.healthRegen = r.healthRegen;
  p.manaMax = r.manaMax, p.mana = r.mana, p.manaRegen = r.manaRegen, p.maxSpeed = r.maxSpeed;
  p.isRun = r.isRun, p.isAreaFire = r.isAreaFire, p.isAreaIce = r.isAreaIce;
  p.isAreaWind = r.isAreaWind, p.basicAttack = r.basicAttack, p.areaAttack = r.areaAttack;
  p.fireLevel = r.fireLevel, p.iceLevel = r.iceLevel, p.windLevel = r.windLevel, p.coin = r.coin;
}

// GoogleTest finds this by argument-dependent lookup and prints both records with it when a
// comparison fails, in place of raw bytes.
void PrintTo(const Record& r, std::ostream* os) {
  *os << "power " << r.power << " hp " << r.health << "/" << r.healthMax << " regen "
      << r.healthRegen << " mp " << r.mana << "/" << r.manaMax << " regen " << r.manaRegen
      << " speed " << r.maxSpeed << " run " << r.isRun << " areas " << r.isAreaFire << r.isAreaIce
      << r.isAreaWind << " basic " << r.basicAttack << " area " << r.areaAttack << " levels "
      << r.fireLevel << r.iceLevel << r.windLevel << " coin " << r.coin;
}

class Shop : public ::testing::Test {
 protected:
  Shop() {
    g.load("CanvasPreview");
    // Lets the canvas and its shop set up. It has to come before `PutHero`, as the bare hero must
    // not live through a frame.
    g.frames(1);
    PutHero();
  }
  /// The hero record, with coins to be set, in the running scene.
  void PutHero() {
    // The panel refresh looks for the hero by this name; a test below renames it to show that.
    eng::Object& o = g.scene().create("Player");
    o.setTag("Player");
    hero = &o.add<Player>();
    hero->power = 1;
    hero->healthMax = 10;
    // Health 7 of 10 and mana 3 of 8 are both below their limits, so a purchase that adds 1 to
    // limit and value can be told from one that refills: 8 of 11, not 11 of 11.
    hero->health = 7;
    hero->healthRegen = 0.5f;
    hero->manaMax = 8;
    hero->mana = 3;
    hero->manaRegen = 0.2f;
    hero->maxSpeed = 2;
    hero->basicAttack = Player::kIce;
    hero->areaAttack = Player::kIce;
    // Not zero, so that a purchase which reset the level would be noticed.
    hero->fireLevel = 2;
  }
  // Looked up at each call, so it follows a scene loaded later in the test. It needs the canvas to
  // be in the scene under its own name.
  ShopButtons& shop() { return *FindPlayCanvas(g.scene())->get<ShopButtons>(); }
  // Calls the shop's operation by its registered name, past the button, so a locked button does
  // not stop it. A failed assertion here leaves this function but not the test that called it.
  void run(const char* op) { ASSERT_TRUE(eng::Registry::instance().invoke(shop(), op)) << op; }
  // Called by hand, since no frame runs to refresh the panel once the hero exists.
  void refresh() { ShopButtons::RefreshPanel(g.scene()); }
  const eng::Object& panel() { return Images(*FindPlayCanvas(g.scene()))[kShopPanel]->object(); }
  // Takes the button by its place in the panel's list, the numbering the `kShop...Button`
  // constants follow; `at` throws on a place that does not exist.
  eng::UiButton& button(std::size_t b) { return *Buttons(panel()).at(b); }
  // The tint on the button's own object, its plate, which the refresh is expected to leave alone
  // on element and spell buttons.
  eng::Color ownTint(std::size_t b) { return button(b).object().get<eng::UiImage>()->color; }
  // The second image in the button's list: the icon, which the refresh lights or dims.
  eng::Color tintBelow(std::size_t b) { return Images(button(b).object()).at(1)->color; }
  std::string text(std::size_t t) { return Texts(panel()).at(t)->text; }

  test::GameSandbox g;
  // Owned by the scene. After another scene is loaded it has to be set anew through `PutHero`.
  Player* hero = nullptr;
};

// Each operation runs with exactly its price and, unless it is free, again with one coin less.
// Comparing whole records also catches a purchase that touches a field it should not.
TEST_F(Shop, EachPurchaseCostsItsPriceAndDoesItsEffect) {
  struct Row {
    const char* op;
    int price;
    // Applied to a copy of the hero's record to give the expected one. It leaves the coins out;
    // the loop sets those itself.
    std::function<void(Record&)> effect;
  };
  // Prices and steps are written out here, so a change to the shop's defaults shows up as a
  // failure. For the speed row, 30 coins turn `maxSpeed` 2 into 3 and set `isRun`.
  const Row rows[] = {
      {"OnClickPowerUp", 5, [](Record& r) { r.power += 0.1f; }},
      {"OnClickHealthUp", 2, [](Record& r) { r.healthMax += 1, r.health += 1; }},
      {"OnClickHealthRegenUp", 3, [](Record& r) { r.healthRegen += 0.1f; }},
      {"OnClickManaUp", 3, [](Record& r) { r.manaMax += 1, r.mana += 1; }},
      {"OnClickManaRegenUp", 10, [](Record& r) { r.manaRegen += 0.1f; }},
      {"OnClickSpeedUp", 30, [](Record& r) { r.isRun = true, r.maxSpeed *= 1.5f; }},
      {"OnClickBasicFire", 0, [](Record& r) { r.basicAttack = 0; }},
      {"OnClickBasicIce", 0, [](Record& r) { r.basicAttack = 1; }},
      {"OnClickBasicWind", 0, [](Record& r) { r.basicAttack = 2; }},
      {"OnClickAreaFire", 100, [](Record& r) { r.isAreaFire = true, r.areaAttack = 0; }},
      {"OnClickAreaIce", 100, [](Record& r) { r.isAreaIce = true, r.areaAttack = 1; }},
      {"OnClickAreaWind", 100, [](Record& r) { r.isAreaWind = true, r.areaAttack = 2; }},
  };
  const Record start = Read(*hero);
  for (const Row& r : rows) {
    SCOPED_TRACE(r.op);
    // Exactly the price: bought, the coins gone, the button sound.
    Player& h = *hero;
    Write(h, start);
    h.coin = r.price;
    // The cue may still be raised from the row before, and would then pass for this purchase's
    // sound.
    g.state().lower(game::Cue::audio_buttons);
    Record expected = Read(h);
    r.effect(expected);
    expected.coin = 0;
    run(r.op);
    EXPECT_EQ(Read(h), expected);
    EXPECT_TRUE(g.state().raised(game::Cue::audio_buttons));
    // A free choice has no "one coin short": the count would be -1.
    if (r.price == 0) continue;
    // One coin short: nothing at all, silently.
    h.coin = r.price - 1;
    g.state().lower(game::Cue::audio_buttons);
    // Read afresh, not taken from `start`, because the hero still has what the first purchase gave
    // him.
    const Record before = Read(h);
    run(r.op);
    EXPECT_EQ(Read(h), before);
    EXPECT_FALSE(g.state().raised(game::Cue::audio_buttons));
  }
}

TEST_F(Shop, TheSameElementAgainStillSoundsAndSpeedBoughtTwiceMultipliesTwice) {
  hero->basicAttack = Player::kFire;
  g.state().lower(game::Cue::audio_buttons);
  run("OnClickBasicFire");
  EXPECT_TRUE(g.state().raised(game::Cue::audio_buttons));
  EXPECT_EQ(hero->fireLevel, 2) << "levels stay";

  // Enough for the speed upgrade twice, at 30 each.
  hero->coin = 60;
  run("OnClickSpeedUp");
  refresh();
  EXPECT_FALSE(button(kShopSpeedButton).interactable) << "bought: off from the next refresh";
  // Invoked directly, so the locked button does not hold it back: the speed goes from 2 to 3 to
  // 4.5 and the last 30 coins are spent.
  run("OnClickSpeedUp");
  EXPECT_FLOAT_EQ(hero->maxSpeed, 2 * 1.5f * 1.5f);
  EXPECT_EQ(hero->coin, 0);
}

TEST_F(Shop, ExitMovesTheRoundControllerOn) {
  eng::Object& o = g.scene().create("GameManager");
  o.setTag("Manager");
  o.add<GameManager>();
  // The phase before the exit and the one after: the third leads back to the first.
  const std::pair<int, int> phases[] = {{0, 1}, {1, 2}, {2, 0}};
  for (auto [from, to] : phases) {
    SCOPED_TRACE("phase " + std::to_string(from));
    g.state().current_phase = from;
    // Set beforehand, so that finding it false afterwards shows the exit cleared it.
    g.state().flag_phase_start = true;
    g.state().lower(game::Cue::audio_buttons);
    run("OnClickExit");
    EXPECT_EQ(g.state().current_phase, to);
    EXPECT_FALSE(g.state().flag_phase_start);
    EXPECT_TRUE(g.state().raised(game::Cue::audio_buttons));
  }
}

TEST_F(Shop, WithFourCoinsOnlyWhatFourCoinsBuyCanBeUsed) {
  hero->coin = 4;
  refresh();
  // In the panel's order the prices are 5, 2, 3, 3, 10 and 30, so 4 coins reach the second, third
  // and fourth.
  const bool usable[] = {false, true, true, true, false, false};
  for (std::size_t b = 0; b < std::size(usable); ++b) {
    SCOPED_TRACE("upgrade button " + std::to_string(b));
    EXPECT_EQ(button(b).interactable, usable[b]);
    EXPECT_EQ(tintBelow(b), usable[b] ? kBright : kDim);
  }
  // The spells cost 100 each, far beyond 4 coins.
  for (std::size_t b = kShopAreaFireButton; b <= kShopAreaWindButton; ++b)
    EXPECT_FALSE(button(b).interactable) << "spell button " << b;
  EXPECT_EQ(text(kShopCoinText), "4");
}

TEST_F(Shop, TheRefreshWritesTheHerosValuesAndGait) {
  hero->coin = 99999999;
  // Exactly representable as a float and halfway between 1.2 and 1.3, so the "1.3" below fixes
  // that such a half is rounded up and not to the even digit.
  hero->power = 1.25f;
  // Too small for one decimal: the panel shows "0.0", though the hero does regenerate.
  hero->healthRegen = 0.04f;
  refresh();
  EXPECT_EQ(text(kShopCoinText), "99999999");
  EXPECT_EQ(text(kShopPowerText), "1.3");
  EXPECT_EQ(text(kShopHealthMaxText), "10.0");
  EXPECT_EQ(text(kShopHealthRegenText), "0.0");
  EXPECT_EQ(text(kShopManaMaxText), "8.0");
  EXPECT_EQ(text(kShopManaRegenText), "0.2");
  // These pointers are used again after the second refresh, which tints the same images and does
  // not replace them.
  const auto images = Images(panel());
  EXPECT_EQ(images[kShopWalkingImage]->color, kShown);
  EXPECT_EQ(images[kShopRunningImage]->color, kUnseen);

  // One more than the largest count written in full; from here the text stays at "99999999+".
  hero->coin = 100000000;
  hero->isRun = true;
  refresh();
  EXPECT_EQ(text(kShopCoinText), "99999999+");
  EXPECT_EQ(images[kShopWalkingImage]->color, kUnseen);
  EXPECT_EQ(images[kShopRunningImage]->color, kShown);
  EXPECT_FALSE(button(kShopSpeedButton).interactable) << "a runner has nothing left to buy";

  // Buying health with 2 coins: the new limit shows, the health rose with it.
  hero->coin = 2;
  // Health goes from 7 to 8 and its limit from 10 to 11, for both coins.
  run("OnClickHealthUp");
  refresh();
  EXPECT_EQ(hero->coin, 0);
  EXPECT_EQ(text(kShopHealthMaxText), "11.0");
  EXPECT_FLOAT_EQ(hero->health, 8);
}

TEST_F(Shop, ElementAndSpellButtonsShowWhatTheHeroHas) {
  // `kShopButtons` is the place of the exit button, which the refresh leaves alone. Its tint is
  // taken before any refresh, to compare at the end.
  const eng::Color exitTint = ownTint(kShopButtons);
  // Each button spans its icon and its name: the icon is lit, the row under both stays.
  std::vector<eng::Color> plates;
  // Also taken before the first refresh, so the check at the end covers all the refreshes in
  // between.
  for (std::size_t b = kShopFireButton; b <= kShopAreaWindButton; ++b) plates.push_back(ownTint(b));
  for (int element : {Player::kFire, Player::kIce, Player::kWind}) {
    SCOPED_TRACE("element " + std::to_string(element));
    hero->basicAttack = element;
    refresh();
    for (int e = 0; e < 3; ++e) {
      const std::size_t b = kShopFireButton + static_cast<std::size_t>(e);
      // The chosen element is lit but locked, as there is nothing to choose again; the other two
      // are dim but usable.
      EXPECT_EQ(button(b).interactable, e != element) << e;
      EXPECT_EQ(tintBelow(b), e == element ? kBright : kDim) << e;
    }
  }
  struct Row {
    int coin;
    bool owned[3];
    bool usable[3];
  };
  // 99 coins are one short of a spell and 100 are enough for any of them. With 500 and fire and
  // wind owned, ice alone is left to buy.
  const Row rows[] = {
      {99, {false, false, false}, {false, false, false}},
      {100, {false, false, false}, {true, true, true}},
      {500, {true, false, true}, {false, true, false}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE("coin " + std::to_string(r.coin));
    hero->coin = r.coin;
    hero->isAreaFire = r.owned[0], hero->isAreaIce = r.owned[1], hero->isAreaWind = r.owned[2];
    refresh();
    for (std::size_t s = 0; s < 3; ++s) {
      EXPECT_EQ(button(kShopAreaFireButton + s).interactable, r.usable[s]) << s;
      // A spell's tint follows ownership, not the coins: with 100 coins all three can be bought
      // and are still dim.
      EXPECT_EQ(tintBelow(kShopAreaFireButton + s), r.owned[s] ? kBright : kDim) << s;
    }
  }
  EXPECT_TRUE(button(kShopButtons).interactable) << "the exit is not the refresh's";
  EXPECT_EQ(ownTint(kShopButtons), exitTint);
  for (std::size_t b = kShopFireButton; b <= kShopAreaWindButton; ++b)
    EXPECT_EQ(ownTint(b), plates[b - kShopFireButton]) << "button " << b;
}

TEST_F(Shop, TheRefreshNeedsTheCanvasAndTheHeroByName) {
  hero->coin = 7;
  eng::Object& canvas = *FindPlayCanvas(g.scene());
  // The tag stays "Player", so the name alone keeps the refresh from finding him.
  hero->object().setName("Hero");
  refresh();
  EXPECT_EQ(text(kShopCoinText), "0") << "a hero not named \"Player\" is not the shop's";
  hero->object().setName("Player");
  canvas.setName("OtherCanvas");
  refresh();
  // The name has to be back before the text is read, because `text` finds the panel through the
  // canvas's name as well.
  canvas.setName(kPlayCanvasName);
  EXPECT_EQ(text(kShopCoinText), "0") << "no canvas of that name: nothing written";
  refresh();
  EXPECT_EQ(text(kShopCoinText), "7");
}

TEST_F(Shop, ThePanelShowsThePricesTheButtonsChargeAndDimsWhatCannotBeBought) {
  // In the panel's button order. The texts come from the canvas and the prices from the shop's
  // constants, so this fails if the two drift apart.
  const int prices[] = {ShopButtons::kPowerPrice,       ShopButtons::kHealthPrice,
                        ShopButtons::kHealthRegenPrice, ShopButtons::kManaPrice,
                        ShopButtons::kManaRegenPrice,   ShopButtons::kSpeedPrice};
  for (std::size_t b = 0; b < std::size(prices); ++b) {
    SCOPED_TRACE("upgrade button " + std::to_string(b));
    const eng::Object* price = button(b).object().child("Price");
    ASSERT_NE(price, nullptr);
    EXPECT_EQ(price->get<eng::UiText>()->text, std::to_string(prices[b]));
    EXPECT_TRUE(button(b).dimWhenLocked) << "a row the coins do not reach looks it";
  }
  const std::string spellCaption = Texts(*panel().child("SpellHeading")).at(0)->text;
  EXPECT_NE(spellCaption.find(std::to_string(ShopButtons::kAreaSpellPrice) + " coins"),
            std::string::npos)
      << spellCaption;
  // The element and spell buttons are locked when chosen or owned: they keep their light.
  for (std::size_t b = kShopFireButton; b <= kShopAreaWindButton; ++b)
    EXPECT_FALSE(button(b).dimWhenLocked) << "button " << b;
}

/// A scene of the play canvas alone whose shop lists these fields.
std::string ShopScene(const nlohmann::json& shopFields) {
  // The brace depth matters: nlohmann's json turns a list of string-and-value pairs into an object
  // and other lists into an array. The extra pair around the template entry is what makes
  // "objects" an array of one.
  return nlohmann::json{{"name", "ShopData"},
                        {"objects",
                         {{{"template", "PlaySceneCanvas"},
                           {"name", kPlayCanvasName},
                           {"fields", {{"ShopButtons", shopFields}}}}}}}
      .dump();
}

// Loads a scene with its own prices and steps, checks the labels and prices shown, then buys each
// row at one coin short and at the exact price. Two sets of values show that the numbers come from
// the scene and not from the defaults.
TEST_F(Shop, TheScenesPricesAndStepsAreWhatTheShopChargesAddsAndShows) {
  struct Case {
    const char* what;
    // Seven prices but six steps: the area spells come last, with a price and no step.
    ShopButtons::Prices prices;
    ShopButtons::Steps steps;
    const char* labels[ShopButtons::kSteppedCount];
    const char* spellCaption;
  };
  // Labels write a step with the decimals it needs, as in "+3", "+0.25" and "+0.125", unlike the
  // hero's values on the panel, which are cut to one decimal.
  const Case cases[] = {
      {"dearer rows, larger steps",
       {7, 4, 6, 8, 20, 45, 150},
       {0.5f, 3, 0.25f, 2, 0.3f, 2},
       {"Power +0.5", "Max health +3", "Health regen +0.25", "Max mana +2", "Mana regen +0.3",
        "Run ×2"},
       "Spells: 150 coins"},
      {"cheaper rows, finer steps",
       {1, 1, 2, 2, 3, 12, 40},
       {0.05f, 2, 0.02f, 5, 0.125f, 1.25f},
       {"Power +0.05", "Max health +2", "Health regen +0.02", "Max mana +5", "Mana regen +0.125",
        "Run ×1.25"},
       "Spells: 40 coins"},
  };
  // What each purchase does with its row's step.
  const struct {
    const char* op;
    ShopButtons::Priced row;
    std::function<void(Record&, float)> effect;
  } buys[] = {
      {"OnClickPowerUp", ShopButtons::kPower, [](Record& r, float s) { r.power += s; }},
      {"OnClickHealthUp", ShopButtons::kHealth,
       [](Record& r, float s) { r.healthMax += s, r.health += s; }},
      {"OnClickHealthRegenUp", ShopButtons::kHealthRegen,
       [](Record& r, float s) { r.healthRegen += s; }},
      {"OnClickManaUp", ShopButtons::kMana,
       [](Record& r, float s) { r.manaMax += s, r.mana += s; }},
      {"OnClickManaRegenUp", ShopButtons::kManaRegen, [](Record& r, float s) { r.manaRegen += s; }},
      {"OnClickSpeedUp", ShopButtons::kSpeed,
       [](Record& r, float s) { r.isRun = true, r.maxSpeed *= s; }},
      {"OnClickAreaWind", ShopButtons::kAreaSpell,
       [](Record& r, float) { r.isAreaWind = true, r.areaAttack = 2; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Provided under the path that loading "ShopData" reads, so it has to be in place before the
    // load.
    g.assets.provide("scenes/ShopData.json", ShopScene({{"prices", c.prices}, {"steps", c.steps}}));
    g.load("ShopData");
    g.frames(1);  // the shop sets up
    // The new scene has no hero, and the old pointer belongs to the scene before. As in the
    // fixture, he comes after the frame.
    PutHero();
    for (std::size_t row = 0; row < ShopButtons::kSteppedCount; ++row) {
      // The first text on a row's button is its label and the last its price.
      const auto texts = Texts(button(kShopPowerButton + row).object());
      EXPECT_EQ(texts.front()->text, c.labels[row]) << "row " << row;
      EXPECT_EQ(texts.back()->text, std::to_string(c.prices[row])) << "row " << row;
    }
    EXPECT_EQ(Texts(*panel().child("SpellHeading")).at(0)->text, c.spellCaption);

    const Record start = Read(*hero);
    for (const auto& b : buys) {
      SCOPED_TRACE(b.op);
      const int price = c.prices[b.row];
      // Undoes the row before, so each effect is worked out from the same start. In the first case
      // the speed row then takes 45 coins and turns 2 into 4.
      Write(*hero, start);
      hero->coin = price - 1;
      run(b.op);
      EXPECT_EQ(Read(*hero).coin, price - 1) << "one coin short buys nothing";
      hero->coin = price;
      Record expected = Read(*hero);
      // The area spell's row lies past the end of the steps, so it gets 0, which its effect
      // ignores.
      b.effect(expected, b.row < ShopButtons::kSteppedCount ? c.steps[b.row] : 0);
      expected.coin = 0;
      run(b.op);
      EXPECT_EQ(Read(*hero), expected);
    }
  }
}

TEST_F(Shop, ABadPriceOrStepInTheSceneIsRefusedNamingItsPlace) {
  const struct {
    const char* what;
    nlohmann::json fields;
    // A fault in one entry ends in that entry's index, counted from 0, so the third step is
    // "steps/2"; a list of the wrong length is named as a whole. "/objects/0" is the canvas, the
    // one object `ShopScene` writes.
    const char* path;
  } cases[] = {
      {"a negative step",
       {{"steps", {0.1, 1, -0.1, 1, 0.1, 1.5}}},
       "/objects/0/fields/ShopButtons/steps/2"},
      {"five steps", {{"steps", {0.1, 1, 0.1, 1, 0.1}}}, "/objects/0/fields/ShopButtons/steps"},
      {"a step of a thousand and one",
       {{"steps", {0.1, 1, 0.1, 1, 0.1, 1001}}},
       "/objects/0/fields/ShopButtons/steps/5"},
      {"a price in words",
       {{"prices", {5, 2, 3, 3, 10, "thirty", 100}}},
       "/objects/0/fields/ShopButtons/prices/5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    g.assets.provide("scenes/ShopData.json", ShopScene(c.fields));
    try {
      // Has to throw: a load that gets through reaches the failure on the next line.
      g.load("ShopData");
      ADD_FAILURE() << "loaded";
    } catch (const eng::DataError& e) {
      EXPECT_EQ(e.file(), "scenes/ShopData.json");
      EXPECT_EQ(e.jsonPath(), c.path) << e.what();
    }
  }
}

}  // namespace
