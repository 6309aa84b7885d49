// The play canvas as shipped: every element the behaviours address sits at its position and
// holds what they expect; the on-screen controls come after all of them, are big enough for a
// thumb on every window shape, and keys and pads reach every control event.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/ControlBridge.h"
#include "engine/input/InputMap.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerDispatch.h"
#include "engine/ui/UiRect.h"
#include "game/ui/LevelSummary.h"
#include "game/ui/PlayCanvas.h"
#include "game/ui/Victory.h"
#include "support/GameSandbox.h"

namespace {

using namespace game;
using Events = std::vector<std::string>;

const char* const kControls[] = {
    "ButtonLeft",    "ButtonRight",    "ButtonJump",  "ButtonAttack", "ButtonFireArea",
    "ButtonIceArea", "ButtonWindArea", "ButtonFinal", "ButtonDoor",   "ButtonHome"};

class PlayCanvas : public ::testing::Test {
 protected:
  PlayCanvas() {
    g.load("CanvasPreview");
    g.frames(1);
  }
  eng::Object& canvas() { return *FindPlayCanvas(g.scene()); }
  eng::Object& image(std::size_t i) { return Images(canvas()).at(i)->object(); }
  eng::UiButton& button(const std::string& name) {
    return *g.scene().find(name)->get<eng::UiButton>();
  }
  void screen(int w, int h) {
    g.engine.services().screenWidth = w;
    g.engine.services().screenHeight = h;
  }

  test::GameSandbox g;
};

TEST_F(PlayCanvas, TheCheckNamesAShopTextWithNoNumberForThePriceOrStep) {
  const struct {
    std::size_t text;
    const char* words;
    const char* message;
  } rows[] = {
      {kShopRowLabelTexts[0], "Power up",
       "shop text 4 (object 'Label') holds no number for the shop to write its price or step "
       "over: \"Power up\""},
      {kShopRowPriceTexts[5], "",
       "shop text 20 (object 'Price') holds no number for the shop to write its price or step "
       "over: \"\""},
      {kShopSpellCaptionText, "Area spells · lit: yours",
       "shop text 25 (object 'Caption') holds no number for the shop to write its price or step "
       "over: \"Area spells · lit: yours\""},
  };
  const auto texts = Texts(image(kShopPanel));
  for (const auto& r : rows) {
    SCOPED_TRACE(r.text);
    const std::string shipped = texts.at(r.text)->text;
    texts.at(r.text)->text = r.words;
    EXPECT_EQ(CheckPlayCanvas(canvas()), r.message);
    texts.at(r.text)->text = shipped;
  }
  EXPECT_EQ(CheckPlayCanvas(canvas()), "");
}

bool Inside(const eng::Object& o, const eng::Object& root) {
  for (const eng::Object* p = &o; p; p = p->parent())
    if (p == &root) return true;
  return false;
}

std::vector<std::string> Sprites(const eng::Object& o) {
  std::vector<std::string> out;
  for (const eng::UiImage* i : Images(o)) out.push_back(i->sprite);
  return out;
}

TEST_F(PlayCanvas, TheShippedLayoutPassesTheCheck) {
  ASSERT_NE(FindPlayCanvas(g.scene()), nullptr);
  EXPECT_EQ(CheckPlayCanvas(canvas()), "");
}

TEST_F(PlayCanvas, TheCheckNamesWhatAShiftedOrMissingElementBreaks) {
  struct Row {
    std::vector<const char*> deactivated;  ///< paths of names below the canvas
    const char* message;
  };
  const Row rows[] = {
      {{"Hud/HeroPortrait"}, "image element 78 (object 'DefeatPanel') has no Victory"},
      {{"Hud/HeroHealth/Label"},
       "image element 2 (hero health group, object 'HeroHealth') has 0 texts, needs 1"},
      {{"DefeatPanel/ButtonRetry"},
       "image element 79 (defeat panel, object 'DefeatPanel') has 0 buttons, needs 1"},
      {{"ReturnPanel"}, "image element 86 (return panel, object 'BossBar') has 0 buttons, needs 1"},
      {{"ReturnPanel", "BossBar", "BossWarning", "Controls"},
       "the canvas has 86 images; image element 86 (return panel) is missing"},
  };
  auto at = [this](std::string path) {
    eng::Object* o = &canvas();
    while (o && !path.empty()) {
      const std::size_t slash = path.find('/');
      o = o->child(path.substr(0, slash));
      path = slash == std::string::npos ? "" : path.substr(slash + 1);
    }
    return o;
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.deactivated[0]);
    for (const char* path : r.deactivated) {
      ASSERT_NE(at(path), nullptr) << path;
      at(path)->setActive(false);
    }
    EXPECT_EQ(CheckPlayCanvas(canvas()), r.message);
    for (const char* path : r.deactivated) at(path)->setActive(true);
  }
}

