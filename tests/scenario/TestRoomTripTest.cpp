// A visit to the test room of the real play field, through the on-screen buttons and the key
// "w" only: to the door east of the core, through it into the room with the camera, a run
// to the speed boots, up the shelves to the final-beam star, down again and back through
// the room's door to the field; the items taken come back to their places.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/UiButton.h"
#include "game/core/Door.h"
#include "game/flow/GameManager.h"
#include "game/flow/MainCam.h"
#include "game/player/Player.h"
#include "support/GameSandbox.h"

namespace {

class TestRoomTrip : public ::testing::Test {
 protected:
  eng::Vec3 CameraAt() { return g.scene().find("Main Camera")->position(); }
  bool Present(const char* name) {
    eng::Object* o = g.scene().find(name);
    return o && !o->removing();
  }
  /// Holds a direction button until the hero is past `x` in that direction.
  bool WalkTo(const char* button, float x) {
    const bool right = std::string(button) == "ButtonRight";
    g.press(button, 1);
    const bool there =
        g.waitFor(
            [&] {
              return right ? g.heroObject().position().x > x : g.heroObject().position().x < x;
            },
            600) >= 0;
    g.release(button, 1);
    return there;
  }
  /// Jumps, steering with `button` (or none) until the hero is past `x`, and waits for the
  /// landing; the height the hero stands at then.
  float JumpTo(const char* button, float x) {
    g.tap("ButtonJump");
    g.waitFor([&] { return g.hero().jumping(); }, 10);
    if (button) {
      const bool right = std::string(button) == "ButtonRight";
      g.press(button, 1);
      g.waitFor(
          [&] { return right ? g.heroObject().position().x > x : g.heroObject().position().x < x; },
          120);
      g.release(button, 1);
    }
    g.waitFor([&] { return !g.hero().jumping(); }, 180);
    g.frames(10);
    return g.heroObject().position().y;
  }
  /// The height of a hero standing on a top edge at `top`.
  static float On(float top) { return top + 0.47f; }

  eng::LogCapture quiet;
  test::GameSandbox g;
};

TEST_F(TestRoomTrip, ThroughTheDoorUpTheShelvesAndBack) {
  g.load("PlayScene");
  game::GameManager::find(g.scene())->spawn_delay = 1e6f;  // no monsters during the visit
  g.frames(30);
  const float ground = g.heroObject().position().y;

  // To the door east of the core; its button shows while the hero stands in it.
  auto& door = *g.scene().find("Door To Test Room")->get<game::Door>();
  ASSERT_TRUE(WalkTo("ButtonRight", 13.4f));
  g.frames(20);
  ASSERT_TRUE(door.heroReady());
  ASSERT_TRUE(g.scene().find("ButtonDoor")->get<eng::UiButton>()->enabled);
  g.press("ButtonDoor", 2);
  g.frames(3);
  g.release("ButtonDoor", 2);
  ASSERT_GE(g.waitFor([&] { return g.heroObject().position().x > 50; }, 120), 0)
      << "the door let the hero through";
  g.frames(30);
  EXPECT_NEAR(g.heroObject().position().x, 65, 0.1f);
  EXPECT_NEAR(g.heroObject().position().y, On(-13), 0.05f) << "on the room's floor";
  EXPECT_EQ(CameraAt().x, 63) << "the camera came along and stands over the room's middle";
  EXPECT_TRUE(g.scene().find("Main Camera")->get<game::MainCam>()->inRoom());
  EXPECT_FALSE(g.scene().find("ButtonDoor")->get<eng::UiButton>()->enabled)
      << "the hero comes out beside the room's door, not in it";

  // The boots on the floor: from now on the hero runs.
  const float walk = g.hero().maxSpeed;
  ASSERT_TRUE(WalkTo("ButtonLeft", 59.2f));
  EXPECT_TRUE(g.hero().isRun);
  EXPECT_FLOAT_EQ(g.hero().maxSpeed, walk * 1.5f);
  EXPECT_FALSE(Present("Item_Speed"));
  ASSERT_TRUE(WalkTo("ButtonRight", 61.8f));
  g.frames(30);
  EXPECT_TRUE(Present("Item_Speed")) << "back on the floor a second later";

  // Up the shelves, over the steps between them, to the star on the top shelf.
  EXPECT_NEAR(JumpTo(nullptr, 0), On(-10.5f), 0.05f) << "onto the first shelf";
  EXPECT_FLOAT_EQ(g.hero().healthMax, 11) << "through the heart over it";
  // The steps lie in the gaps of the shelves at x 60..61; the star sits over x 63.
  struct Hop {
    const char* way;
    float x, top;
  };
  const Hop hops[] = {{"ButtonLeft", 60.6f, -9}, {"ButtonRight", 62.3f, -7.5f},
                      {"ButtonLeft", 60.6f, -6}, {"ButtonRight", 62.3f, -4.5f},
                      {"ButtonLeft", 60.6f, -3}, {"ButtonRight", 63.0f, -1.5f}};
  for (const Hop& h : hops) {
    SCOPED_TRACE("to the edge at " + std::to_string(h.top));
    ASSERT_NEAR(JumpTo(h.way, h.x), On(h.top), 0.05f);
  }
  EXPECT_EQ(g.hero().isFinalAttack, 2) << "the star gave a charge";
  EXPECT_FLOAT_EQ(g.hero().manaMax, 11) << "the potion on the way";

  // Down the shaft east of the star's shelf, straight to the floor beside the room's door.
  ASSERT_TRUE(WalkTo("ButtonRight", 65.4f));
  ASSERT_GE(
      g.waitFor([&] { return g.heroObject().position().y < -12 && !g.hero().jumping(); }, 120), 0);
  g.frames(20);
  ASSERT_NEAR(g.heroObject().position().y, On(-13), 0.05f) << "on the floor";
  ASSERT_TRUE(WalkTo("ButtonRight", 66.4f));
  g.frames(20);
  g.script.holdKey("w");
  g.frames(2);
  g.script.releaseKey("w");
  ASSERT_GE(g.waitFor([&] { return g.heroObject().position().x < 30; }, 120), 0)
      << "the room's door let it out";
  g.frames(20);
  EXPECT_NEAR(g.heroObject().position().x, 12, 0.3f);
  EXPECT_NEAR(g.heroObject().position().y, ground, 0.05f);
  EXPECT_NEAR(CameraAt().x, g.heroObject().position().x, 0.3f) << "the camera is back on the field";
  for (const char* item : {"Item_HP", "Item_MP", "Item_Final"}) EXPECT_TRUE(Present(item)) << item;
}

}  // namespace
