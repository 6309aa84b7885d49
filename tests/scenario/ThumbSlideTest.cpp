// Thumbs on the real play field: a thumb rolled from one arrow onto the other turns the hero
// as a lift and a new tap would, with another thumb on attack too; a thumb slid off the
// arrows keeps the one it holds.
#include <gtest/gtest.h>

#include <string>

#include "engine/physics/Body.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiRect.h"
#include "game/player/Player.h"
#include "support/GameSandbox.h"

namespace {

class ThumbSlide : public ::testing::Test {
 protected:
  void SetUp() override {
    g.load("PlayScene");
    g.frames(2);
  }
  eng::Vec2 Centre(const char* button) {
    const eng::UiBox b = g.scene().find(button)->get<eng::UiRect>()->screenRect();
    return {b.x + b.w / 2, b.y + b.h / 2};
  }
  bool Pressed(const char* button) {
    return g.scene().find(button)->get<eng::UiButton>()->isPressed();
  }
  float Speed() { return g.heroObject().get<eng::Body>()->velocity().x; }
  bool FacesLeft() { return g.heroObject().get<eng::Sprite>()->flipX; }
  void Down(int finger, eng::Vec2 at) { g.script.pointerDown(finger, at.x, at.y); }
  void Move(int finger, eng::Vec2 at) { g.script.pointerMove(finger, at.x, at.y); }

  test::GameSandbox g;
};

TEST_F(ThumbSlide, RollingBetweenTheArrowsTurnsTheHero) {
  struct Case {
    const char* from;
    const char* onto;
    bool attackToo;
  };
  for (const Case c :
       {Case{"ButtonLeft", "ButtonRight", false}, Case{"ButtonRight", "ButtonLeft", false},
        Case{"ButtonLeft", "ButtonRight", true}, Case{"ButtonRight", "ButtonLeft", true}}) {
    SCOPED_TRACE(std::string(c.from) + " onto " + c.onto + (c.attackToo ? ", attack held" : ""));
    SetUp();
    game::Player& hero = g.hero();
    const bool towardsLeft = std::string(c.from) == "ButtonLeft";
    if (c.attackToo) Down(2, Centre("ButtonAttack"));
    Down(1, Centre(c.from));
    g.frames(20);
    ASSERT_EQ(hero.key_left, towardsLeft);
    ASSERT_EQ(FacesLeft(), towardsLeft);
    ASSERT_GT(towardsLeft ? -Speed() : Speed(), 3);

    // Through the gap between them, then onto the other arrow, in one frame.
    const eng::Vec2 a = Centre(c.from), b = Centre(c.onto);
    Move(1, {(a.x + b.x) / 2, a.y});
    Move(1, b);
    g.frames(20);
    EXPECT_FALSE(Pressed(c.from));
    EXPECT_TRUE(Pressed(c.onto));
    EXPECT_EQ(hero.key_left, !towardsLeft);
    EXPECT_EQ(hero.key_right, towardsLeft);
    EXPECT_EQ(FacesLeft(), !towardsLeft) << "he turned";
    EXPECT_GT(towardsLeft ? Speed() : -Speed(), 3) << "and walks the other way";
    EXPECT_EQ(Pressed("ButtonAttack"), c.attackToo);
    EXPECT_EQ(hero.key_bAttack, c.attackToo) << "the other thumb's attack is still held";
  }
}

// Off the arrows, into the field or onto a button of another kind, the thumb keeps the arrow
// it holds until it lifts: it presses nothing on the way.
TEST_F(ThumbSlide, SlidOffTheArrowsTheThumbKeepsItsArrow) {
  for (const char* onto : {"", "ButtonJump", "ButtonAttack"}) {
    SCOPED_TRACE(*onto ? onto : "the field");
    SetUp();
    game::Player& hero = g.hero();
    Down(1, Centre("ButtonRight"));
    g.frames(5);
    const eng::Vec2 field{g.engine.services().screenWidth / 2.0f,
                          g.engine.services().screenHeight / 2.0f};
    Move(1, *onto ? Centre(onto) : field);
    g.frames(20);
    EXPECT_TRUE(Pressed("ButtonRight"));
    EXPECT_TRUE(hero.key_right);
    EXPECT_GT(Speed(), 3);
    if (*onto) {
      EXPECT_FALSE(Pressed(onto));
    }
    EXPECT_FALSE(hero.key_bAttack);
    g.script.pointerUp(1, field.x, field.y);
    g.frames(2);
    EXPECT_FALSE(Pressed("ButtonRight"));
    EXPECT_FALSE(hero.key_right) << "lifted, it lets go";
  }
}

}  // namespace