TEST_F(PlayCanvas, EveryAddressedImageHoldsWhatItsBehaviourWrites) {
  // The groups the HUD writes: the fill image and the label, by their pictures and texts.
  struct Group {
    std::size_t image, fill;
    const char* fillSprite;
  };
  for (const Group& gr : {Group{kHeroHealthGroup, kBarFill, "ui/bar_fill_health_0"},
                          Group{kHeroManaGroup, kBarFill, "ui/bar_fill_mana_0"},
                          Group{kCoreGroup, kCoreBarFill, "ui/bar_fill_core_0"}}) {
    SCOPED_TRACE("image element " + std::to_string(gr.image));
    const eng::Object& o = image(gr.image);
    EXPECT_EQ(At(Images(o), gr.fill)->sprite, gr.fillSprite);
    ASSERT_FALSE(Texts(o).empty());
    EXPECT_EQ(Texts(o)[0]->text, "0.0 / 0.0");
  }
  const std::vector<std::string> icons = Sprites(image(kElementIndicator));
  ASSERT_EQ(icons.size(), 8u) << "own image, six icons, one more";
  EXPECT_EQ(std::vector<std::string>(icons.begin() + 1, icons.begin() + 7),
            (std::vector<std::string>{"hud/fire1_0", "hud/fire2_0", "hud/ice1_0", "hud/ice2_0",
                                      "hud/wind1_0", "hud/wind2_0"}));
  struct Spell {
    std::size_t image;
    const char* sprite;
  };
  for (const Spell& s :
       {Spell{kAreaFireIcon, "hud/area_fire_0"}, Spell{kAreaIceIcon, "hud/area_ice_0"},
        Spell{kAreaWindIcon, "hud/area_wind_0"}})
    EXPECT_EQ(Sprites(image(s.image)).at(kAreaIconTint), s.sprite) << s.image;

  // The banners and panels, by the behaviour or the bindings that make them what they are.
  const eng::Object& victory = image(kVictoryBanner);
  EXPECT_NE(victory.get<Victory>(), nullptr);
  ASSERT_EQ(Texts(victory).size(), 4u)
      << "the banner's line, one for the game's end and the level's summary in two";
  EXPECT_EQ(Texts(victory)[0]->text, "Victory!");
  // The level's summary, its time line then its damage line, on the banner and the panel.
  for (std::size_t panel : {kVictoryBanner, kDefeatPanel}) {
    std::vector<int> lines;
    for (const eng::UiText* t : Texts(image(panel)))
      if (const LevelSummary* s = t->object().get<LevelSummary>()) lines.push_back(s->line);
    EXPECT_EQ(lines, (std::vector<int>{LevelSummary::kTimeLine, LevelSummary::kDamageLine}))
        << image(panel).name();
  }
  EXPECT_EQ(Images(victory).size(), 1u) << "image 75 is the core group's";
  ASSERT_FALSE(Buttons(image(kDefeatPanel)).empty());
  EXPECT_EQ(Buttons(image(kDefeatPanel))[0]->onClick, Events{"ButtonRetry.OnClickRetry"});
  std::vector<Events> answers;
  for (const eng::UiButton* b : Buttons(image(kReturnPanel))) answers.push_back(b->onClick);
  // The two answers, then the sound row's steps and switches, the music's and the effects',
  // then the shake row's switch.
  EXPECT_EQ(answers, (std::vector<Events>{{"ButtonRetry.OnClickHome_Y"},
                                          {"ButtonRetry.OnClickHome_N"},
                                          {"SoundSettings.MusicQuieter"},
                                          {"SoundSettings.MusicLouder"},
                                          {"SoundSettings.MusicMute"},
                                          {"SoundSettings.EffectsQuieter"},
                                          {"SoundSettings.EffectsLouder"},
                                          {"SoundSettings.EffectsMute"},
                                          {"ShakeSetting.Switch"}}));
  EXPECT_FALSE(Texts(image(kReturnPanel)).empty()) << "the question";

  const auto texts = Texts(canvas());
  EXPECT_EQ(texts.at(kChargesText)->text, "x 0 / 3");
  EXPECT_EQ(texts.at(kCoinText)->text, "x 0");
  EXPECT_EQ(texts.at(kRoundText)->text, "Round 1");
}

