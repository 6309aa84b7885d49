// The floating damage number over its real template: what it says, how it rises and fades,
// that it stays clear of the floating bars, and its one second of life.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/ObjectRef.h"
#include "engine/render/WorldText.h"
#include "engine/ui/UiRect.h"
#include "game/state/MonsterBase.h"
#include "game/state/MonsterSort.h"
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
  const auto* d = o.get<game::DamageText>();
  ASSERT_GT(d->rise, 0);
  g.frames(30);

  // Three quarters of the way up after half its second: it slows as it goes.
  EXPECT_NEAR(o.position().y, 2 + d->lift + d->rise * 0.75f, 1e-4);
  EXPECT_EQ(o.position().x, 1);
  eng::Color now = o.get<eng::WorldText>()->color;
  EXPECT_NEAR(now.a, start.a * std::pow(1 - 2.0f / 60, 30), 1e-4);
  EXPECT_EQ(now.r, start.r);
  EXPECT_EQ(now.g, start.g);
  EXPECT_EQ(now.b, start.b);
}

// The floating bars as the HUD floats them: the kind's bar height over the monster, then the
// bar's picture as its template places it, in canvas units of a 720-high screen that shows
// 11.25 world units. A hit monster makes the text 0.6 above itself (ApplyDamage).
TEST(DamageTextTest, StandsClearOfEveryMonstersFloatingBarAllItsLife) {
  constexpr float kCanvasPerUnit = 720 / 11.25f, kMadeAt = 0.6f;
  for (const char* monster : {"goblin", "goblin_red", "Orc", "Ent", "Imp", "Imp_Fire", "Boss1"}) {
    SCOPED_TRACE(monster);
    test::GameSandbox g;
    eng::Object& m = g.spawn(monster, {0, 0});
    const auto* kind = m.get<game::MonsterBase>();
    ASSERT_NE(kind, nullptr);
    const float height = kind->bar_height;
    // The boss's bar floats high over his horns: his numbers stay under it, on his chest.
    const bool above = kind->Sort() != game::MonsterSort::kBoss;
    g.scene().remove(m);
    const auto* bar = g.spawn("Bar_hm", {}).get<eng::UiRect>();
    ASSERT_NE(bar, nullptr);
    const float barBottom = height - bar->pivot.y * bar->size.y / kCanvasPerUnit;
    const float barTop = barBottom + bar->size.y / kCanvasPerUnit;
    eng::Object& o = ShowDamage(g, 3, {0, kMadeAt});
    const float half = o.get<eng::WorldText>()->fontSize / 2;
    for (int f = 0; f < 58; ++f) {
      g.frames(1);
      const float y = o.position().y;
      if (above)
        ASSERT_GT(y - half, barTop) << "frame " << f;
      else
        ASSERT_LT(y + half, barBottom) << "frame " << f;
    }
  }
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
