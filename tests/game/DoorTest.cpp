// Doors: "w" (or the door button) opens a door the hero stands in, whatever the phase; any
// object leaving the door lowers its readiness; once open, the hero steps through.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/ui/UiButton.h"
#include "game/core/Door.h"
#include "game/player/Player.h"
#include "support/GameSandbox.h"

namespace {

class DoorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g.assets.provide("scenes/DoorTest.json", R"({"name": "DoorTest", "objects": [
      {"name": "Ground", "tag": "Platform", "layer": "Platform", "position": [0, -5.5],
       "components": [{"class": "Body", "type": "static"},
                      {"class": "Collider", "shape": "box", "size": [40, 1]}]},
      {"template": "Door", "name": "Door", "position": [4, -5],
       "fields": {"Door": {"movePosition_x": -10, "movePosition_y": -4}}},
      {"template": "Player", "name": "Player", "position": [0, -4.4]},
      {"name": "Canvas", "components": [{"class": "Canvas"}], "children": [
        {"name": "ButtonDoor", "components": [{"class": "UiRect", "position": [0, -200]},
                                             {"class": "UiImage", "enabled": false},
                                             {"class": "UiButton", "enabled": false}]}]}
    ]})");
    g.load("DoorTest");
    g.frames(30);  // the hero lands
    door = g.scene().find("Door")->get<game::Door>();
    anim = g.scene().find("Door")->get<eng::Animator>();
  }
  void PutHero(float x) {
    g.heroObject().setPosition({x, -4.4f, 0});
    g.frames(3);
  }
  eng::UiButton& Button() { return *g.scene().find("ButtonDoor")->get<eng::UiButton>(); }

  eng::LogCapture quiet;
  test::GameSandbox g;
  game::Door* door = nullptr;
  eng::Animator* anim = nullptr;
};

TEST_F(DoorTest, WOutsideTheDoorDoesNothing) {
  g.script.holdKey("w");
  g.frames(30);
  EXPECT_FALSE(door->heroReady());
  EXPECT_FALSE(anim->getBool("isOpen"));
  EXPECT_FALSE(Button().enabled) << "the door button shows only at a door";
}

TEST_F(DoorTest, TheHeroInTheDoorOpensItWithWAndComesOutAtItsDestination) {
  PutHero(4);
  ASSERT_TRUE(door->heroReady());
  EXPECT_TRUE(Button().enabled);
  g.script.holdKey("w");
  g.frames(1);
  EXPECT_TRUE(anim->getBool("isOpen"));
  g.script.releaseKey("w");
  // The door opens; at the moment it has opened the hero steps through.
  for (int i = 0; i < 60 && g.heroObject().position().x > 0; ++i) g.frames(1);
  EXPECT_NEAR(g.heroObject().position().x, -10, 0.2f);
  EXPECT_NEAR(g.heroObject().position().y, -4, 0.3f);
  EXPECT_EQ(g.heroObject().get<game::Player>()->doorDestination().x, -10);
  g.frames(60);
  EXPECT_EQ(anim->stateName(), "Door_Castle_Idle") << "and the door closes behind it";
  EXPECT_FALSE(Button().enabled);
}

TEST_F(DoorTest, AnythingLeavingTheDoorLowersItsReadinessUntilTheHerosNextStepInside) {
  PutHero(4);
  ASSERT_TRUE(door->heroReady());
  // A passer-by on the door's layer enters and leaves while the hero stays.
  eng::Object& other = g.spawn("Player", {4, -4.4f});
  other.setTag("Monster");
  g.frames(2);
  g.scene().remove(other);
  // The frame the passer-by leaves, the door forgets the hero; the hero's next physics step
  // inside raises it again.
  bool lowered = false;
  for (int i = 0; i < 3; ++i) {
    g.frames(1);
    lowered = lowered || !door->heroReady();
  }
  EXPECT_TRUE(lowered);
  EXPECT_TRUE(door->heroReady());
}

TEST_F(DoorTest, TheDoorButtonOpensItForATouchPlayer) {
  PutHero(4);
  ASSERT_TRUE(Button().enabled);
  ASSERT_TRUE(Button().press(1));
  g.frames(1);
  EXPECT_TRUE(anim->getBool("isOpen"));
  Button().release(1);
}

// A quick tap, pressed and let go between two frames, opens the door all the same; one made
// away from the door is not kept for later.
TEST_F(DoorTest, ATapShorterThanAFrameOpensTheDoor) {
  Button().enabled = true;  // shown by hand while the hero stands elsewhere
  ASSERT_TRUE(Button().press(1));
  Button().release(1);
  g.frames(1);
  PutHero(4);
  EXPECT_FALSE(anim->getBool("isOpen")) << "a tap away from the door";
  ASSERT_TRUE(Button().press(1));
  Button().release(1);
  g.frames(1);
  EXPECT_TRUE(anim->getBool("isOpen"));
}

}  // namespace