TEST_F(PlayCanvas, TheShopsPositionsAndBindings) {
  const eng::Object& shop = image(kShopPanel);
  const auto buttons = Buttons(shop);
  const char* ops[] = {"OnClickPowerUp",   "OnClickHealthUp",    "OnClickHealthRegenUp",
                       "OnClickManaUp",    "OnClickManaRegenUp", "OnClickSpeedUp",
                       "OnClickBasicFire", "OnClickBasicIce",    "OnClickBasicWind",
                       "OnClickAreaFire",  "OnClickAreaIce",     "OnClickAreaWind",
                       "OnClickExit"};
  ASSERT_EQ(buttons.size(), std::size(ops));
  for (std::size_t b = 0; b < std::size(ops); ++b) {
    SCOPED_TRACE("shop button " + std::to_string(b));
    EXPECT_EQ(buttons[b]->onClick, Events{std::string("ShopButtons.") + ops[b]});
    EXPECT_NE(buttons[b]->object().get<eng::UiImage>(), nullptr) << "its own image";
    EXPECT_GE(Images(buttons[b]->object()).size(), 2u) << "and one below it";
  }
  // The value texts sit on the rows of the upgrades they show, the coin count on none.
  const auto texts = Texts(shop);
  const std::pair<std::size_t, std::size_t> values[] = {
      {kShopPowerText, kShopPowerButton},
      {kShopHealthMaxText, kShopHealthButton},
      {kShopHealthRegenText, kShopHealthRegenButton},
      {kShopManaMaxText, kShopManaButton},
      {kShopManaRegenText, kShopManaRegenButton}};
  for (auto [text, row] : values) {
    EXPECT_TRUE(Inside(texts.at(text)->object(), buttons[row]->object())) << "text " << text;
    EXPECT_EQ(texts[text]->text, "0.0");
  }
  EXPECT_EQ(texts.at(kShopCoinText)->text, "0");
  for (const eng::UiButton* b : buttons)
    EXPECT_FALSE(Inside(texts[kShopCoinText]->object(), b->object()));
  // The gait indicators are the speed row's.
  const auto images = Images(shop);
  EXPECT_EQ(images.at(kShopWalkingImage)->sprite, "mage/walk_0");
  EXPECT_EQ(images.at(kShopRunningImage)->sprite, "mage/run_0");
  EXPECT_TRUE(Inside(images[kShopRunningImage]->object(), buttons[kShopSpeedButton]->object()));
}

TEST_F(PlayCanvas, PanelsStartHiddenAndShowingThemMovesNothing) {
  const std::size_t panels[] = {kShopPanel, kVictoryBanner, kDefeatPanel, kReturnPanel};
  for (std::size_t p : panels) {
    const eng::Object& o = image(p);
    for (const eng::UiImage* i : Images(o)) EXPECT_FALSE(i->enabled) << o.name();
    for (const eng::UiButton* b : Buttons(o)) EXPECT_FALSE(b->enabled) << o.name();
    EXPECT_FALSE(Texts(o).at(0)->enabled) << o.name();
  }
  const auto imagesBefore = Images(canvas());
  const auto textsBefore = Texts(canvas());
  const auto buttonsBefore = Buttons(canvas());
  for (std::size_t p : panels) {
    for (eng::UiImage* i : Images(image(p))) i->enabled = true;
    for (eng::UiText* t : Texts(image(p))) t->enabled = true;
    for (eng::UiButton* b : Buttons(image(p))) b->enabled = true;
  }
  g.frames(1);
  EXPECT_EQ(Images(canvas()), imagesBefore);
  EXPECT_EQ(Texts(canvas()), textsBefore);
  EXPECT_EQ(Buttons(canvas()), buttonsBefore);
  for (std::size_t p : panels)
    for (eng::UiImage* i : Images(image(p))) i->enabled = false;
  EXPECT_EQ(Images(canvas()), imagesBefore);
  EXPECT_EQ(CheckPlayCanvas(canvas()), "");
}

