// Defeat and retry on the real play field, played through the on-screen buttons and the keys
// as a player does: what a finger held or let go of while the hero lay dead, and the keys.
#include <gtest/gtest.h>

#include <memory>

#include "engine/DevicesTestKit.h"
#include "engine/core/Log.h"
#include "engine/input/ControlBridge.h"
#include "engine/input/InputMap.h"
#include "engine/input/SdlInput.h"
#include "engine/ui/PointerDispatch.h"
#include "engine/ui/UiRect.h"
#include "game/flow/GameManager.h"
#include "game/state/MonsterBlow.h"
#include "scenario/ScriptedPlayer.h"
#include "support/GameSandbox.h"

namespace {

class Retry : public ::testing::Test {
 protected:
  void SetUp() override {
    g.load("PlayScene");
    g.frames(2);
  }
  eng::Vec2 Centre(const char* button) {
    eng::UiBox b = g.scene().find(button)->get<eng::UiRect>()->screenRect();
    return {b.x + b.w / 2, b.y + b.h / 2};
  }
  // The hero falls the way he does in the game: a blow takes his health, his death plays out.
  void KillHero() {
    eng::Object& blow = g.spawn("MonsterAttack_Melee", g.heroObject().position());
    blow.get<game::MonsterBlow>()->power = 100;
    ASSERT_GT(g.until([&] { return p.Manager().defeated(); }, 600), 0);
  }

  eng::LogCapture log;
  test::GameSandbox g;
  scenario::ScriptedPlayer p{g};
};

// A thumb resting on a button as the hero dies lifts while the defeat panel is up: after the
// retry that button is not held, and the hero neither walks nor fires by himself.
TEST_F(Retry, AButtonLetGoWhileTheHeroLayDeadIsNotHeldAfterTheRetry) {
  struct Case {
    const char* button;
    bool game::Player::*flag;
  };
  for (const Case c : {Case{"ButtonLeft", &game::Player::key_left},
                       Case{"ButtonAttack", &game::Player::key_bAttack}}) {
    SCOPED_TRACE(c.button);
    SetUp();
    const eng::Vec2 at = Centre(c.button);
    g.script.pointerDown(1, at.x, at.y);
    g.frames(2);
    ASSERT_TRUE(g.hero().*c.flag);
    KillHero();
    g.script.pointerUp(1, at.x, at.y);
    g.frames(1);
    g.tap("ButtonRetry");
    g.frames(2);
    ASSERT_FALSE(p.Manager().defeated());
    const eng::Vec3 start = g.heroObject().position();
    const float mana = g.hero().mana;
    g.frames(90);
    EXPECT_FALSE(g.hero().*c.flag);
    EXPECT_NEAR(g.heroObject().position().x, start.x, 0.05f) << "he stands where the retry put him";
    EXPECT_EQ(g.hero().mana, mana) << "and casts nothing";
  }
}

// A button still held through the retry is still held after it.
TEST_F(Retry, AButtonStillHeldThroughTheRetryStaysHeld) {
  const eng::Vec2 at = Centre("ButtonLeft");
  g.script.pointerDown(1, at.x, at.y);
  g.frames(2);
  KillHero();
  g.tap("ButtonRetry");
  g.frames(30);
  EXPECT_TRUE(g.hero().key_left);
  EXPECT_LT(g.heroObject().position().x, p.Manager().player_start_pose_x - 0.5f);
}

// The keyboard player plays the touch player's game: the jump key presses the on-screen jump,
// which leaves the attack under way to finish and release its bolt. The keys come as the
// window's key events, through the shipped key map.
TEST_F(Retry, TheJumpKeyDoesNotCancelTheAttackUnderWay) {
  const eng::InputMap map = devices_test::realMap();
  eng::SdlInput keyboard{map};
  g.input.setBackend(&keyboard);
  auto bridge = std::make_shared<eng::ControlBridge>(map.controls);
  g.engine.setInputHook([this, bridge](eng::Scene& s) {
    g.input.beginFrame();
    eng::dispatchPointers(s, g.input.pointerEvents());
    bridge->update(s, g.input);
  });
  auto tap = [&](SDL_Keycode key) {
    keyboard.handle(devices_test::keyEvent(true, key));
    g.frames(1);
    keyboard.handle(devices_test::keyEvent(false, key));
  };
  game::Player& hero = g.hero();
  const float mana = hero.mana;
  tap(SDLK_j);
  ASSERT_GT(g.until([&] { return hero.isAttack; }, 10), 0);
  tap(SDLK_SPACE);
  ASSERT_GT(g.until([&] { return !hero.isAttack; }, 120), 0);
  EXPECT_LT(hero.mana, mana);
  EXPECT_EQ(g.named("fire1(Clone)").size(), 1u) << "the bolt paid for was released";
  g.input.setBackend(&g.script);
}

}  // namespace
