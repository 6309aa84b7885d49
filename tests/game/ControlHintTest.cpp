// The first level's hints by the controls: each shows while its buttons can be pressed, fades
// once each of them has been used and does not come back in the run, scene loads included;
// none shows past the first level; keys pressed make every hint name its keys. They sit by
// their buttons, no larger than them, outlined to read over any ground.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/input/ControlBridge.h"
#include "engine/input/InputMap.h"
#include "engine/ui/PointerDispatch.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "game/state/GameState.h"
#include "game/ui/ControlHint.h"
#include "support/GameSandbox.h"

namespace {

using game::ControlHint;

const char* const kHints[] = {"HintMove", "HintJump", "HintAttack", "HintDoor"};

class ControlHints : public ::testing::Test {
 protected:
  ControlHints() { start(); }
  void start() {
    g.load("PlayScene");
    g.frames(2);
  }
  ControlHint& hint(const std::string& name) { return *g.scene().find(name)->get<ControlHint>(); }
  /// Drawn: its words, with some of their colour.
  bool drawn(const std::string& name) {
    const eng::UiText& words = *g.scene().find(name)->getAllBeneath<eng::UiText>().front();
    return words.enabled && words.color.a > 0;
  }
  std::string words(const std::string& name) {
    return g.scene().find(name)->getAllBeneath<eng::UiText>().front()->text;
  }
  void showDoorButton(bool on) {
    for (auto* b : g.scene().find("ButtonDoor")->getAllBeneath<eng::UiButton>()) b->enabled = on;
  }

