// The hero's keyboard mapping GetKeyFromPC: nothing in the game calls it.
#include "PlayerTestKit.h"
#include "engine/core/Registry.h"

namespace hero_test {

TEST_F(HeroTest, GetKeyFromPCMapsTheNamedInputsOntoTheFlags) {
  Hero();
  sb->script.setAxis("Horizontal", -0.5f);
  sb->script.pressButton("Jump");
  sb->script.holdButton("Fire1");  // held on: only its first frame counts
  sb->script.holdButton("Fire3");
  sb->script.holdKey("1");
  sb->script.holdKey("3");
  frames(1);
  p->GetKeyFromPC();
  EXPECT_TRUE(p->key_left);
  EXPECT_FALSE(p->key_right);
  EXPECT_TRUE(p->key_jump);
  EXPECT_TRUE(p->key_bAttack);
  EXPECT_TRUE(p->key_aFire);
  EXPECT_FALSE(p->key_aIce);
  EXPECT_TRUE(p->key_aWind);
  EXPECT_TRUE(p->key_final);

  // The next frame: the taps are over, the held ones stay; key_jump is never cleared here.
  sb->script.setAxis("Horizontal", 0.7f);
  sb->script.releaseKey("1");
  sb->script.holdKey("2");
  frames(1);
  p->key_jump = true;
  ASSERT_TRUE(eng::Registry::instance().invoke(*p, "GetKeyFromPC"));
  EXPECT_FALSE(p->key_left);
  EXPECT_TRUE(p->key_right);
  EXPECT_TRUE(p->key_jump);
  EXPECT_FALSE(p->key_bAttack);  // still held, but it went down in the frame before
  EXPECT_FALSE(p->key_aFire);
  EXPECT_TRUE(p->key_aIce);
  EXPECT_TRUE(p->key_aWind);
  EXPECT_TRUE(p->key_final);

  sb->script.setAxis("Horizontal", 0);
  sb->script.releaseButton("Fire3");
  frames(1);
  p->GetKeyFromPC();
  EXPECT_FALSE(p->key_left);
  EXPECT_FALSE(p->key_right);
  EXPECT_FALSE(p->key_final);
}

}  // namespace hero_test
