// The arena, the sandbox for crowds: its two generators send goblins onto the field from both
// edges, nine each, and the goblins walk in on the ground toward the core and the hero.
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "game/flow/MonsterGenerator.h"
#include "support/GameSandbox.h"

namespace {

TEST(Arena, BothGeneratorsSendTheirNineGoblinsAlongTheGround) {
  test::GameSandbox g;
  g.load("Arena");
  int generators = 0;
  for (eng::Object* o : g.scene().objects()) generators += o->get<game::MonsterGenerator>() ? 1 : 0;
  ASSERT_EQ(generators, 2);

  g.frames(60 * 25);  // nine attempts two seconds apart, and time to walk in
  const auto goblins = g.scene().findAllWithTag("Monster");
  ASSERT_EQ(goblins.size(), 18u);
  int west = 0;
  for (eng::Object* m : goblins) {
    EXPECT_EQ(m->name(), "goblin(Clone)");
    const eng::Vec3 p = m->position();
    EXPECT_GT(p.y, -5.5f) << "stands on the ground, not under it";
    EXPECT_LT(p.y, -3.0f) << "walks, it is not thrown about";
    EXPECT_GT(p.x, -19.0f);
    EXPECT_LT(p.x, 23.0f) << "inside the field's walls";
    west += p.x < 0 ? 1 : 0;
  }
  EXPECT_GT(west, 0);
  EXPECT_LT(west, 18) << "goblins from both edges";
}

}  // namespace