TEST_F(PlayCanvas, TheControlsComeAfterEveryAddressedElement) {
  const auto images = Images(canvas());
  const auto texts = Texts(canvas());
  const auto buttons = Buttons(canvas());
  // The return panel is the last addressed group: everything of it and before it is fixed.
  const eng::Object& last = image(kReturnPanel);
  auto indexOf = [](const auto& list, const auto* e) {
    return static_cast<std::size_t>(std::find(list.begin(), list.end(), e) - list.begin());
  };
  const std::size_t lastImage = indexOf(images, Images(last).back());
  const std::size_t lastButton = indexOf(buttons, Buttons(last).back());
  const std::size_t lastText = indexOf(texts, Texts(last).back());
  for (const char* name : kControls) {
    SCOPED_TRACE(name);
    const eng::Object* o = g.scene().find(name);
    ASSERT_NE(o, nullptr);
    ASSERT_TRUE(Inside(*o, canvas()));
    for (const eng::UiImage* i : Images(*o)) EXPECT_GT(indexOf(images, i), lastImage);
    for (const eng::UiText* t : Texts(*o)) EXPECT_GT(indexOf(texts, t), lastText);
    EXPECT_GT(indexOf(buttons, o->get<eng::UiButton>()), lastButton);
  }
  EXPECT_FALSE(button("ButtonDoor").enabled) << "no door handler yet: shown once doors work";
}

/// The HUD's fixed elements: the images before the shop, the texts up to the round label, and
/// the core group.
std::vector<const eng::UiRect*> HudRects(const eng::Object& canvas) {
  std::vector<const eng::UiRect*> out;
  const auto images = Images(canvas);
  for (std::size_t i = 0; i < kShopPanel; ++i)
    out.push_back(images[i]->object().get<eng::UiRect>());
  const auto texts = Texts(canvas);
  for (std::size_t i = 0; i <= kRoundText; ++i)
    out.push_back(texts[i]->object().get<eng::UiRect>());
  const eng::Object& core = images[kCoreGroup]->object();
  for (const eng::UiImage* i : Images(core)) out.push_back(i->object().get<eng::UiRect>());
  for (const eng::UiText* t : Texts(core)) out.push_back(t->object().get<eng::UiRect>());
  return out;
}

/// The distance between two boxes, 0 when they touch or overlap.
float Gap(const eng::UiBox& a, const eng::UiBox& b) {
  const float dx = std::max({0.0f, b.x - (a.x + a.w), a.x - (b.x + b.w)});
  const float dy = std::max({0.0f, b.y - (a.y + a.h), a.y - (b.y + b.h)});
  return std::max(dx, dy);
}

bool Overlap(const eng::UiBox& a, const eng::UiBox& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

TEST_F(PlayCanvas, ControlsFitAThumbOnEveryWindowShape) {
  struct Shape {
    int w, h;
  };
  // 16:9, 4:3 twice, 21:9.
  for (Shape s : {Shape{1280, 720}, Shape{960, 720}, Shape{1024, 768}, Shape{1680, 720}}) {
    SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
    screen(s.w, s.h);
    const float dp = static_cast<float>(s.h) / 360.0f;
    const float width = static_cast<float>(s.w), height = static_cast<float>(s.h);
    std::vector<std::pair<const char*, eng::UiBox>> placed;
    for (const char* name : kControls) {
      SCOPED_TRACE(name);
      const eng::UiBox r = g.scene().find(name)->get<eng::UiRect>()->screenRect();
      EXPECT_GE(std::min(r.w, r.h), 48 * dp);
      EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.w <= width && r.y + r.h <= height);
      for (const auto& [other, o] : placed) EXPECT_GE(Gap(r, o), 8 * dp) << "from " << other;
      for (const eng::UiRect* hud : HudRects(canvas()))
        EXPECT_FALSE(Overlap(r, hud->screenRect())) << "HUD element " << hud->object().name();
      placed.emplace_back(name, r);
    }
    // Movement under the left thumb, the actions under the right one.
    for (const auto& [name, r] : placed) {
      const bool left = std::string(name) == "ButtonLeft" || std::string(name) == "ButtonRight";
      EXPECT_EQ(r.x + r.w / 2 < width / 2, left) << name;
    }
    for (std::size_t p : {kShopPanel, kVictoryBanner, kDefeatPanel, kReturnPanel}) {
      const eng::UiBox r = image(p).get<eng::UiRect>()->screenRect();
      EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.w <= width && r.y + r.h <= height)
          << image(p).name() << " fits";
      EXPECT_NEAR(r.x + r.w / 2, width / 2, 1) << image(p).name() << " is centred";
    }
  }
}

