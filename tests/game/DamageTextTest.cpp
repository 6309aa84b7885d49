// The floating damage number over its real template: what it says, how it rises and fades,
// and its one second of life.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/ObjectRef.h"
#include "engine/render/WorldText.h"
#include "game/ui/DamageText.h"
#include "support/GameSandbox.h"

namespace {

/// A damage text made the way a hit monster makes one: its damage set before its setup.
eng::Object& ShowDamage(test::GameSandbox& g, float dmg, eng::Vec3 at = {1, 2}) {
  eng::Object& o = g.spawn("txt_damage", at);
  o.get<game::DamageText>()->dmg = dmg;
  return o;
}

TEST(DamageTextTest, ShowsTheDamageWithOneDecimalAndCriticalForNone) {
  struct Case {
    float dmg;
    const char* shown;
  };
  for (Case c : {Case{0, "Critical!"}, Case{0.04f, "0.0"}, Case{12.34f, "12.3"}, Case{2, "2.0"},
                 Case{0.5f, "0.5"}}) {
    SCOPED_TRACE(c.dmg);
    test::GameSandbox g;
    eng::Object& o = ShowDamage(g, c.dmg);
    g.frames(1);
    EXPECT_EQ(o.get<eng::WorldText>()->text, c.shown);
  }
}

TEST(DamageTextTest, RisesAndFadesFromTheTemplatesColour) {
  test::GameSandbox g;
  eng::Object& o = ShowDamage(g, 3);
  const eng::Color start = o.get<eng::WorldText>()->color;
  ASSERT_GT(start.a, 0);
  g.frames(30);

  EXPECT_NEAR(o.position().y, 2 + 1.5f * 0.5f, 1e-4);
  EXPECT_EQ(o.position().x, 1);
  eng::Color now = o.get<eng::WorldText>()->color;
  EXPECT_NEAR(now.a, start.a * std::pow(1 - 2.0f / 60, 30), 1e-4);
  EXPECT_EQ(now.r, start.r);
  EXPECT_EQ(now.g, start.g);
  EXPECT_EQ(now.b, start.b);
}

TEST(DamageTextTest, AFrameOfOverHalfASecondFadesItOutCompletely) {
  test::GameSandbox g;
  eng::Object& o = ShowDamage(g, 3);
  g.engine.frame(0.6f);
  EXPECT_EQ(o.get<eng::WorldText>()->color.a, 0);
}

TEST(DamageTextTest, IsGoneAfterOneSecond) {
  test::GameSandbox g;
  eng::ObjectRef text = &ShowDamage(g, 3);
  g.frames(57);  // 0.95 s
  EXPECT_TRUE(text);
  g.frames(6);
  EXPECT_FALSE(text);
}

}  // namespace
