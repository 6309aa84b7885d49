// The play field's camera following the hero inside its limits.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/render/Camera.h"
#include "game/flow/MainCam.h"
#include "game/state/GameState.h"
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
    g.state().posx = c.posx;
    g.state().posy = c.posy;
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
    g.state().posy = c.posy;
    g.frames(1);
    EXPECT_EQ(cam.position().y, c.y);
  }
}

TEST(MainCamTest, TheFollowedPointIsTheGamesKeptAcrossScenesAndAtTheOriginForEachEngine) {
  test::GameSandbox g;
  EXPECT_EQ(g.state().posx, 0);
  EXPECT_EQ(g.state().posy, 0);
  g.state().posx = 4;
  g.state().posy = 1;
  g.engine.setScene(std::make_unique<eng::Scene>("Next", &g.engine.services()));
  EXPECT_EQ(game::GameState::of(g.scene()).posx, 4) << "one point for every scene of the game";
  EXPECT_EQ(game::GameState::of(g.scene()).posy, 1);
  test::GameSandbox fresh;
  EXPECT_EQ(fresh.state().posx, 0) << "another engine, another game";
  EXPECT_EQ(fresh.state().posy, 0);
}

// The test room is taller than the field's view: inside it the camera stands still and
// widens until the whole room shows below the HUD's band, at every shape of screen; back on
// the field it follows with its own view again.
TEST(MainCamTest, TheRoomShowsWholeBelowTheHudAtEveryAspect) {
  struct Case {
    int w, h;
  };
  for (const Case c :
       {Case{1280, 720}, Case{1024, 768}, Case{800, 600}, Case{2560, 1080}, Case{720, 1280}}) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
    test::GameSandbox g;
    g.engine.services().screenWidth = c.w;
    g.engine.services().screenHeight = c.h;
    eng::Object& o = g.scene().create("Main Camera");
    auto& cam = o.add<eng::Camera>();
    cam.orthographicSize = 5.625f;
    auto& follow = o.add<game::MainCam>();
    follow.limit_right = 63;
    follow.room_left = 57;
    follow.room_right = 69;
    follow.room_bottom = -14;
    follow.room_top = 2;
    follow.room_hud_top = 0.16f;
    g.state().posx = 60;
    g.state().posy = -12.5f;
    g.frames(1);
    ASSERT_TRUE(follow.inRoom());
    const eng::Vec3 low = cam.worldToScreen({57, -14, 0}), high = cam.worldToScreen({69, 2, 0});
    EXPECT_GE(low.x, -0.5f);
    EXPECT_GE(low.y, -0.5f);
    EXPECT_LE(high.x, c.w + 0.5f);
    EXPECT_LE(high.y, c.h * (1 - 0.16f) + 0.5f) << "the room's top stays clear of the HUD";
    // It fills the screen one way at least: no larger view than it needs.
    EXPECT_TRUE(std::abs(low.y) < 1 || std::abs(low.x) < 1 || std::abs(high.x - c.w) < 1);

    g.state().posx = 10;
    g.frames(1);
    EXPECT_FALSE(follow.inRoom());
    EXPECT_EQ(cam.orthographicSize, 5.625f) << "the field keeps its own view";
  }
}

}  // namespace
