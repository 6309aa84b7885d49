// The monsters' attack objects: where each kind places its blow or spike row, how long they
// last, and that the hero and the core take their power.
#include <algorithm>
#include <cstdint>
#include <set>
#include <vector>

#include "MonsterTestKit.h"
#include "engine/render/Sprite.h"
#include "game/core/Core.h"
#include "game/monsters/MonsterAttackMelee.h"
#include "game/monsters/MonsterAttackSpike.h"
#include "game/monsters/MonsterAttackSpikeGenerator.h"
#include "game/player/Player.h"

namespace monster_test {

namespace {

// Drives the monsters' attack objects in a sandbox scene and checks where they appear, how long
// they last and what they take from the hero and the core. The first test lets real monsters swing
// and uses the fixture's lookup by name to catch the attack in the frame it is made. The others
// spawn attack templates directly and set power, lifetime or direction before running frames.
// Attacks remove themselves, so their end is watched through an ObjectRef, which turns false once
// its object is gone.
class MonsterAttack : public MonsterTest {
 protected:
  eng::Object* Find(const std::string& name) {
    for (eng::Object* o : scene().objects())
      if (o->name() == name && !o->removing()) return o;
    return nullptr;
  }
};

TEST_F(MonsterAttack, EachKindStrikesWhereItsRulesSayFacingTheHero) {
  struct Case {
    const char* templ;
    const char* made;
    float reach, drop;
  };
  const Case cases[] = {{"goblin", "MonsterAttack_Melee(Clone)", 1, 0},
                        {"goblin_red", "MonsterAttack_Melee(Clone)", 1, 0},
                        {"Ent", "MonsterAttack_Melee_Ent(Clone)", 1.3f, -0.4f},
                        {"Orc", "MonsterAttackSpikeGenerator(Clone)", 1, -0.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.templ);
    auto& m = Spawn<game::GroundMonster>(c.templ, 6);  // walks left
    // With the hero one unit to its left the monster strikes left, so the expected x is its own
    // minus the reach: an Ent at x = 5 places its blow at 3.7.
    eng::Object& hero = Hero(m.object().position().x - 1);
    eng::Object* made = nullptr;
    eng::Vec3 at;
    ASSERT_GT(g.waitFor(
                  [&] {
                    made = Find(c.made);
                    // The position is taken in the same call that finds the attack, because the
                    // monster may move in later frames and the offsets hold for this one.
                    at = m.object().position();
                    return made != nullptr;
                  },
                  180),
              -1);
    EXPECT_NEAR(m.anim->normalizedTime(), 0.5f, 0.05f) << "halfway through the swing";
    EXPECT_NEAR(made->position().x, at.x - c.reach, 1e-3f);
    EXPECT_NEAR(made->position().y, at.y + c.drop, 1e-3f);
    if (auto* blow = made->get<game::MonsterAttackMelee>()) {
      EXPECT_FLOAT_EQ(blow->power, m.power);
      EXPECT_TRUE(made->get<eng::Sprite>()->flipX) << "the swipe faces left with it";
    } else {
      auto* row = made->get<game::MonsterAttackSpikeGenerator>();
      ASSERT_NE(row, nullptr);
      EXPECT_FLOAT_EQ(row->dir_spike, -1);
      EXPECT_FLOAT_EQ(row->spikePower, m.power);
    }
    // Serials tell objects apart even when one has gone and another has followed. Unlike Find, the
    // loop below also counts attacks already being removed, so a second short-lived one would
    // show.
    std::set<std::uint64_t> made_during_swing{made->serial()};
    ASSERT_GT(g.waitFor(
                  [&] {
                    for (eng::Object* o : scene().objects())
                      if (o->name() == c.made) made_during_swing.insert(o->serial());
                    return !m.flag_attack;
                  },
                  120),
              -1);
    EXPECT_EQ(made_during_swing.size(), 1u) << "one attack object per swing";
    scene().remove(m.object());
    scene().remove(hero);
    // Both goblins make attacks of the same name, so a blow left over from one case could be found
    // in the next. These 1.5 s give it time to go.
    frames(90);
  }
}

TEST_F(MonsterAttack, ABlowThatMeetsNobodyGoesAfterItsTime) {
  for (float lifetime : {1.0f, 0.4f}) {
    SCOPED_TRACE(lifetime);
    eng::Object& blow = g.spawn("MonsterAttack_Melee", {-10, -4.5f, 0});
    blow.get<game::MonsterAttackMelee>()->finish_time = lifetime;
    eng::ObjectRef ref = &blow;
    // At 60 frames a second, 0.4 s is 24 frames: the blow must still be there after 22 and be gone
    // after 26.
    const int frames60 = static_cast<int>(lifetime * 60);
    frames(frames60 - 2);
    EXPECT_TRUE(ref);
    frames(4);
    EXPECT_FALSE(ref);
  }
}

TEST_F(MonsterAttack, TheHeroTakesABlowsPowerOnceAndTheBlowGoes) {
  eng::Object& heroObj = g.spawn("Player", {-10, -4.3f, 0});
  frames(30);
  auto& hero = *heroObj.get<game::Player>();
  hero.health = hero.healthMax = 10;
  eng::Object& blow = g.spawn("MonsterAttack_Melee", heroObj.position());
  blow.get<game::MonsterAttackMelee>()->power = 1.5f;
  eng::ObjectRef ref = &blow;
  frames(3);
  EXPECT_FALSE(ref) << "gone at its first lasting contact";
  // 10 - 1.5 = 8.5; a second hit from the same blow would leave 7.
  EXPECT_FLOAT_EQ(hero.health, 8.5f);
}

TEST_F(MonsterAttack, ASpikeRowFacingLeftRisesStepByStepToTheLeft) {
  eng::Object& gen = g.spawn("MonsterAttackSpikeGenerator", {2, -4.5f, 0});
  auto* row = gen.get<game::MonsterAttackSpikeGenerator>();
  row->dir_spike = -1;
  row->spikePower = 2.5f;
  eng::ObjectRef genRef = &gen;
  std::vector<float> xs;
  std::vector<int> when;
  std::vector<eng::ObjectRef> spikes;
  for (int f = 0; f < 120; ++f) {
    frames(1);
    for (eng::Object* o : scene().objects())
      if (o->name() == "MonsterAttackSpike(Clone)" &&
          std::find(spikes.begin(), spikes.end(), eng::ObjectRef(o)) == spikes.end()) {
        // Keeping the reference after the spike dies stops it from being recorded twice and lets
        // the checks below ask which spikes are still alive.
        spikes.emplace_back(o);
        xs.push_back(o->position().x);
        when.push_back(f + 1);
        EXPECT_FLOAT_EQ(o->get<game::MonsterAttackSpike>()->power, 2.5f);
        EXPECT_FLOAT_EQ(o->position().y, -4.5f);
      }
  }
  ASSERT_EQ(xs, (std::vector<float>{2, 1, 0, -1, -2}));
  // The expected frames are 16, 32, 48, 64 and 80, each give or take one.
  for (std::size_t i = 0; i < when.size(); ++i)
    EXPECT_NEAR(when[i], 16 * static_cast<int>(i + 1), 1) << "one every 0.25 s, spike " << i;
  EXPECT_FALSE(genRef) << "the row ends with its fifth spike";
  EXPECT_FALSE(spikes[0]) << "a spike lives one play of its animation";
  EXPECT_TRUE(spikes[4]);
  // The fifth spike rose near frame 80, so it is about 40 frames old here and about 100 after
  // these 60 more.
  frames(60);
  EXPECT_FALSE(spikes[4]);
}

TEST_F(MonsterAttack, ASpikeHurtsAndThrowsTheHeroAndTheCoreTakesOnePerWindow) {
  eng::Object& heroObj = g.spawn("Player", {-10, -4.3f, 0});
  eng::Object& coreObj = g.spawn("Core", {0, -3.75f, 0});
  frames(30);
  auto& hero = *heroObj.get<game::Player>();
  hero.health = hero.healthMax = 10;
  auto& spike = *g.spawn("MonsterAttackSpike", {-10, -4.5f, 0}).get<game::MonsterAttackSpike>();
  spike.power = 2;
  frames(3);
  EXPECT_FLOAT_EQ(hero.health, 8);
  EXPECT_GT(heroObj.get<eng::Body>()->velocity().y, 5) << "thrown up";

  // Both spikes rise together, one on each side of the core at x = 0. One hit costs 2, while
  // taking both would cost 4.
  for (float x : {-0.3f, 0.3f})
    g.spawn("MonsterAttackSpike", {x, -4.5f, 0}).get<game::MonsterAttackSpike>()->power = 2;
  frames(30);
  EXPECT_FLOAT_EQ(coreObj.get<game::Core>()->health, 8) << "one spike per window";
}

}  // namespace

}  // namespace monster_test
