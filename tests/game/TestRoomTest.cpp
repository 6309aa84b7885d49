// The test room of the shipped play field: its fourteen items lie where the round controller
// puts them back, and a test item taken comes back one second later, however many are taken
// while the call waits; items that are not test items never come back.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/physics/Body.h"
#include "engine/render/Camera.h"
#include "game/flow/GameManager.h"
#include "game/items/Pickup.h"
#include "support/GameSandbox.h"

namespace {

using game::GameManager;

/// The room's places, in the order the round controller serves them.
struct Place {
  const char* name;
  float x, y;
  bool floats;  ///< the room switches the copy's gravity off
};
constexpr Place kRoom[] = {
    {"Item_Fire", 59, -9.5f, true},    {"Item_Area_Fire", 67, -9.5f, false},
    {"Item_Ice", 59, -6.5f, true},     {"Item_Area_Ice", 67, -6.5f, false},
    {"Item_Wind", 59, -3.5f, true},    {"Item_Area_Wind", 67, -3.5f, false},
    {"Item_Speed", 59, -12.5f, false}, {"Item_Final", 63, -0.5f, false},
    {"Item_Power", 62, -3.5f, false},  {"Item_Core", 64, -3.5f, false},
    {"Item_HP", 62, -9.5f, false},     {"Item_HP_Regen", 64, -9.5f, false},
    {"Item_MP", 62, -6.5f, false},     {"Item_MP_Regen", 64, -6.5f, false},
};
constexpr const char* kReady = "GameManager - Ready to Respawn Items";

class TestRoom : public ::testing::Test {
 protected:
  TestRoom() {
    g.load("PlayScene");
    g.frames(30);  // the hero stands at its start in the field
  }
  eng::Object* Item(const std::string& name) {
    eng::Object* o = g.scene().find(name);
    return o && !o->removing() ? o : nullptr;
  }
  /// Puts the room's item in the hero's way and runs the frames until the hero has taken it.
  void Take(const std::string& name) {
    eng::Object* o = Item(name);
    ASSERT_NE(o, nullptr) << name;
    o->setPosition(g.heroObject().position());
    for (int i = 0; i < 5 && Item(name); ++i) g.frames(1);
    ASSERT_EQ(Item(name), nullptr) << name << " not taken";
  }
  /// Frames run until the item is back in the room, at most `limit`; -1 if it never is.
  int FramesUntilBack(const std::string& name, int limit = 120) {
    return g.until([&] { return Item(name) && Item(name)->position().x > 50; }, limit);
  }
  int Ready() const {
    return static_cast<int>(std::count(log.lines().begin(), log.lines().end(), kReady));
  }

  eng::LogCapture log;
  test::GameSandbox g;
};

TEST_F(TestRoom, TheFourteenItemsLieWhereTheRoomPutsThemBack) {
  g.frames(60);  // nothing of the room falls or drifts
  for (const Place& p : kRoom) {
    SCOPED_TRACE(p.name);
    eng::Object* o = Item(p.name);
    ASSERT_NE(o, nullptr);
    EXPECT_NEAR(o->position().x, p.x, 1e-3f);
    EXPECT_NEAR(o->position().y, p.y, 1e-3f);
    const auto* pick = o->get<game::Pickup>();
    ASSERT_NE(pick, nullptr);
    EXPECT_TRUE(pick->isTestItem);
  }
}

TEST_F(TestRoom, ATakenItemComesBackOneSecondLaterAtItsPlaceAsATestItemAgain) {
  for (const Place& p : kRoom) {
    SCOPED_TRACE(p.name);
    log.clear();
    Take(p.name);
    EXPECT_EQ(Ready(), 1);
    // Taken in the frame just run; back one second (60 frames of 1/60 s) after it.
    EXPECT_EQ(FramesUntilBack(p.name), 60);
    eng::Object* o = Item(p.name);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->position().x, p.x);
    EXPECT_EQ(o->position().y, p.y);
    EXPECT_TRUE(o->get<game::Pickup>()->isTestItem);
    // Everything in the room hangs where it is put, the gems (which fall where a boss drops
    // them) included.
    EXPECT_TRUE(o->get<eng::Body>()->isStatic()) << (p.floats ? "a gem floats" : "it stays put");
    EXPECT_EQ(Ready(), 1);
  }
}

TEST_F(TestRoom, TwoItemsHalfASecondApartBothComeBackOneSecondAfterTheFirst) {
  Take("Item_HP");
  g.frames(29);
  Take("Item_Area_Ice");
  EXPECT_EQ(FramesUntilBack("Item_HP"), 30);
  EXPECT_NE(Item("Item_Area_Ice"), nullptr) << "served by the same call";
  EXPECT_EQ(Ready(), 1);
}

TEST_F(TestRoom, AnItemTakenJustAfterTheCallWaitsAFreshSecondAndTheCycleGoesOn) {
  Take("Item_Power");
  ASSERT_EQ(FramesUntilBack("Item_Power"), 60);
  Take("Item_Power");  // the copy just made
  EXPECT_EQ(Ready(), 2);
  EXPECT_EQ(FramesUntilBack("Item_Power"), 60);
}