  test::GameSandbox g;
};

TEST_F(ControlHints, EachFadesOnceItsControlsAreUsedAndStaysAwayForTheRun) {
  showDoorButton(true);
  g.frames(1);
  for (const char* h : kHints) EXPECT_TRUE(drawn(h)) << h << " on a fresh first level";
  EXPECT_EQ(words("HintMove"), "Move");
  EXPECT_EQ(words("HintJump"), "Jump");

  // The buttons each press uses, and the hints drawn afterwards.
  const struct Step {
    const char* button;
    std::vector<const char*> stillDrawn;
  } steps[] = {
      {"ButtonLeft", {"HintMove", "HintJump", "HintAttack", "HintDoor"}},  // one way only
      {"ButtonRight", {"HintJump", "HintAttack", "HintDoor"}},
      {"ButtonJump", {"HintAttack", "HintDoor"}},
      {"ButtonAttack", {"HintDoor"}},
      {"ButtonDoor", {}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.button);
    g.tap(s.button);
    showDoorButton(true);  // the door takes the hero through: its button would go
    g.frames(61);
    for (const char* h : kHints) {
      const bool still = std::ranges::find(s.stillDrawn, std::string_view(h)) != s.stillDrawn.end();
      EXPECT_EQ(drawn(h), still) << h;
      EXPECT_EQ(hint(h).used, !still) << h;
    }
  }

  // A new play field (a trip to the start screen and back) shows none of them again.
  start();
  showDoorButton(true);
  g.frames(30);
  for (const char* h : kHints) EXPECT_FALSE(drawn(h)) << h << " after the scene was loaded again";
}

TEST_F(ControlHints, AUsedHintFadesOverItsFadeTime) {
  ControlHint& jump = hint("HintJump");
  ASSERT_GT(jump.fadeTime, 0.1f);
  g.tap("ButtonJump");
  g.frames(2);
  EXPECT_TRUE(jump.used);
  EXPECT_GT(jump.shown, 0) << "still partly there just after the jump";
  EXPECT_LT(jump.shown, 1);
  EXPECT_TRUE(drawn("HintJump"));
  g.frames(static_cast<int>(std::ceil(jump.fadeTime * 60)) + 1);
  EXPECT_EQ(jump.shown, 0);
  EXPECT_FALSE(drawn("HintJump"));
}

TEST_F(ControlHints, ShowOnlyWhileTheirButtonsCanBePressedAndOnlyOnTheFirstLevel) {
  EXPECT_FALSE(drawn("HintDoor")) << "the door's button is not up";
  EXPECT_TRUE(drawn("HintJump"));
  g.state().gameLevel = 2;
  g.frames(1);
  for (const char* h : kHints) EXPECT_FALSE(drawn(h)) << h << " on level 2";
  EXPECT_FALSE(hint("HintJump").used) << "unused, only not shown";
  g.state().gameLevel = 1;
  g.frames(1);
  EXPECT_TRUE(drawn("HintJump"));
}

TEST_F(ControlHints, AKeyPressedMakesEveryHintNameItsKeys) {
  const eng::InputMap map = eng::InputMap::read(g.assets);
  auto bridge = std::make_shared<eng::ControlBridge>(map.controls);
  g.engine.setInputHook([this, bridge](eng::Scene& s) {
    g.input.beginFrame();
    eng::dispatchPointers(s, g.input.pointerEvents());
    bridge->update(s, g.input);
  });
  g.tap("ButtonAttack");  // a finger: no keys named
  g.frames(2);
  EXPECT_EQ(words("HintMove"), "Move");
  g.script.pressKey("space");
  g.frames(3);
  EXPECT_EQ(words("HintMove"), "Move: Left / Right");
  EXPECT_EQ(words("HintAttack"), "Attack: J");
  EXPECT_EQ(words("HintDoor"), "Door: W");
  EXPECT_TRUE(drawn("HintMove"));
  EXPECT_TRUE(hint("HintJump").used) << "jumped, by the key";
}

/// WCAG contrast of two linear-light luminances.
float Contrast(float a, float b) { return (std::max(a, b) + 0.05f) / (std::min(a, b) + 0.05f); }
float Linear(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }
float Luminance(float r, float g, float b) {
  return 0.2126f * Linear(r) + 0.7152f * Linear(g) + 0.0722f * Linear(b);
}

TEST_F(ControlHints, ReadableByTheirButtonsNoLargerThanThemOnEveryScreenShape) {
  const auto keys = std::make_shared<eng::ControlBridge>(eng::InputMap::read(g.assets).controls);
  showDoorButton(true);
  g.script.pressKey("space");  // the widest words: with the keys
  g.engine.setInputHook([this, keys](eng::Scene& s) {
    g.input.beginFrame();
    eng::dispatchPointers(s, g.input.pointerEvents());
    keys->update(s, g.input);
  });
  g.frames(2);
  for (auto [w, h] : {std::pair{1280, 720}, {1024, 768}, {1600, 720}, {1680, 720}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    g.engine.services().screenWidth = w;
    g.engine.services().screenHeight = h;
    g.frames(1);
    std::vector<eng::UiBox> placed;
    for (const char* name : kHints) {
      SCOPED_TRACE(name);
      eng::Object& o = *g.scene().find(name);
      const eng::UiBox r = o.get<eng::UiRect>()->screenRect();
      EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.w <= w && r.y + r.h <= h) << "on screen";
      for (const eng::UiBox& p : placed)
        EXPECT_FALSE(r.x < p.x + p.w && p.x < r.x + r.w && r.y < p.y + p.h && p.y < r.y + r.h);
      placed.push_back(r);
      // No more of the field than its buttons cover, and beside them.
      float buttons = 0, gap = 1e9f;
      for (const std::string& button : hint(name).buttons) {
        const eng::UiBox b = g.scene().find(button)->get<eng::UiRect>()->screenRect();
        buttons += b.w * b.h;
        gap = std::min(gap, std::max({0.0f, b.x - (r.x + r.w), r.x - (b.x + b.w), b.y - (r.y + r.h),
                                      r.y - (b.y + b.h)}));
      }
      EXPECT_LE(r.w * r.h, buttons);
      EXPECT_LE(gap, 16.0f * static_cast<float>(h) / 720) << "by its buttons";

      // Outlined (how tall and how clear they are drawn is the legibility test's), and the
      // fill stands 4.5:1 from the outline that holds it against any ground.
      const eng::UiText& t = *o.getAllBeneath<eng::UiText>().front();
      EXPECT_GT(t.outline, 0);
      EXPECT_GE(Contrast(Luminance(t.color.r, t.color.g, t.color.b),
                         Luminance(t.outlineColor.r, t.outlineColor.g, t.outlineColor.b)),
                4.5f);
    }
  }
}

}  // namespace
