// The on-screen control buttons' handlers, called by name as the play canvas's
// buttons call them, on a scene with the real hero.
#include "PlayerTestKit.h"
#include "engine/core/Registry.h"
#include "game/player/ControlButtons.h"

namespace hero_test {

class ControlButtonsTest : public HeroTest {
 protected:
  void SetUp() override {
    HeroTest::SetUp();
    Hero();
    ArmHero();
    controls = &scene().create("Controls").add<game::ControlButtons>();
  }
  void Event(const char* op) { ASSERT_TRUE(eng::Registry::instance().invoke(*controls, op)) << op; }
  game::ControlButtons* controls = nullptr;
};

TEST_F(ControlButtonsTest, LeftPressedWhileRightIsHeldClearsRightAndReleasingLeftStops) {
  Event("OnClickRightDown");
  EXPECT_TRUE(p->key_right);
  frames(20);
  EXPECT_GT(body->velocity().x, 3);
  Event("OnClickLeftDown");
  EXPECT_TRUE(p->key_left);
  EXPECT_FALSE(p->key_right);
  frames(20);
  EXPECT_LT(body->velocity().x, -3);
  // The right button is still held, but releasing left leaves both clear: the hero stops.
  Event("OnClickLeftUp");
  EXPECT_FALSE(p->key_left);
  EXPECT_FALSE(p->key_right);
  frames(3);
  EXPECT_NEAR(body->velocity().x, 0, 0.05f);
}

TEST_F(ControlButtonsTest, RightPressedWhileLeftIsHeldClearsLeft) {
  Event("OnClickLeftDown");
  Event("OnClickRightDown");
  EXPECT_FALSE(p->key_left);
  EXPECT_TRUE(p->key_right);
  frames(1);
  Event("OnClickRightUp");
  EXPECT_FALSE(p->key_right);
}

// A press and release that fall in one frame (a quick tap, a fast click, a slow phone) still
// act once: the hero's frame step sees the button down, and it is up after that frame.
TEST_F(ControlButtonsTest, ATapShorterThanAFrameActsOnce) {
  p->mana = 10;
  Event("OnClickAttackDown");
  Event("OnClickAttackUp");
  EXPECT_TRUE(p->key_bAttack) << "held until the hero has seen it";
  frames(1);
  EXPECT_TRUE(p->isAttack) << "the tap started an attack";
  EXPECT_FALSE(p->key_bAttack);
  ASSERT_GT(sb->until([&] { return !p->isAttack; }), 0);
  frames(30);
  EXPECT_EQ(Named("test_fire1(Clone)").size(), 1u) << "one tap, one bolt";

  // A tap on an arrow turns the hero that way.
  ASSERT_FALSE(heroObj->get<eng::Sprite>()->flipX);
  Event("OnClickLeftDown");
  Event("OnClickLeftUp");
  frames(1);
  EXPECT_FALSE(p->key_left);
  EXPECT_TRUE(heroObj->get<eng::Sprite>()->flipX);

  // Tapped and pressed again within the frame: held.
  Event("OnClickAFireDown");
  Event("OnClickAFireUp");
  Event("OnClickAFireDown");
  frames(2);
  EXPECT_TRUE(p->key_aFire);
}

TEST_F(ControlButtonsTest, TheJumpIsLatchedAndSeveralPressesInOneFlightGiveOneJump) {
  Event("OnClickJump");
  EXPECT_TRUE(p->key_jump);
  frames(1);
  EXPECT_FALSE(p->key_jump);
  ASSERT_TRUE(p->jumping());
  frames(5);
  for (int i = 0; i < 3; ++i) {
    Event("OnClickJump");
    frames(3);
  }
  EXPECT_TRUE(p->key_jump);  // held over until a jump can use it
  // Count the jumps by their sound cue, lowered after each frame as the sound player would.
  int jumps = 0;
  for (int i = 0; i < 200; ++i) {
    State().lower(game::Cue::audio_player_jump);
    frames(1);
    if (State().raised(game::Cue::audio_player_jump)) ++jumps;
  }
  EXPECT_EQ(jumps, 1);
  EXPECT_FALSE(p->jumping());
  EXPECT_EQ(p->jumpsLeft(), 1);
  EXPECT_FALSE(p->key_jump);
}

TEST_F(ControlButtonsTest, EachAttackButtonHoldsItsFlagWhileDown) {
  struct Pair {
    const char *down, *up;
    bool* flag;
  };
  const Pair pairs[] = {{"OnClickAttackDown", "OnClickAttackUp", &p->key_bAttack},
                        {"OnClickAFireDown", "OnClickAFireUp", &p->key_aFire},
                        {"OnClickAIceDown", "OnClickAIceUp", &p->key_aIce},
                        {"OnClickAWindDown", "OnClickAWindUp", &p->key_aWind},
                        {"OnClickFinalDown", "OnClickFinalUp", &p->key_final}};
  for (const Pair& pr : pairs) {
    SCOPED_TRACE(pr.down);
    Event(pr.down);
    EXPECT_TRUE(*pr.flag);
    frames(3);
    EXPECT_TRUE(*pr.flag);  // the hero never clears an attack flag
    Event(pr.up);
    EXPECT_FALSE(*pr.flag);
    ASSERT_GT(sb->until([&] { return !p->isAttack; }), 0);
  }
}

TEST_F(ControlButtonsTest, HoldingAttackCastsBackToBackUntilManaRunsOut) {
  p->mana = 10;  // three fire bolts at 3 each
  Event("OnClickAttackDown");
  frames(240);
  EXPECT_EQ(Named("test_fire1(Clone)").size(), 3u);
  EXPECT_FLOAT_EQ(p->mana, 1);
  EXPECT_FALSE(p->isAttack);
  // Released during an attack: that attack still finishes and releases.
  Event("OnClickAttackUp");
  p->mana = 3;
  Event("OnClickAttackDown");
  frames(1);
  Event("OnClickAttackUp");
  ASSERT_TRUE(p->isAttack);
  ASSERT_GT(sb->until([&] { return !p->isAttack; }), 0);
  EXPECT_EQ(Named("test_fire1(Clone)").size(), 4u);
}

TEST_F(ControlButtonsTest, WithoutAHeroTheButtonsDoNothing) {
  heroObj->setActive(false);  // a dead hero is not found
  Event("OnClickLeftDown");
  Event("OnClickJump");
  EXPECT_FALSE(p->key_left);
  EXPECT_FALSE(p->key_jump);
}

}  // namespace hero_test