// On a phone with a notch and a gesture bar (844×390 CSS pixels at 3 pixels each, insets of
// 47, 47 and 21 CSS pixels left, right and below) every control keeps inside what they leave,
// each moved off its edge by that edge's inset, and is at least 48 CSS pixels on its smaller
// side.
TEST_F(PlayCanvas, ControlsKeepInsideTheSafeArea) {
  const float css = 3, width = 844 * css, height = 390 * css;
  screen(static_cast<int>(width), static_cast<int>(height));
  std::vector<eng::UiBox> plain;
  for (const char* name : kControls)
    plain.push_back(g.scene().find(name)->get<eng::UiRect>()->screenRect());
  const float left = 47 * css, right = 47 * css, bottom = 21 * css;
  g.engine.services().safeInsets = {left / width, right / width, bottom / height, 0};
  for (std::size_t i = 0; i < std::size(kControls); ++i) {
    SCOPED_TRACE(kControls[i]);
    const eng::UiRect& rect = *g.scene().find(kControls[i])->get<eng::UiRect>();
    const eng::UiBox r = rect.screenRect();
    EXPECT_GE(r.x, left - 0.01f);
    EXPECT_LE(r.x + r.w, width - right + 0.01f);
    EXPECT_GE(r.y, bottom - 0.01f);
    EXPECT_LE(r.y + r.h, height + 0.01f);
    EXPECT_GE(std::min(r.w, r.h), 48 * css);
    const float dx = rect.anchorMin.x == 0 ? left : -right;
    const float dy = rect.anchorMin.y == 0 ? bottom : 0;
    EXPECT_NEAR(r.x, plain[i].x + dx, 0.01f) << "moved off its edge by the inset";
    EXPECT_NEAR(r.y, plain[i].y + dy, 0.01f);
  }
}

// The panels a player taps through (the shop, the defeat panel, home's question with its sound
// and shake rows) on a phone with a notch and a gesture bar and on the window shapes from 4:3
// to 21:9: each panel keeps inside the safe area, everything on it inside the panel, what is on
// a button (its icon, its name) inside the button, the buttons apart from each other, and on
// the phone every button is at least 48 CSS pixels on its smaller side.
TEST_F(PlayCanvas, PanelButtonsFitAThumbInsideTheSafeArea) {
  struct Shape {
    int w, h;
    float css, left, right, bottom;  // device pixels a CSS pixel, insets in CSS pixels
  };
  const Shape shapes[] = {{844 * 3, 390 * 3, 3, 47, 47, 21},
                          {1280, 720, 1, 0, 0, 0},
                          {1024, 768, 1, 0, 0, 0},
                          {1600, 720, 1, 0, 0, 0},
                          {1680, 720, 1, 0, 0, 0}};
  const float e = 0.01f;
  const auto within = [e](const eng::UiBox& r, const eng::UiBox& a) {
    return r.x >= a.x - e && r.y >= a.y - e && r.x + r.w <= a.x + a.w + e &&
           r.y + r.h <= a.y + a.h + e;
  };
  for (const Shape& s : shapes) {
    SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
    const float w = static_cast<float>(s.w), h = static_cast<float>(s.h);
    screen(s.w, s.h);
    g.engine.services().safeInsets = {s.left * s.css / w, s.right * s.css / w, s.bottom * s.css / h,
                                      0};
    const eng::UiBox safe{s.left * s.css, s.bottom * s.css, w - (s.left + s.right) * s.css,
                          h - s.bottom * s.css};
    for (std::size_t p : {kShopPanel, kDefeatPanel, kReturnPanel}) {
      const eng::Object& panel = image(p);
      SCOPED_TRACE(panel.name());
      const eng::UiBox box = panel.get<eng::UiRect>()->screenRect();
      EXPECT_TRUE(within(box, safe)) << "the panel keeps inside the safe area";
      for (const eng::UiRect* r : panel.getAllBeneath<eng::UiRect>(true))
        EXPECT_TRUE(within(r->screenRect(), box)) << r->object().name() << " on the panel";
      std::vector<std::pair<std::string, eng::UiBox>> placed;
      for (const eng::UiButton* b : Buttons(panel)) {
        const eng::UiBox r = b->object().get<eng::UiRect>()->screenRect();
        const std::string name = b->object().name();
        // Its icon and its name are on it: a tap on either is a tap on the button.
        for (const eng::UiRect* on : b->object().getAllBeneath<eng::UiRect>(true))
          EXPECT_TRUE(within(on->screenRect(), r)) << on->object().name() << " on " << name;
        if (s.css > 1) {
          EXPECT_GE(std::min(r.w, r.h), 48 * s.css) << name;
        }
        for (const auto& [other, o] : placed)
          EXPECT_FALSE(Overlap(r, o)) << name << " and " << other;
        placed.emplace_back(name, r);
      }
      EXPECT_FALSE(placed.empty());
    }
  }
}