TEST_F(TestRoom, APickupThatIsNoTestItemNeverComesBack) {
  const eng::Vec3 hero = g.heroObject().position();
  g.spawn("Item_Fire", hero);  // as the boss drops it
  eng::Object& plain = g.spawn("Item_MP", hero);
  plain.setName("Item_MP");
  g.frames(120);
  EXPECT_EQ(Ready(), 0);
  EXPECT_EQ(g.scene().find("Item_Fire(Clone)"), nullptr);
  std::vector<eng::Object*> mp;
  for (eng::Object* o : g.scene().objects())
    if (o->name() == "Item_MP") mp.push_back(o);
  ASSERT_EQ(mp.size(), 1u) << "the room's own stays; the plain one is gone for good";
  EXPECT_EQ(mp[0]->position().x, 62);
}

TEST_F(TestRoom, TheScenesItemPlacesAreWhereTakenItemsComeBack) {
  const struct {
    const char* item;
    const char* field;
    float x, y;
  } moved[] = {
      {"Item_HP", "item_hp_position", 60.5f, -12.5f},
      {"Item_Wind", "item_wind_position", 66, -1.25f},
      {"Item_Speed", "item_speed_position", 57.5f, -6},
      {"Item_Core", "item_core_position", 65.75f, -11},
  };
  nlohmann::json scene = nlohmann::json::parse(*g.assets.readFile("scenes/PlayScene.json"));
  scene["name"] = "MovedRoom";
  for (auto& o : scene["objects"])
    if (o.value("name", "") == "GameManager")
      for (const auto& m : moved) o["components"][0][m.field] = {m.x, m.y};
  g.assets.provide("scenes/MovedRoom.json", scene.dump());
  g.load("MovedRoom");
  g.frames(30);
  for (const auto& m : moved) {
    SCOPED_TRACE(m.item);
    Take(m.item);
    ASSERT_GT(FramesUntilBack(m.item), 0);
    EXPECT_EQ(Item(m.item)->position().x, m.x);
    EXPECT_EQ(Item(m.item)->position().y, m.y);
  }
  // One the scene leaves alone comes back where it always does.
  Take("Item_MP");
  ASSERT_GT(FramesUntilBack("Item_MP"), 0);
  EXPECT_EQ(Item("Item_MP")->position().x, 62);
  EXPECT_EQ(Item("Item_MP")->position().y, -6.5f);
}

TEST_F(TestRoom, TheCameraKeepsTheGroundInViewOnTheFieldAndFollowsTheHeroIntoTheRoom) {
  /// Where the scenery is drawn: a view outside it would show the empty backdrop.
  struct Box {
    float left, right, bottom, top;
  };
  constexpr Box kField{-28, 37, -9, 5}, kRoomScenery{36, 90, -16, 5};
  // The room itself, walls, floor and ceiling: in the room all of it is in view, and no part
  // under the HUD's band at the top of the screen.
  constexpr Box kWalls{57, 69, -14, 2};
  struct Spot {
    const char* where;
    float x, y;
    Box scenery;
  };
  const Spot spots[] = {{"the start", 2.5f, -4.5f, kField},
                        {"the high western platform", -4, -0.5f, kField},
                        {"the far western wall", -17.5f, -4.5f, kField},
                        {"the eastern wall", 21.6f, -4.5f, kField},
                        {"the room's floor", 62, -12.5f, kRoomScenery},
                        {"the room's top shelf", 63, -1, kRoomScenery},
                        {"the room's west wall", 58.4f, -12.5f, kRoomScenery}};
  const eng::Camera& cam = *g.scene().find("Main Camera")->get<eng::Camera>();
  eng::Object& hero = g.heroObject();
  for (int width : {960, 1280, 1680}) {
    g.engine.services().screenWidth = width;
    g.engine.services().screenHeight = 720;
    for (const Spot& s : spots) {
      SCOPED_TRACE(std::string(s.where) + " at width " + std::to_string(width));
      hero.setPosition({s.x, s.y, 0});
      g.frames(20);  // standing there, the camera settled
      const eng::Vec3 low = cam.screenToWorld({0, 0, 10});
      const eng::Vec3 high = cam.screenToWorld({static_cast<float>(width), 720, 10});
      const eng::Vec3 at = hero.position();
      if (s.scenery.left == kRoomScenery.left) {
        const eng::Vec3 hud = cam.screenToWorld({0, 720 * (1 - 0.15f), 10});
        EXPECT_LE(low.x, kWalls.left);
        EXPECT_GE(high.x, kWalls.right);
        EXPECT_LE(low.y, kWalls.bottom + 0.01f);
        EXPECT_GE(hud.y, kWalls.top - 0.01f);
      } else {
        EXPECT_GT(at.x - low.x, 1.5f);
        EXPECT_GT(high.x - at.x, 1.5f);
        EXPECT_GT(at.y - low.y, 1.5f) << "the hero stands in view, above the screen's foot";
        EXPECT_GT(high.y - at.y, 3);
      }
      EXPECT_GE(low.x, s.scenery.left);
      EXPECT_LE(high.x, s.scenery.right);
      EXPECT_GE(low.y, s.scenery.bottom);
      EXPECT_LE(high.y, s.scenery.top);
      if (s.scenery.left == kField.left) {
        EXPECT_LT(low.y, -5.5f) << "the ground is in view";
      }
    }
  }
}

}  // namespace
