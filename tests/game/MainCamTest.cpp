// The play field's camera following the hero inside its limits.
#include <gtest/gtest.h>

#include "game/flow/MainCam.h"
#include "support/GameSandbox.h"

namespace {

TEST(MainCamTest, FollowsTheHeroInsideItsLimitsAlwaysAtDepthMinusTen) {
  struct Case {
    float posx, posy;
    float x, y;
  };
  for (Case c : {Case{12, 5, 10, 2}, Case{-8, -12, -6.5f, -10}, Case{3.25f, -1.5f, 3.25f, -1.5f},
                 Case{10, 2, 10, 2}, Case{-6.5f, -10, -6.5f, -10}}) {
    SCOPED_TRACE(testing::Message() << c.posx << ", " << c.posy);
    test::GameSandbox g;
    eng::Object& cam = g.scene().create("Main Camera");
    cam.setPosition({0, 0, 4});
    cam.add<game::MainCam>();
    game::MainCam::posx = c.posx;
    game::MainCam::posy = c.posy;
    g.frames(1);
    EXPECT_EQ(cam.position(), (eng::Vec3{c.x, c.y, -10}));
  }
}

TEST(MainCamTest, TheTopLimitIsTestedFirstWhenTheLimitsCross) {
  struct Case {
    float posy, y;
  };
  // Above the top (and below the bottom) gives the top; only below both gives the bottom.
  for (Case c : {Case{-3, -5}, Case{-7, 0}}) {
    SCOPED_TRACE(c.posy);
    test::GameSandbox g;
    eng::Object& cam = g.scene().create("Main Camera");
    auto& follow = cam.add<game::MainCam>();
    follow.limit_top = -5;
    follow.limit_bottom = 0;
    game::MainCam::posy = c.posy;
    g.frames(1);
    EXPECT_EQ(cam.position().y, c.y);
  }
}

TEST(MainCamTest, TheFollowedPointIsOneForTheRunAndStartsAtTheOrigin) {
  game::MainCam::posx = 4;
  game::MainCam::posy = 1;
  test::GameSandbox g;  // starts from the process-start state, as every game test does
  EXPECT_EQ(game::MainCam::posx, 0);
  EXPECT_EQ(game::MainCam::posy, 0);
}

}  // namespace
