// The hero's sandbox scene (assets/scenes/HeroSandbox.json): the real hero template standing
// on a ground and on a floating platform.
#include "PlayerTestKit.h"

namespace hero_test {

TEST_F(HeroTest, TheSandboxHeroesStandOnTheGroundAndOnTheFloatingPlatform) {
  sb->load("HeroSandbox");
  frames(120);
  eng::Object* ground = scene().find("Player");
  eng::Object* high = scene().find("Player on the platform");
  ASSERT_TRUE(ground && high);
  // Feet (0.5 below the pivot in the art) on the ground's top at 0 and the platform's at 2.
  EXPECT_NEAR(ground->position().y - 0.5f, 0, 0.04f);
  EXPECT_NEAR(high->position().y - 0.5f, 2.0f, 0.04f);
  EXPECT_TRUE(high->get<eng::Sprite>()->flipX);
  EXPECT_EQ(ground->get<eng::Animator>()->stateName(), "Mage_Idle");
  // The hero on the ground jumps up through the floating platform's end and lands on it.
  auto* p1 = ground->get<game::Player>();
  ground->setPosition({1.8f, ground->position().y, 0});
  frames(2);
  p1->key_jump = true;
  ASSERT_GT(sb->until([&] { return p1->jumping(); }), 0);
  ASSERT_GT(sb->until([&] { return !p1->jumping(); }), 0);
  frames(20);
  EXPECT_NEAR(ground->position().y - 0.5f, 2.0f, 0.04f);
}

}  // namespace hero_test