TEST_F(PlayCanvas, KeysAndPadsReachEveryControlEvent) {
  const eng::InputMap map = eng::InputMap::read(eng::Assets(SPELLWARD_SOURCE_ASSETS));
  const char* ops[] = {"OnClickLeftDown", "OnClickLeftUp",    "OnClickRightDown",
                       "OnClickRightUp",  "OnClickJump",      "OnClickAttackDown",
                       "OnClickAttackUp", "OnClickAFireDown", "OnClickAFireUp",
                       "OnClickAIceDown", "OnClickAIceUp",    "OnClickAWindDown",
                       "OnClickAWindUp",  "OnClickFinalDown", "OnClickFinalUp"};
  // Each of the hero's control events is bound to exactly one button, which the mapping lets
  // at least one key and one pad input press.
  for (const char* op : ops) {
    SCOPED_TRACE(op);
    const std::string event = std::string("ControlButtons.") + op;
    std::vector<const eng::UiButton*> bound;
    for (const eng::UiButton* b : Buttons(canvas())) {
      const bool press = std::ranges::count(b->onPress, event) > 0;
      const bool release = std::ranges::count(b->onRelease, event) > 0;
      if (press || release) bound.push_back(b);
      EXPECT_EQ(std::ranges::count(b->onClick, event), 0) << "a held control acts on press";
    }
    ASSERT_EQ(bound.size(), 1u);
    const std::string& name = bound[0]->object().name();
    auto control = std::ranges::find(map.controls, name, &eng::InputMap::Control::button);
    ASSERT_NE(control, map.controls.end()) << name << " has no keys";
    auto pad = [](const std::string& in) { return in.starts_with(eng::InputMap::kPadPrefix); };
    EXPECT_TRUE(std::ranges::any_of(control->inputs, pad)) << name;
    EXPECT_FALSE(std::ranges::all_of(control->inputs, pad)) << name;
  }
  EXPECT_EQ(button("ButtonJump").onRelease, Events{}) << "the jump is a request, not held";
  EXPECT_EQ(button("ButtonHome").onClick, Events{"ButtonRetry.OnClickHome"});

  // And the keys really press them: every input of every shown control holds its button.
  auto bridge = std::make_shared<eng::ControlBridge>(map.controls);
  g.engine.setInputHook([this, bridge](eng::Scene& s) {
    g.input.beginFrame();
    eng::dispatchPointers(s, g.input.pointerEvents());
    bridge->update(s, g.input);
  });
  for (const eng::InputMap::Control& c : map.controls) {
    const eng::UiButton& b = button(c.button);
    for (const std::string& in : c.inputs) {
      SCOPED_TRACE(c.button + " by " + in);
      g.script.holdKey(in);
      g.frames(1);
      EXPECT_EQ(b.isPressed(), b.enabled);
      g.script.releaseKey(in);
      g.frames(1);
      EXPECT_FALSE(b.isPressed());
    }
  }
}

}  // namespace
