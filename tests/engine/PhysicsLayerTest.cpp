// The layer matrix: names, masks, symmetric switches that re-filter live contacts at once and
// outlive the scene they were made in.
#include <stdexcept>

#include "PhysicsTestKit.h"
#include "engine/core/GlobalState.h"
#include "support/GameLayers.h"

namespace {

using namespace physics_test;
using eng::LayerMatrix;
using eng::Vec2;

// The matrix is shared by the whole program, so the test resets it before it reads any default.
// Switches are then made by name or by number and read back by number, and the final reset must
// undo both switches and names.
TEST(LayerMatrixTable, NamesMasksAndSymmetricSwitches) {
  LayerMatrix::reset();
  for (auto& [n, name] : test::kGameLayers) {
    EXPECT_EQ(LayerMatrix::name(n), name);
    EXPECT_EQ(LayerMatrix::layer(name), n);
  }
  EXPECT_EQ(LayerMatrix::name(1), "");
  EXPECT_EQ(LayerMatrix::find(""), -1);
  EXPECT_THROW(LayerMatrix::name(32), std::out_of_range);
  // A mask has one bit per layer number: 8 and 10 give 0x100 | 0x400 = 0x500.
  EXPECT_EQ(LayerMatrix::mask({"Platform", "PlatformFloating"}), (1u << 8) | (1u << 10));
  try {
    LayerMatrix::mask({"Platform", "Lava"});
    ADD_FAILURE() << "an unknown layer name must throw";
  } catch (const std::invalid_argument& e) {
    EXPECT_NE(std::string(e.what()).find("Lava"), std::string::npos) << e.what();
  }

  // Pairs a with 31 - a, so each of the 32 layers is tried once on either side: 0 with 31, 1 with
  // 30, up to 31 with 0.
  for (int a = 0; a < 32; ++a) EXPECT_TRUE(LayerMatrix::collides(a, 31 - a));
  LayerMatrix::setCollision("Player", "PlatformFloating", false);
  LayerMatrix::setCollision(31, 31, false);
  EXPECT_FALSE(LayerMatrix::collides(10, 3));
  EXPECT_FALSE(LayerMatrix::collides(3, 10));
  EXPECT_FALSE(LayerMatrix::collides(31, 31));
  // Only the named pair may change: layer 3 still meets itself and layer 11, the neighbour of 10.
  EXPECT_TRUE(LayerMatrix::collides(3, 3));
  EXPECT_TRUE(LayerMatrix::collides(3, 11));
  LayerMatrix::setName(20, "Lava");
  EXPECT_EQ(LayerMatrix::layer("Lava"), 20);

  eng::GlobalState::resetAll();  // the tests' reset of class-wide state covers the matrix
  EXPECT_TRUE(LayerMatrix::collides(3, 10));
  EXPECT_TRUE(LayerMatrix::collides(31, 31));
  EXPECT_EQ(LayerMatrix::name(20), "");
}

class Layers : public PhysicsTest {
 protected:
  static constexpr int kHero = 3, kFloating = 10, kGround = 8, kMonster = 6;
};

TEST_F(Layers, SwitchOffEndsLiveContactsAndSwitchOnLetsThemBegin) {
  eng::Object& zone = block("zone", {0, 0}, {2, 2}, true, kFloating);
  eng::Object& hero = ball("hero", {0, 0}, 0.25f, 0, kHero);
  steps(1);
  take(zone), take(hero);

  // Three steps run after the switch, yet each side's list holds a single End: no Stay may follow
  // it, and the End may not repeat.
  LayerMatrix::setCollision(kHero, kFloating, false);
  steps(3);
  EXPECT_EQ(take(zone), Calls{"TriggerEnd(hero)"});
  EXPECT_EQ(take(hero), Calls{"TriggerEnd(zone)"});

  // The layers are given in the opposite order to the switch-off, so this also needs the pair to
  // be symmetric.
  LayerMatrix::setCollision(kFloating, kHero, true);
  steps(2);  // Box2D finds the new pair at the end of a step and touches it at the next
  EXPECT_EQ(take(zone), (Calls{"TriggerBegin(hero)", "TriggerStay(hero)"}));
}

TEST_F(Layers, AnObjectMovedToAnotherLayerIsFilteredAgain) {
  eng::Object& zone = block("zone", {0, 0}, {2, 2}, true, kFloating);
  eng::Object& hero = ball("hero", {0, 0}, 0.25f, 0, kHero);
  // This pair is off from the start but does not touch the hero while it is on kHero, so the first
  // step still begins a contact for the layer change to end.
  LayerMatrix::setCollision(kMonster, kFloating, false);
  steps(1);
  take(zone);
  hero.setLayer(kMonster);
  steps(1);
  EXPECT_EQ(take(zone), Calls{"TriggerEnd(hero)"});
  hero.setLayer(kHero);
  steps(2);
  EXPECT_EQ(take(zone), (Calls{"TriggerBegin(hero)", "TriggerStay(hero)"}));
}

TEST_F(Layers, ASwitchOutlivesItsSceneAndHoldsForSolids) {
  // Set before restart(), so the bodies made afterwards must be filtered by a switch older than
  // they are.
  LayerMatrix::setCollision(kHero, kGround, false);
  restart();
  block("ground", {0, 0}, {10, 1}, false, kGround);
  eng::Object& hero = ball("hero", {-2, 2}, 0.25f, 1, kHero);
  eng::Object& monster = ball("monster", {2, 2}, 0.25f, 1, kMonster);
  // The ground's top is at 0.5, so a ball of radius 0.25 rests with its centre at 0.75; below -1
  // the hero is clear of the underside at -0.5.
  steps(100);
  EXPECT_LT(hero.position().y, -1.0f);              // fell through
  EXPECT_NEAR(monster.position().y, 0.75f, 0.02f);  // stands on the ground
}

}  // namespace
