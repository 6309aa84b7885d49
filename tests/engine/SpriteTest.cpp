// Sprite state the game writes: the frame shown and per-object material values.
#include <gtest/gtest.h>

#include "engine/render/Sprite.h"
#include "support/TestSupport.h"

namespace {

// Checks that material values and the shown frame belong to each sprite alone and start from known
// values.
TEST(Sprite, MaterialValuesStartAtOneAndStayPerObject) {
  test::Sandbox box;
  auto& a = box.scene().create("a").add<eng::Sprite>();
  auto& b = box.scene().create("b").add<eng::Sprite>();
  for (const char* n : {"_R_Multi", "_G_Multi", "_B_Multi"})
    EXPECT_EQ(a.materialFloat(n, -1), 1.0f) << n;
  // The second argument is the answer for a name never set, so the 1.0 read above is a real
  // starting value.
  EXPECT_EQ(a.materialFloat("_Glow", -1), -1.0f);
  a.setMaterialFloat("_B_Multi", 0.25f);
  a.setMaterialFloat("_Glow", 2);
  EXPECT_EQ(a.materialFloat("_B_Multi"), 0.25f);
  EXPECT_EQ(a.materialFloat("_Glow"), 2.0f);
  // Writing 0.25 to a must leave b at its start.
  EXPECT_EQ(b.materialFloat("_B_Multi"), 1.0f);
}

TEST(Sprite, ShowsItsImageUntilAFrameIsSet) {
  test::Sandbox box;
  auto& s = box.scene().create("s").add<eng::Sprite>();
  s.image = "hero/idle0";
  EXPECT_EQ(s.frame(), "hero/idle0");
  s.setFrame("hero/walk2");
  EXPECT_EQ(s.frame(), "hero/walk2");
  s.setFrame("");
  EXPECT_EQ(s.frame(), "hero/idle0");
}

}  // namespace
