// The flourish of a kill: one burst where a monster's health first reaches 0, whatever
// killed it, and none for a hit it lives through or a blow on the fallen.
#include "MonsterTestKit.h"
#include "game/monsters/KillBurst.h"
#include "game/monsters/Monster_Goblin.h"

namespace monster_test {

namespace {

class KillBurstTest : public MonsterTest {
 protected:
  std::vector<eng::Object*> Bursts() {
    std::vector<eng::Object*> out;
    for (eng::Object* o : scene().objects())
      if (o->name() == "kill_burst(Clone)" && !o->removing()) out.push_back(o);
    return out;
  }
};

TEST_F(KillBurstTest, OneBurstPopsWhereTheMonsterFallsOnTheFrameOfTheKill) {
  struct Case {
    const char* spell;
    float power;
  };
  for (const Case c : {Case{"fire1", 8}, Case{"ice2", 20}, Case{"laser", 0}}) {
    SCOPED_TRACE(c.spell);
    auto& m = Spawn<game::Monster_Goblin>("goblin", -10);
    m.health = m.healthMax = 6;
    m.onTriggerBegin(Spell("fire1", 2));
    frames(1);
    EXPECT_TRUE(Bursts().empty()) << "a hit it lives through";

    m.onTriggerBegin(Spell(c.spell, c.power));
    ASSERT_LE(m.health, 0);
    frames(1);
    auto bursts = Bursts();
    ASSERT_EQ(bursts.size(), 1u);
    const eng::Vec3 at = m.object().position();
    EXPECT_NEAR(bursts[0]->position().x, at.x, 1e-4);
    EXPECT_NEAR(bursts[0]->position().y, at.y + m.object().get<game::KillBurst>()->burst_rise,
                1e-4);

    m.onTriggerBegin(Spell("fire1", 2));  // a blow on the fallen
    frames(1);
    EXPECT_EQ(Bursts().size(), 1u);
    frames(30);  // the puff has played through: the field is clear again
    EXPECT_TRUE(Bursts().empty());
    scene().remove(m.object());
    frames(1);
  }
}

TEST_F(KillBurstTest, EveryMonsterKindAndTheBossBurstAtItsDeath) {
  for (const char* kind : {"goblin", "goblin_red", "Imp", "Imp_Fire", "Orc", "Ent", "Boss1"}) {
    SCOPED_TRACE(kind);
    const auto* burst = g.assets.templ(kind).root().get<game::KillBurst>();
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(burst->burst.name, "kill_burst");
    EXPECT_TRUE(burst->burst);
  }
}

}  // namespace

}  // namespace monster_test
