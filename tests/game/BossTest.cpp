// The boss: its think cycle, walking and facing, the weighted pattern choice, the seven
// patterns through its animation, staggers at each lost tenth, death through the hit
// animation and the single loot drop, and what the hero's spells do to it.
#include <array>
#include <cmath>
#include <set>
#include <string>

#include "BossTestKit.h"
#include "engine/core/ObjectRef.h"
#include "engine/render/Sprite.h"
#include "game/boss/MonsterAttackBoss1Blade.h"
#include "game/flow/GameManager.h"
#include "game/monsters/MonsterAttackMelee.h"
#include "game/state/GameState.h"
#include "game/ui/DamageText.h"

namespace boss_test {

namespace {

// Runs the real boss in a scene stepped at 60 frames a second and checks its flags, its animator
// state and the objects it leaves in the scene. The cycle tests place a hero, let the boss think,
// and follow what comes next; the hit tests hand spell objects straight to its contact handler.
// Weights and health are overridden only after the boss has had one frame, because its level is
// set after it is spawned and the weights follow from that level. Tests that loop over cases call
// SetUp again for a fresh scene, which leaves earlier hero and boss pointers stale.
constexpr const char* kBlow = "MonsterAttack_Melee_Boss1(Clone)";
constexpr const char* kBlade = "MonsterAttackBossBlade(Clone)";
constexpr const char* kFire = "MonsterAttackBossFire(Clone)";
constexpr const char* kLightning = "MonsterAttackBossLightning(Clone)";

/// Only `id` can be drawn.
void Only(game::Monster_Boss1& b, int id) {
  // Ids count from 1 and the array from 0, so id 3 sets index 2. The total has to match the sum of
  // the weights: a draw beyond that sum yields pattern 0.
  b.pattern_rate.fill(0);
  b.pattern_rate[static_cast<std::size_t>(id - 1)] = 1;
  b.pattern_total = 1;
}

}  // namespace

class BossCycle : public BossTest {
 protected:
  /// Copies of each attack object made so far, counted once each.
  struct Made {
    // Serials are kept rather than pointers, since a new object may reuse the address of a removed
    // one and would then be taken for it.
    std::set<std::uint64_t> blow, blade, fire, lightning;
  };
  // Sees only what is in the scene at this moment, so it has to run on every frame of interest; an
  // attack object may be gone before the pattern ends.
  void Count(Made& m) {
    for (eng::Object* o : scene().objects()) {
      const std::string& n = o->name();
      if (n == kBlow) m.blow.insert(o->serial());
      if (n == kBlade) m.blade.insert(o->serial());
      if (n == kFire) m.fire.insert(o->serial());
      if (n == kLightning) m.lightning.insert(o->serial());
    }
  }
  /// Frames until the boss has thought and chosen (its first pattern begins).
  int UntilAttacking(game::Monster_Boss1& b) {
    // Eight seconds outlast the longest think, five seconds at level 10. The hero must stand
    // nearer than 10, or the boss walks instead of attacking.
    return g.until([&] { return b.flag_attack; }, 60 * 8);
  }
  /// Runs the current pattern to its end, counting what it makes.
  Made RunPattern(game::Monster_Boss1& b) {
    Made m;
    // The condition counts before it tests the flag, so objects present on the last frame are
    // included. The result is dropped: a caller that needs proof that the pattern ended checks
    // flag_attack itself.
    g.until(
        [&] {
          Count(m);
          return !b.flag_attack;
        },
        60 * 12);
    return m;
  }
};

// --- think, walk, face ------------------------------------------------------------------

TEST_F(BossCycle, WalksAtExactlyTenAndChoosesAPatternOnlyWhenNearer) {
  // With the boss at -5, heroes at 5 and -15 are exactly 10 away and make it walk; 4.99 and -14.99
  // are 9.99 away and lead to a pattern.
  struct Case {
    float heroX;
    bool walks;
  } cases[] = {{5, true}, {4.99f, false}, {-15, true}, {-14.99f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.heroX);
    SetUp();
    Hero(c.heroX);
    game::Monster_Boss1& b = Boss(-5);
    ASSERT_GT(g.until([&] { return b.flag_walk || b.flag_in_pattern; }, 60 * 6), 0);
    EXPECT_EQ(b.flag_walk, c.walks);
    EXPECT_EQ(b.flag_in_pattern, !c.walks);
  }
}

TEST_F(BossCycle, FacesTheHeroAtTheStartOfAThinkAndLeftWhenLevel) {
  // A hero at the same x counts as being on the left: flipped, with direction -1.
  struct Case {
    float heroX;
    bool flipped;
    float dir;
  } cases[] = {{3, false, 1}, {0, true, -1}, {-3, true, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.heroX);
    SetUp();
    Hero(c.heroX, 4);  // above, so that the same x does not push them apart
    game::Monster_Boss1& b = Boss(0);
    // Starts the sprite the wrong way round, so the check passes only if the boss turned it.
    bossObj->get<eng::Sprite>()->flipX = !c.flipped;
    frames(1);
    EXPECT_TRUE(b.flag_think);
    EXPECT_EQ(b.sRend->flipX, c.flipped);
    EXPECT_EQ(b.dir_move, c.dir);
    EXPECT_EQ(b.pos_run, c.heroX);
  }
}

TEST_F(BossCycle, AThinkLastsItsTimeByLevelPlusAtMostOneFrame) {
  // The levels sit on both sides of each band's edge: up to 10 the think takes 5 s, from 11 to 20
  // it takes 3 s, and from 21 it takes 1 s.
  struct Case {
    int level;
    float seconds;
  } cases[] = {{10, 5}, {11, 3}, {20, 3}, {21, 1}, {40, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    SetUp();
    Hero(3);
    game::Monster_Boss1& b = Boss(0, c.level);
    frames(1);  // the think begins
    ASSERT_TRUE(b.flag_think);
    const int n = g.until([&] { return b.flag_think_done; }, 60 * 6);
    const float dt = 1.0f / 60;
    // The frame the think began in counted too.
    EXPECT_GT(static_cast<float>(n + 1) * dt, c.seconds - 1e-4f);
    // For 5 s the two bounds together admit n = 299 or 300; the 1e-4 absorbs float rounding.
    EXPECT_LE(static_cast<float>(n) * dt, c.seconds + 1e-4f);
  }
}

TEST_F(BossCycle, WalksTowardAFarHeroThenThinksAgainOnceNearer) {
  Hero(8);
  // They start 16 apart, so the boss has to cover about 6 units before it may stop.
  game::Monster_Boss1& b = Boss(-8);
  ASSERT_GT(g.until([&] { return b.flag_walk; }, 60 * 6), 0);
  EXPECT_EQ(b.anim->getBool("isWalk"), true);
  ASSERT_GT(g.until([&] { return b.flag_idle; }, 60 * 10), 0);
  const float x = bossObj->position().x;
  EXPECT_LT(8 - x, 10) << "stopped once nearer than 10";
  EXPECT_GT(8 - x, 9.5f) << "and no sooner";
  EXPECT_LE(std::abs(b.body->velocity().x), b.speed_default + 1e-3f);
}

TEST_F(BossCycle, WithNoHeroStandsStill) {
  game::Monster_Boss1& b = Boss(0);
  frames(60 * 8);
  // Eight seconds is longer than the five-second think of level 10, so a think begun without a
  // hero would have had time to lead somewhere.
  EXPECT_TRUE(b.flag_idle);
  EXPECT_FALSE(b.flag_think || b.flag_walk || b.flag_attack);
  EXPECT_NEAR(bossObj->position().x, 0, 1e-3f);
}

// --- the weighted choice ----------------------------------------------------------------

TEST_F(BossCycle, WeightsByLevelBandAndZeroWeightsAreNeverDrawn) {
  struct Case {
    int level;
    std::array<float, 7> rates;
    int last;  ///< the pattern a draw of the whole total lands on
  } cases[] = {{1, {0.4f, 0.2f, 0.2f, 0.2f, 0, 0, 0}, 4},
               {10, {0.4f, 0.2f, 0.2f, 0.2f, 0, 0, 0}, 4},
               {11, {0.35f, 0.15f, 0.15f, 0.15f, 0.1f, 0.1f, 0}, 6},
               {20, {0.35f, 0.15f, 0.15f, 0.15f, 0.1f, 0.1f, 0}, 6},
               {21, {0.3f, 0.1f, 0.1f, 0.1f, 0.15f, 0.15f, 0.1f}, 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    SetUp();
    game::Monster_Boss1& b = Boss(0, c.level);
    frames(1);
    EXPECT_EQ(b.pattern_rate, c.rates);
    // A pattern is taken when the draw is at most the running sum of weights. At level 10 both 0
    // and exactly 0.4 therefore give pattern 1.
    EXPECT_EQ(b.SetPattern(0), 1) << "ties go to the lower id";
    EXPECT_EQ(b.SetPattern(b.pattern_rate[0]), 1);
    // Draws the stored total rather than 1, because the float sum of the weights need not be
    // exactly 1. At level 11 this lands on 6, as pattern 7 weighs nothing.
    EXPECT_EQ(b.SetPattern(b.pattern_total), c.last);
    std::set<int> drawn;
    // Takes 1001 even steps over the whole range. The smallest nonzero weight, 0.1, spans about a
    // hundred of them, so a drawable pattern cannot be missed.
    for (int i = 0; i <= 1000; ++i)
      drawn.insert(b.SetPattern(b.pattern_total * static_cast<float>(i) / 1000));
    for (int id = 1; id <= 7; ++id)
      EXPECT_EQ(drawn.count(id), c.rates[static_cast<std::size_t>(id - 1)] > 0 ? 1u : 0u) << id;
  }
}

TEST_F(BossCycle, ThePatternChoiceWritesItsLogLines) {
  game::Monster_Boss1& b = Boss(0, 10);
  frames(1);
  log.clear();
  // The running sum is 0.4 after the first weight, short of 0.5, and 0.6 after the second, so the
  // result is 2. The logged ids count from 0, the returned one from 1.
  EXPECT_EQ(b.SetPattern(0.5f), 2);
  const std::vector<std::string> want = {"Rate Result: 0.5", "Setting Pattern ID..(0)", "temp: 0.4",
                                         "Setting Pattern ID..(1)", "temp: 0.6"};
  EXPECT_EQ(log.lines(), want);
  log.clear();
  // A draw past the total runs through all the weights and returns 0, which is no pattern's id.
  EXPECT_EQ(b.SetPattern(1.5f), 0);
  EXPECT_EQ(log.lines().back(), "temp: 1");
}

// --- the patterns -------------------------------------------------------------------------

TEST_F(BossCycle, EachPatternMakesItsAttackObjectsOnceEachAndEndsIdle) {
  // Patterns 5, 6 and 7 combine two attacks: blade with lightning, fire with lightning, and blow
  // with blade.
  struct Case {
    int id;
    std::size_t blow, blade, fire, lightning;
  } cases[] = {{1, 1, 0, 0, 0}, {2, 0, 1, 0, 0}, {3, 0, 0, 1, 0}, {4, 0, 0, 0, 1},
               {5, 0, 1, 0, 1}, {6, 0, 0, 1, 1}, {7, 1, 1, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    SetUp();
    Hero(4);
    game::Monster_Boss1& b = Boss(-2);
    frames(1);
    Only(b, c.id);
    // The test scene is built without a camera to take the kicks, so they add up until read;
    // pattern 5 should leave 2.
    g.state().cameraKicks = 0;
    ASSERT_GT(UntilAttacking(b), 0);
    EXPECT_EQ(b.id_attack, c.id);
    Made m = RunPattern(b);
    ASSERT_FALSE(b.flag_attack) << "the pattern ends";
    EXPECT_TRUE(b.flag_idle);
    EXPECT_EQ(m.blow.size(), c.blow);
    EXPECT_EQ(m.blade.size(), c.blade);
    EXPECT_EQ(m.fire.size(), c.fire);
    EXPECT_EQ(m.lightning.size(), c.lightning);
    EXPECT_EQ(static_cast<std::size_t>(g.state().cameraKicks),
              c.blow + c.blade + c.fire + c.lightning)
        << "each blow of the boss kicks the camera once";
  }
}

TEST_F(BossCycle, AChargeAimsWhereTheHeroStoodWhenTheThinkBegan) {
  // These are the two patterns that include a blow.
  for (int id : {1, 7}) {
    SCOPED_TRACE(id);
    SetUp();
    Hero(4);
    game::Monster_Boss1& b = Boss(-4);
    frames(1);
    Only(b, id);
    ASSERT_EQ(b.pos_run, 4);
    // From -4 to 5.9 is 9.9, still under 10, so the boss attacks instead of walking after him.
    heroObj->setPosition({5.9f, kHeroRestY, 0});  // he steps back during the think
    ASSERT_GT(UntilAttacking(b), 0);
    ASSERT_GT(g.until([&] { return b.flag_run; }, 60 * 4), 0);
    ASSERT_GT(g.until([&] { return b.anim->isState("Monster_Boss1_Attack"); }, 60 * 6), 0);
    const float x = bossObj->position().x;
    // The accepted stretch is 3.25 to 4.1. A boss that aimed at the hero's new place would end up
    // well beyond it.
    EXPECT_GT(x, 4 - 0.6f - 0.15f) << "ran up to where he stood";
    EXPECT_LT(x, 4.0f + 0.1f) << "and no further";
    EXPECT_EQ(b.speed_run, 1);
    Made m = RunPattern(b);
    ASSERT_EQ(m.blow.size(), 1u);
  }
}

TEST_F(BossCycle, TheBlowLandsAheadOfTheBossWithItsPowerAndSparesTheCore) {
  Hero(-3);
  game::Monster_Boss1& b = Boss(2);
  frames(1);
  Only(b, 1);
  ASSERT_GT(UntilAttacking(b), 0);
  eng::Object* blow = nullptr;
  // Takes the pointer as soon as a blow is found, so its position is read before it has had time
  // to change or the object to go.
  g.until(
      [&] {
        auto all = Named(kBlow);
        if (!all.empty()) blow = all.front();
        return blow != nullptr;
      },
      1200);
  ASSERT_NE(blow, nullptr);
  EXPECT_NEAR(blow->position().x, bossObj->position().x - 1.6f, 0.05f) << "facing left";
  EXPECT_EQ(blow->get<game::MonsterAttackMelee>()->power, b.power_melee);
  EXPECT_FALSE(blow->get<game::MonsterAttackMelee>()->hurtsCore);
}

TEST_F(BossCycle, AMagicStateLeftToAnotherPatternMakesNothingAndTheAttackGoesOn) {
  Hero(4);
  game::Monster_Boss1& b = Boss(-2);
  frames(1);
  Only(b, 2);
  ASSERT_GT(UntilAttacking(b), 0);
  ASSERT_GT(g.until([&] { return b.anim->isState("Monster_Boss1_Magic_Blade"); }, 1200), 0);
  b.id_attack = 1;  // the charge has taken over while the blade state still plays
  Made m;
  // Keeps counting until the state has played past 0.7 of its length, so an object made and
  // removed in between would still show.
  g.until(
      [&] {
        Count(m);
        return b.anim->normalizedTime() > 0.7f;
      },
      120);
  EXPECT_TRUE(m.blade.empty() && m.lightning.empty() && m.fire.empty());
  EXPECT_FALSE(b.flag_attack_did) << "the blow that follows is not blocked";
}

TEST_F(BossCycle, LightningFallsOntoTheHeroAndABladeFliesTheBossesWay) {
  Hero(-4);
  game::Monster_Boss1& b = Boss(2);
  frames(1);
  Only(b, 5);
  ASSERT_GT(UntilAttacking(b), 0);
  eng::Object* bolt = nullptr;
  // The condition also stores the bolt. The empty check comes first and short-circuits, so element
  // 0 is not read from an empty list.
  g.until([&] { return !(Named(kLightning).empty() || !(bolt = Named(kLightning)[0])); }, 1200);
  ASSERT_NE(bolt, nullptr);
  EXPECT_NEAR(bolt->position().x, heroObj->position().x, 0.05f);
  // The bolt starts 5 above the hero; the wider tolerance leaves room for a frame or so of
  // falling.
  EXPECT_NEAR(bolt->position().y, heroObj->position().y + 5, 0.2f);
  EXPECT_NEAR(bolt->get<eng::Body>()->velocity().y, -b.speed_lightning, 1e-3f);
  eng::Object* blade = nullptr;
  g.until([&] { return !(Named(kBlade).empty() || !(blade = Named(kBlade)[0])); }, 1200);
  ASSERT_NE(blade, nullptr);
  EXPECT_TRUE(blade->get<eng::Sprite>()->flipX) << "drawn facing left like the boss";
  EXPECT_NEAR(blade->get<eng::Body>()->velocity().x, -b.speed_blade, 1e-3f);
  EXPECT_EQ(blade->get<game::MonsterAttackBoss1Blade>()->power, b.power_blade);
}

// --- damage, stagger, death ------------------------------------------------------------

class BossHits : public BossTest {
 protected:
  // Full health of 100 makes a tenth equal 10 points, so damage reads as a percentage. It is set
  // after the first frame so that nothing done in that frame replaces it. With no hero the boss
  // stays idle until a test adds one.
  void SetUp() override {
    BossTest::SetUp();
    b = &Boss(0);
    frames(1);
    b->health = b->healthMax = 100;
  }
  // The contact is a direct call, so health changes at once; the animator reacts only when frames
  // are run.
  void Bolt(float d) { b->onTriggerBegin(SpellCopy("fire1(Clone)", "Fire1", d)); }
  /// Frames in which the boss entered its hit state.
  int Staggers(int n) {
    // Counts changes from outside the state to inside it, so a stagger lasting many frames is one.
    // A stagger already playing at the call is not counted.
    int entered = 0;
    bool was = b->anim->isState("Monster_Boss1_Hit");
    for (int i = 0; i < n; ++i) {
      frames(1);
      const bool is = b->anim->isState("Monster_Boss1_Hit");
      entered += is && !was;
      was = is;
    }
    return entered;
  }
  game::Monster_Boss1* b = nullptr;
};

TEST_F(BossHits, StaggersOnlyWhenHealthFallsBelowTheNextTenth) {
  // The border starts at 9, meaning 90 health. Damage of 10 leaves exactly 90, which is not below
  // it. Damage of 10.5 leaves 89.5 and moves the border to 8. Damage of 45 leaves 55, passing 90,
  // 80, 70 and 60 in one stagger, and the border becomes 5.
  struct Case {
    float damage;
    int staggers;
    int border;
  } cases[] = {{10, 0, 9}, {10.5f, 1, 8}, {45, 1, 5}, {99, 1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.damage);
    SetUp();
    Bolt(c.damage);
    EXPECT_EQ(Staggers(60), c.staggers);
    EXPECT_EQ(b->hit_border, c.border);
    EXPECT_FALSE(b->flag_hit);
    EXPECT_FALSE(b->flag_death);
  }
}

TEST_F(BossHits, AStaggerCancelsThePatternAndTheBossStartsOverFromIdle) {
  Hero(3);
  Only(*b, 3);
  ASSERT_GT(g.until([&] { return b->anim->isState("Monster_Boss1_Magic_Fire"); }, 60 * 7), 0);
  // Health drops to 80, below the 90 border, so the boss staggers while the fire state is still
  // playing.
  Bolt(20);
  std::set<std::uint64_t> fire;
  // Looks on every frame for a second and a half, which catches even a short-lived fire ball. The
  // new think of level 10 lasts 5 s, so it is still running at the end.
  for (int i = 0; i < 90; ++i) {
    frames(1);
    for (eng::Object* o : Named(kFire)) fire.insert(o->serial());
  }
  EXPECT_TRUE(fire.empty()) << "no fire ball of the cancelled pattern";
  EXPECT_TRUE(b->flag_think) << "a new think";
  EXPECT_TRUE(b->anim->isState("Monster_Boss1_Idle"));
}

TEST_F(BossHits, TheKillingHitPlaysTheHitAnimationThenDeathThenDropsOneLoot) {
  game::GameState::of(scene()).monster_lives = 1;
  b->health = 50;
  b->hit_border = 5;  // the kill crosses no tenth that is left
  Bolt(60);
  frames(2);
  ASSERT_TRUE(b->anim->isState("Monster_Boss1_Hit"));
  EXPECT_TRUE(b->flag_death);
  EXPECT_FALSE(b->anim->getBool("isDeath")) << "not before the hit has played";
  ASSERT_GT(g.until([&] { return !b->anim->isState("Monster_Boss1_Hit"); }, 1200), 0);
  EXPECT_TRUE(b->anim->isState("Monster_Boss1_Death"));
  const eng::ObjectRef boss = bossObj;  // the pointer dangles once the boss is gone
  ASSERT_GT(g.until([&] { return !boss || boss->removing(); }, 1200), 0);
  // Two more seconds give a second drop time to appear, so the count proves there was just one.
  frames(120);
  int loot = 0;
  // Any of the four pickups may fall, so the test sums them all.
  for (const char* n :
       {"Item_Gold(Clone)", "Item_Fire(Clone)", "Item_Ice(Clone)", "Item_Wind(Clone)"})
    loot += static_cast<int>(Named(n).size());
  EXPECT_EQ(loot, 1);
  EXPECT_EQ(game::GameState::of(scene()).monster_lives, 0);
}

TEST_F(BossHits, AKillingHitDuringAStaggerStillEndsInDeath) {
  Bolt(15);  // stagger
  frames(3);
  ASSERT_TRUE(b->anim->isState("Monster_Boss1_Hit"));
  // The first hit left 85, so this one takes health to -15 while the hit state is already playing.
  Bolt(100);
  ASSERT_GT(g.until([&] { return b->anim->isState("Monster_Boss1_Death"); }, 120), 0);
  EXPECT_TRUE(b->flag_death);
}

TEST_F(BossHits, TheBeamTakesThreeTenthsOfFullHealthSoFourContactsKill) {
  b->health = b->healthMax = 190;
  for (int i = 1; i <= 4; ++i) {
    // The spell's own power is 0, so the loss must come from full health: 0.3 of 190 is 57. Three
    // contacts leave 19 and the fourth gives -38.
    b->onTriggerBegin(SpellCopy("laser(Clone)", "", 0));
    EXPECT_NEAR(b->health, 190 - 57.0f * static_cast<float>(i), 1e-3f);
    frames(1);
  }
  EXPECT_LE(b->health, 0);
  // A beam contact shows a damage text whose dmg is 0. One is expected for each of the four
  // contacts, all still alive this soon after.
  int criticals = 0;
  for (eng::Object* o : scene().objects())
    if (auto* t = o->get<game::DamageText>()) criticals += t->dmg == 0;
  EXPECT_EQ(criticals, 4);
  ASSERT_GT(g.until([&] { return b->flag_death; }, 60), 0);
}

TEST_F(BossHits, TheBeamIsKnownByItsClassNotItsName) {
  // A real beam under another name still takes 30 of the 100 health. The plain object made below
  // has the right name and tag but no spell component, and health stays at 70.
  eng::Object& beam = g.spawn("laser", {0, 40, 0});
  beam.setName("renamed");
  b->onTriggerBegin(beam);
  EXPECT_FLOAT_EQ(b->health, 70);
  eng::Object& named = scene().create("laser(Clone)");  // the beam's name, but no beam
  named.setTag("Effect");
  b->onTriggerBegin(named);
  EXPECT_FLOAT_EQ(b->health, 70);
}

TEST_F(BossHits, WindOnlyHurtsAndIceSlowsAndTintsUntilItWearsOff) {
  b->onTriggerBegin(SpellCopy("tornado(Clone)", "Tornado", 3));
  b->onTriggerBegin(SpellCopy("tornado(Clone)", "Tornado", 3));
  EXPECT_FLOAT_EQ(b->health, 94) << "every tornado contact counts";
  b->onTriggerBegin(SpellCopy("ice1(Clone)", "ice1", 1));
  EXPECT_TRUE(b->flag_ice);
  EXPECT_FLOAT_EQ(b->speed_ice, 0.7f);
  frames(1);
  EXPECT_FLOAT_EQ(b->mat->materialFloat("_B_Multi"), 2);
  EXPECT_FLOAT_EQ(b->mat->materialFloat("_R_Multi"), 0.5f);
  // Together with the frame before, this is just over two seconds, by which time the slowing and
  // the tint must both be gone.
  frames(60 * 2 + 2);
  EXPECT_FALSE(b->flag_ice);
  EXPECT_FLOAT_EQ(b->speed_ice, 1);
  EXPECT_FLOAT_EQ(b->mat->materialFloat("_B_Multi"), 1);
}

TEST_F(BossHits, DropItemDropsOnePickupCountsTheBossOffAndRemovesIt) {
  // Each run is a fresh boss, and the repeats give different pickups a chance to come up.
  for (int run = 0; run < 20; ++run) {
    SCOPED_TRACE(run);
    SetUp();
    game::GameState::of(scene()).monster_lives = 1;
    // Called directly, without a killing hit, so the drop, the count and the removal are checked
    // apart from the death animation.
    b->DropItem();
    frames(1);
    int loot = 0;
    for (const char* n :
         {"Item_Gold(Clone)", "Item_Fire(Clone)", "Item_Ice(Clone)", "Item_Wind(Clone)"})
      loot += static_cast<int>(Named(n).size());
    EXPECT_EQ(loot, 1);
    EXPECT_EQ(game::GameState::of(scene()).monster_lives, 0);
    EXPECT_EQ(scene().find("Boss1(Clone)"), nullptr);
  }
}

}  // namespace boss_test
