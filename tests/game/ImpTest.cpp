// The two imp kinds: what a hit does to each, the imp going straight for the hero and
// striking within reach, the fire imp keeping its distance and shooting on its cooldown,
// thinking after hits and landings, and death through the coin drop to the count-off.
#include <cctype>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "ImpTestKit.h"
#include "engine/assets/DataError.h"
#include "engine/core/Services.h"
#include "engine/physics/LayerMatrix.h"
#include "engine/render/WorldText.h"
#include "game/flow/GameManager.h"
#include "game/monsters/MonsterAttackImpFire.h"
#include "game/monsters/MonsterAttackMelee.h"
#include "game/spells/Firewall.h"
#include "game/spells/HeroSpell.h"
#include "game/state/GameState.h"

namespace imp_test {

namespace {

/// Stands for one of the hero's spell behaviours: its class name, its effect and its `power`, the
/// damage the monsters take from it.
class StandInSpell : public game::HeroSpell {
 public:
  StandInSpell(const char* cls, game::SpellEffect e, float p) : HeroSpell(e, p), cls_(cls) {}
  const char* className() const override { return cls_; }
  std::unique_ptr<eng::Component> clone() const override {
    return std::make_unique<StandInSpell>(*this);
  }
  void fields(eng::FieldVisitor& v) override { v.field("power", power); }

 private:
  const char* cls_;
};

/// "Imp_fire1" from "Imp" and "fire1(Clone)": a readable test name.
std::string CaseName(const char* kind, const std::string& what) {
  std::string n = std::string(kind) + "_" + what.substr(0, what.find('('));
  for (char& ch : n)
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return n;
}

const char* BoltName(int element) {
  return element == 0 ? "fire1" : element == 1 ? "ice1" : "wind1";
}

}  // namespace

class ImpKinds : public ImpTest {
 protected:
  /// A spell object named as a copy of the spell's template, tagged "Effect", with that spell's
  /// effect, moving at vx,
  /// far from everything: handed straight to a monster's contact handler.
  eng::Object& SpellCopy(const char* name, const char* cls, float power, float vx = 0) {
    eng::Object& o = scene().create(name);
    o.setTag("Effect");
    o.setPosition({0, 40, 0});
    o.add<eng::Body>().gravityScale = 0;
    o.addComponent(std::make_unique<StandInSpell>(cls, g.spellEffect(name), power));
    o.get<eng::Body>()->setVelocity({vx, 0});
    return o;
  }
  eng::Object& Fire1(float power = 2) { return SpellCopy("fire1(Clone)", "Fire1", power); }
};

// --- what a hit does ---------------------------------------------------------------------

struct HitCase {
  const char* kind;  ///< template
  const char* spell;
  const char* cls;
  float vx;
  float time_ice_max, speed_ice;  ///< 0, 1: no slow
  float speed_wind, dir_wind;     ///< 1, 0: no throw
};

class ImpHit : public ImpKinds, public ::testing::WithParamInterface<HitCase> {};

// Every damaging contact stops whatever the imp was doing, thinking included, and puts it
// into its hit state; the fire imp's cooldown flag is left as it was.
TEST_P(ImpHit, LowersHealthAndStateFlagsAndSlowsOrThrowsByTheKindsTable) {
  const HitCase& c = GetParam();
  const bool fire = std::string(c.kind) == "Imp_Fire";
  eng::Object& o = g.spawn(c.kind, {0, kImpRestY, 0});
  frames(1);
  auto* imp = o.get<game::Monster_Imp>();
  auto* fimp = o.get<game::Monster_Imp_Fire>();
  auto set = [&](auto& m) {
    m.health = 9;
    m.flag_idle = m.flag_attack = m.flag_attack_did = m.flag_walk = m.flag_think = true;
  };
  auto check = [&](auto& m) {
    EXPECT_FLOAT_EQ(m.health, 9 - 1.5f);
    EXPECT_TRUE(m.flag_hit);
    EXPECT_FALSE(m.flag_idle || m.flag_attack || m.flag_attack_did || m.flag_walk || m.flag_think);
    EXPECT_EQ(m.flag_ice, c.time_ice_max > 0);
    EXPECT_FLOAT_EQ(m.time_ice_max, c.time_ice_max);
    EXPECT_FLOAT_EQ(m.speed_ice, c.speed_ice);
    EXPECT_EQ(m.flag_wind, c.dir_wind != 0);
    EXPECT_FLOAT_EQ(m.speed_wind, c.speed_wind);
    EXPECT_FLOAT_EQ(m.dir_wind, c.dir_wind);
  };
  if (fire) {
    set(*fimp);
    fimp->flag_attack_possible = true;
    fimp->onTriggerBegin(SpellCopy(c.spell, c.cls, 1.5f, c.vx));
    check(*fimp);
    EXPECT_TRUE(fimp->flag_attack_possible) << "a hit leaves the cooldown alone";
  } else {
    set(*imp);
    imp->onTriggerBegin(SpellCopy(c.spell, c.cls, 1.5f, c.vx));
    check(*imp);
  }
  ASSERT_EQ(Named("txt_damage(Clone)").size(), 1u);
  EXPECT_NEAR(Named("txt_damage(Clone)")[0]->position().y, kImpRestY + 0.6f, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(
    Spells, ImpHit,
    ::testing::Values(HitCase{"Imp", "fire1(Clone)", "Fire1", 0, 0, 1, 1, 0},
                      HitCase{"Imp", "ice1(Clone)", "ice1", 0, 3, 0.5f, 1, 0},
                      HitCase{"Imp", "ice2(Clone)", "Ice2", 0, 5, 0.3f, 1, 0},
                      HitCase{"Imp", "blizzard(Clone)", "Blizzard", 0, 10, 0.05f, 1, 0},
                      HitCase{"Imp", "wind1(Clone)", "Wind1", 8, 0, 1, 1.1f, 1},
                      HitCase{"Imp", "wind2(Clone)", "Wind2", -8, 0, 1, 1.5f, -1},
                      HitCase{"Imp", "tornado(Clone)", "Tornado", 5, 0, 1, 2, 1},
                      HitCase{"Imp_Fire", "fire2(Clone)", "fire2", 0, 0, 1, 1, 0},
                      HitCase{"Imp_Fire", "ice1(Clone)", "ice1", 0, 3, 0.5f, 1, 0},
                      HitCase{"Imp_Fire", "ice2(Clone)", "Ice2", 0, 5, 0.3f, 1, 0},
                      HitCase{"Imp_Fire", "blizzard(Clone)", "Blizzard", 0, 10, 0.05f, 1, 0},
                      HitCase{"Imp_Fire", "wind1(Clone)", "Wind1", 8, 0, 1, 1.5f, 1},
                      HitCase{"Imp_Fire", "wind2(Clone)", "Wind2", 0, 0, 1, 3, -1},
                      HitCase{"Imp_Fire", "tornado(Clone)", "Tornado", -5, 0, 1, 4.5f, -1}),
    [](const auto& i) { return CaseName(i.param.kind, i.param.spell); });

// A fire wall hurts on every step it lasts, but only at the end of each of its ticks, and
// the lock after a hit makes that one hit per tick however many pieces overlap the imp.
TEST_F(ImpKinds, AFireWallBurnsItOncePerTickAndKeepsItReeling) {
  Hero(-9);
  game::Monster_Imp& imp = Imp(0);
  imp.health = 100;
  frames(2);
  for (float dx : {-0.4f, 0.4f}) {
    eng::Object& w = g.spawn("firewall_center", {dx, -4.6f, 0});
    w.get<game::Firewall>()->power = 1;
  }
  frames(60);
  EXPECT_NEAR(imp.health, 100 - 5, 1) << "five ticks of 0.2 s";
  EXPECT_TRUE(imp.flag_hit);
  EXPECT_FALSE(imp.flag_think || imp.flag_walk);
}

// --- the hero's bolts -----------------------------------------------------------------------

struct BoltCase {
  const char* kind;
  int element;   ///< the hero's basicAttack
  float damage;  ///< the first-level bolt's power times the hero's
};
class HeroBolt : public ImpKinds, public ::testing::WithParamInterface<BoltCase> {};

// Imps hover low, yet every first-level bolt the hero looses standing on the ground meets
// them at his shooting height.
TEST_P(HeroBolt, AnyBoltTheHeroLoosesFromTheGroundMeetsAnImp) {
  game::Player& hero = Hero(-4);
  hero.basicAttack = GetParam().element;
  eng::Object& o = g.spawn(GetParam().kind, {0, kImpRestY, 0});
  float* health = std::string(GetParam().kind) == "Imp" ? &o.get<game::Monster_Imp>()->health
                                                        : &o.get<game::Monster_Imp_Fire>()->health;
  *health = 20;
  frames(20);  // the hero lands
  hero.key_bAttack = true;
  frames(1);
  hero.key_bAttack = false;
  ASSERT_GT(g.until([&] { return *health < 20; }, 180), 0) << "the bolt flew past";
  EXPECT_FLOAT_EQ(*health, 20 - GetParam().damage);
}

INSTANTIATE_TEST_SUITE_P(Bolts, HeroBolt,
                         ::testing::Values(BoltCase{"Imp", 0, 2}, BoltCase{"Imp", 1, 1},
                                           BoltCase{"Imp", 2, 0.5f}, BoltCase{"Imp_Fire", 0, 2},
                                           BoltCase{"Imp_Fire", 1, 1},
                                           BoltCase{"Imp_Fire", 2, 0.5f}),
                         [](const auto& i) {
                           return CaseName(i.param.kind, BoltName(i.param.element));
                         });

struct SlowCase {
  const char* kind;
  float r, g, b;  ///< the slowed tint
  float speed;    ///< top walking speed
};
class ImpSlow : public ImpKinds, public ::testing::WithParamInterface<SlowCase> {};

// An ice bolt tints it and halves its top speed for three seconds; then it thaws.
TEST_P(ImpSlow, IceTintsItAndSlowsItsWalkUntilItThaws) {
  const SlowCase& c = GetParam();
  Hero(-12);
  eng::Object& o = g.spawn(c.kind, {0, kImpRestY, 0});
  eng::Behaviour& imp = *o.get<eng::Behaviour>();
  auto* sprite = o.get<eng::Sprite>();
  frames(2);
  imp.onTriggerBegin(SpellCopy("ice1(Clone)", "ice1", 0.1f));
  frames(1);
  EXPECT_FLOAT_EQ(sprite->materialFloat("_R_Multi"), c.r);
  EXPECT_FLOAT_EQ(sprite->materialFloat("_G_Multi"), c.g);
  EXPECT_FLOAT_EQ(sprite->materialFloat("_B_Multi"), c.b);
  frames(120);  // the hit, a second's thought, then on its way
  const float x = o.position().x;
  frames(30);
  EXPECT_NEAR(o.position().x - x, -0.5f * c.speed * 0.5f, 0.1f) << "half its speed";
  frames(60);
  EXPECT_FLOAT_EQ(sprite->materialFloat("_R_Multi"), 1);
  EXPECT_FLOAT_EQ(sprite->materialFloat("_B_Multi"), 1);
  const float x2 = o.position().x;
  frames(30);
  EXPECT_NEAR(o.position().x - x2, -0.5f * c.speed, 0.1f) << "full speed again";
}

INSTANTIATE_TEST_SUITE_P(Kinds, ImpSlow,
                         ::testing::Values(SlowCase{"Imp", 0.5f, 0.5f, 2, 3.5f},
                                           SlowCase{"Imp_Fire", 0.1f, 0.1f, 2, 2}));

// --- the imp -------------------------------------------------------------------------------

struct SideCase {
  float heroX;
  float dir;
};
class ImpChase : public ImpKinds, public ::testing::WithParamInterface<SideCase> {};

// It always knows where the hero is: no search, it simply walks his way.
TEST_P(ImpChase, WalksStraightTowardTheHeroFacingHim) {
  Hero(GetParam().heroX);
  game::Monster_Imp& imp = Imp(0, /*left*/ GetParam().dir > 0);
  frames(30);
  EXPECT_TRUE(imp.flag_walk);
  EXPECT_EQ(imp.dir_move, GetParam().dir);
  EXPECT_EQ(imp.sRend->flipX, GetParam().dir < 0);
  EXPECT_GT(imp.object().position().x * GetParam().dir, 1.2f) << "3.5 units a second";
  EXPECT_EQ(imp.anim->stateName(), "Monster_Imp_Walk");
  EXPECT_FALSE(Named("dust(Clone)").empty()) << "its wings raise dust as it goes";
}

INSTANTIATE_TEST_SUITE_P(Sides, ImpChase, ::testing::Values(SideCase{7, 1}, SideCase{-7, -1}));

TEST_F(ImpKinds, WithinReachItStrikesAndTheHeroTakesItsPower) {
  game::Player& hero = Hero(4);
  game::Monster_Imp& imp = Imp(0);
  imp.power = 2;
  ASSERT_GT(g.until([&] { return !Named("MonsterAttack_Melee(Clone)").empty(); }, 240), 0);
  eng::Object& blow = *Named("MonsterAttack_Melee(Clone)")[0];
  EXPECT_NEAR(blow.position().x, imp.object().position().x + 1, 1e-4);
  EXPECT_NEAR(blow.position().y, imp.object().position().y, 1e-4);
  EXPECT_FLOAT_EQ(blow.get<game::MonsterAttackMelee>()->power, 2);
  EXPECT_GE(imp.anim->normalizedTime(), 0.5f) << "halfway through the swing";
  EXPECT_TRUE(imp.flag_attack_did);
  ASSERT_GT(g.until([&] { return hero.health < 10; }, 30), 0);
  EXPECT_FLOAT_EQ(hero.health, 8);
  ASSERT_GT(g.until([&] { return imp.flag_idle; }, 60), 0) << "the swing ends";
  EXPECT_FALSE(imp.flag_attack_did);
}

// The front ray looks level: a hero right above it, on a ledge, is out of it.
TEST_F(ImpKinds, AHeroRightAboveButOutOfItsFrontRayLeavesItStanding) {
  eng::Object& ledge = scene().create("Ledge");
  ledge.setTag("Platform");
  ledge.setLayer(eng::LayerMatrix::layer("Platform"));
  ledge.setPosition({0.3f, -2.75f, 0});
  ledge.add<eng::Collider>().size = {2, 0.5f};
  Hero(0.3f, -2.5f + 0.47f);
  game::Monster_Imp& imp = Imp(0);
  frames(180);
  EXPECT_TRUE(imp.flag_idle);
  EXPECT_FALSE(imp.flag_walk || imp.flag_attack);
  EXPECT_NEAR(imp.object().position().x, 0, 0.01f);
  EXPECT_TRUE(Named("MonsterAttack_Melee(Clone)").empty());
}

TEST_F(ImpKinds, AfterAHitItThinksForASecondThenWalksOn) {
  Hero(9);
  game::Monster_Imp& imp = Imp(0);
  frames(20);
  ASSERT_TRUE(imp.flag_walk);
  imp.onTriggerBegin(Fire1());
  frames(1);
  EXPECT_EQ(imp.anim->stateName(), "Monster_Imp_Hit");
  ASSERT_GT(g.until([&] { return !imp.flag_hit; }, 60), 0);
  EXPECT_TRUE(imp.flag_idle && imp.flag_think);
  const float x = imp.object().position().x;
  const int thought = g.until([&] { return imp.flag_walk; }, 120);
  EXPECT_NEAR(thought, 61, 1) << "one second, counted from the frame after the hit ended";
  EXPECT_NEAR(imp.object().position().x, x, 0.02f) << "it holds still while thinking";
  frames(20);
  EXPECT_GT(imp.object().position().x, x + 0.5f);
}

TEST_F(ImpKinds, AThrownImpFliesWithTheWindAndThinksWhenItLands) {
  Hero(12);
  game::Monster_Imp& imp = Imp(0);
  frames(2);
  imp.onTriggerBegin(SpellCopy("wind2(Clone)", "Wind2", 0.5f, 8));
  float top = kImpRestY;
  const int flight = g.until(
      [&] {
        top = std::max(top, imp.object().position().y);
        return !imp.flag_wind;
      },
      300);
  ASSERT_GT(flight, 0) << "it comes down and lands";
  EXPECT_GT(top, kImpRestY + 1) << "an imp is light: the wind lifts it well up";
  EXPECT_GT(imp.object().position().x, 2) << "and carries it along";
  EXPECT_FALSE(imp.flag_wind_up || imp.flag_wind_down || imp.flag_wind_did);
  ASSERT_GT(g.until([&] { return imp.flag_think; }, 60), 0);
  EXPECT_TRUE(imp.flag_idle);
  EXPECT_FLOAT_EQ(imp.speed_wind, 1);
}

// --- at a platform's end ----------------------------------------------------------------

struct LedgeEndCase {
  const char* name;
  const char* kind;  ///< template
  float side;        ///< -1: at the platform's left end, +1: at its right end
  float out, up;     ///< the imp's middle: this far out past the end, this high over the top
  bool walking;      ///< already walking toward the hero (else standing)
  float heroIn;      ///< the hero, on the ground: this far in from that end
};
class ImpAtAPlatformsEnd : public ImpKinds, public ::testing::WithParamInterface<LedgeEndCase> {};

// An imp at the end of a floating platform, its middle out past the end and its flank on the
// corner (0.305 out and 0.04 over the top is where one hung in a game that never ended), comes
// off it and goes for the hero below: down on the ground and on its way within two seconds.
TEST_P(ImpAtAPlatformsEnd, ComesDownOffTheCornerAndGoesForTheHero) {
  const LedgeEndCase& c = GetParam();
  constexpr float kHalf = 2, kTop = -3;
  FloatingPlatform(-kHalf, kHalf, kTop);
  const float end = c.side * kHalf, heroX = c.side * (kHalf - c.heroIn);
  Hero(heroX);
  eng::Object& o = g.spawn(c.kind, {end + c.side * c.out, kTop + c.up, 0});
  auto* imp = o.get<game::Monster_Imp>();
  auto* fimp = o.get<game::Monster_Imp_Fire>();
  auto start = [&](auto& m) {
    m.speed_default = std::string(c.kind) == "Imp" ? 3.5f : 2.0f;
    o.get<eng::Sprite>()->flipX = heroX < o.position().x;
    if (!c.walking) return;
    m.flag_idle = false;
    m.flag_walk = true;
    m.dir_move = heroX > o.position().x ? 1.0f : -1.0f;
  };
  if (imp)
    start(*imp);
  else
    start(*fimp);
  const float gap = std::fabs(heroX - o.position().x);
  const int frames = g.until(
      [&] {
        return std::fabs(o.position().y - kImpRestY) < 0.05f &&
               std::fabs(heroX - o.position().x) < gap - 0.5f;
      },
      120);
  EXPECT_GT(frames, 0) << "still at " << o.position().x << ", " << o.position().y;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ImpAtAPlatformsEnd,
    ::testing::Values(
        LedgeEndCase{"ImpHangingWalkingIntoIt", "Imp", -1, 0.305f, 0.04f, true, 2.5f},
        LedgeEndCase{"ImpHangingStill", "Imp", -1, 0.305f, 0.04f, false, 2.5f},
        LedgeEndCase{"ImpHangingAtTheRightEnd", "Imp", 1, 0.305f, 0.04f, false, 2.5f},
        LedgeEndCase{"ImpStandingJustPastTheEnd", "Imp", -1, 0.01f, 0.33f, false, 2.5f},
        LedgeEndCase{"FireImpHangingWalkingIntoIt", "Imp_Fire", -1, 0.305f, 0.04f, true, 6.5f},
        LedgeEndCase{"FireImpStandingJustPastTheEnd", "Imp_Fire", 1, 0.01f, 0.33f, false, 6.5f}),
    [](const auto& i) { return std::string(i.param.name); });

// --- the fire imp --------------------------------------------------------------------------

TEST_F(ImpKinds, TheFireImpShootsAsSoonAsTheHeroIsWithinSixAhead) {
  Hero(5.8f);
  game::Monster_Imp_Fire& imp = FireImp(0);
  imp.power = 1.5f;
  imp.speed_fire = 4;
  ASSERT_GT(g.until([&] { return imp.flag_attack; }, 5), 0) << "no cooldown before the first shot";
  EXPECT_FALSE(imp.flag_attack_possible);
  EXPECT_LT(imp.time_attack, 0.05f);
  ASSERT_GT(g.until([&] { return !Named("MonsterAttackImpFire(Clone)").empty(); }, 60), 0);
  EXPECT_NEAR(imp.anim->normalizedTime(), 0.5f, 0.02f) << "halfway through its attack";
  EXPECT_GE(imp.anim->timeInState(), 0.5f) << "after a charge the hero can see coming";
  eng::Object& ball = *Named("MonsterAttackImpFire(Clone)")[0];
  EXPECT_NEAR(ball.position().x, imp.object().position().x + 1, 1e-4);
  EXPECT_FLOAT_EQ(ball.get<game::MonsterAttackImpFire>()->power, 1.5f);
  EXPECT_FLOAT_EQ(ball.get<eng::Body>()->velocity().x, 4);
  EXPECT_FALSE(ball.get<eng::Sprite>()->flipX);
}

struct DistanceCase {
  float heroX;
};
class FireImpDistance : public ImpKinds, public ::testing::WithParamInterface<DistanceCase> {};

// Out of its range on cooldown, it walks up to five units from the hero, stops and waits
// facing him; then, with the cooldown over, it shoots.
TEST_P(FireImpDistance, WalksToWithinFiveOfTheHeroThenWaitsFacingHim) {
  const float hx = GetParam().heroX;
  Hero(hx);
  game::Monster_Imp_Fire& imp = FireImp(0, /*left*/ hx > 0);
  imp.time_attack = 0;  // a shot has just gone
  ASSERT_GT(g.until([&] { return imp.flag_walk; }, 10), 0);
  EXPECT_EQ(imp.sRend->flipX, hx < 0) << "it turns to the hero";
  ASSERT_GT(g.until([&] { return !imp.flag_walk; }, 120), 0);
  const float gap = std::fabs(hx - imp.object().position().x);
  EXPECT_LE(gap, 5);
  EXPECT_GT(gap, 4.8f);
  EXPECT_TRUE(imp.flag_idle);
  EXPECT_TRUE(Named("MonsterAttackImpFire(Clone)").empty());
  EXPECT_TRUE(Named("dust(Clone)").empty()) << "the fire imp raises none";
  ASSERT_GT(g.until([&] { return imp.flag_attack; }, 200), 0);
  EXPECT_GE(imp.time_attack, 0);
  EXPECT_LT(imp.time_attack, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Sides, FireImpDistance,
                         ::testing::Values(DistanceCase{5.5f}, DistanceCase{-5.5f}));

// The cooldown runs from the start of each shot, in every state; a hit neither resets nor
// pauses it.
TEST_F(ImpKinds, TheFireImpsShotsComeTheCooldownApartEvenThroughHits) {
  Hero(4);
  game::Monster_Imp_Fire& imp = FireImp(0);
  std::vector<int> starts;
  bool was = false;
  for (int f = 0; f < 60 * 8; ++f) {
    frames(1);
    if (imp.flag_attack && !was) starts.push_back(f);
    was = imp.flag_attack;
    if (f == 90) {  // halfway through the cooldown
      const float before = imp.time_attack;
      imp.onTriggerBegin(Fire1(0.5f));
      frames(1);
      ++f;
      EXPECT_TRUE(imp.flag_hit);
      EXPECT_GT(imp.time_attack, before);
      EXPECT_FALSE(imp.flag_attack_possible);
      was = false;
    }
  }
  ASSERT_GE(starts.size(), 3u);
  for (std::size_t i = 1; i < starts.size(); ++i)
    EXPECT_NEAR(starts[i] - starts[i - 1], 181, 2) << "shot " << i;
}

TEST_F(ImpKinds, AFireballKeepsTheWayTheImpFacedWhenItWasThrown) {
  Hero(5);
  game::Monster_Imp_Fire& imp = FireImp(0);
  ASSERT_GT(g.until([&] { return imp.flag_attack; }, 5), 0);
  heroObj->setPosition({-3, kHeroRestY, 0});  // behind it, mid-charge
  ASSERT_GT(g.until([&] { return !Named("MonsterAttackImpFire(Clone)").empty(); }, 60), 0);
  eng::Object& ball = *Named("MonsterAttackImpFire(Clone)")[0];
  EXPECT_GT(ball.get<eng::Body>()->velocity().x, 0);
  EXPECT_FALSE(ball.get<eng::Sprite>()->flipX);
  ASSERT_GT(g.until([&] { return imp.flag_idle; }, 60), 0);
  frames(2);
  EXPECT_TRUE(imp.sRend->flipX) << "once the shot is over it turns to him";
}

// --- death ---------------------------------------------------------------------------------

class ImpDeath : public ImpKinds, public ::testing::WithParamInterface<const char*> {};

// Killed, it stops, stays where it is, plays its death, drops its coins one by one and only
// then counts itself off the round, once, and goes.
TEST_P(ImpDeath, DiesDropsItsCoinsAndThenCountsItselfOffOnce) {
  Hero(-9);
  eng::Object& o = g.spawn(GetParam(), {0, kImpRestY, 0});
  frames(10);
  scene().services().random.seed(7);
  game::GameState::of(scene()).monster_lives = 1;
  o.get<eng::Behaviour>()->onTriggerBegin(SpellCopy("laser(Clone)", "", 0));
  frames(1);
  EXPECT_EQ(Named("txt_damage(Clone)")[0]->get<eng::WorldText>()->text, "Critical!");
  EXPECT_FALSE(o.get<eng::Collider>()->enabled());
  EXPECT_TRUE(o.get<eng::Body>()->isStatic());
  const std::string after = std::string("Monster_") + GetParam() + "_After_Death";
  ASSERT_GT(g.until([&] { return o.get<eng::Animator>()->isState(after); }, 120), 0);
  ASSERT_GT(g.until([&] { return !Named("Item_Coin(Clone)").empty(); }, 10), 0);
  EXPECT_EQ(game::GameState::of(scene()).monster_lives, 1)
      << "still counted while its coins come out";
  const eng::ObjectRef self(&o);
  ASSERT_GT(g.until([&] { return !self; }, 120), 0) << "removed";
  EXPECT_EQ(game::GameState::of(scene()).monster_lives, 0);
  const auto coins = Named("Item_Coin(Clone)").size();
  EXPECT_GE(coins, 1u);
  EXPECT_LE(coins, 5u);
  frames(60);
  EXPECT_EQ(game::GameState::of(scene()).monster_lives, 0);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ImpDeath, ::testing::Values("Imp", "Imp_Fire"));

TEST_F(ImpKinds, KilledInTheAirItFallsFreelyUntilItLandsAndOnlyThenDropsItsCoins) {
  Hero(-9);
  game::Monster_Imp& imp = Imp(0);
  frames(2);
  game::GameState::of(scene()).monster_lives = 1;
  imp.onTriggerBegin(SpellCopy("wind1(Clone)", "Wind1", 50, 8));
  ASSERT_GT(g.until([&] { return imp.flag_wind_up; }, 60), 0);
  EXPECT_FALSE(imp.body->isStatic());
  EXPECT_FALSE(imp.coll->enabled());
  ASSERT_GT(g.until([&] { return !imp.flag_wind; }, 240), 0);
  EXPECT_TRUE(imp.body->isStatic());
  EXPECT_NEAR(imp.object().position().y, kImpRestY, 0.25f) << "it lands on the ground";
  EXPECT_GT(imp.object().position().x, 0.5f);
  const eng::ObjectRef self(&imp.object());
  ASSERT_GT(g.until([&] { return !self; }, 240), 0) << "removed";
  EXPECT_EQ(game::GameState::of(scene()).monster_lives, 0);
}

TEST_F(ImpKinds, KilledInAWindThatNeverLiftedItItLiesOnTheGroundAndCountsOff) {
  // A throw spent without leaving the ground keeps the wind state raised; dead, with its
  // contact volume off, only the landing check stops it sinking.
  Hero(-9);
  game::Monster_Imp_Fire& imp = FireImp(0);
  frames(30);
  game::GameState::of(scene()).monster_lives = 1;
  imp.flag_wind = imp.flag_wind_did = true;
  imp.onTriggerBegin(SpellCopy("fire2(Clone)", "Fire2", 50, 0));
  const std::optional<float> lowest = g.lowestUntilGone(imp.object(), 600);
  ASSERT_TRUE(lowest) << "it never went";
  EXPECT_GT(*lowest, kImpRestY - 0.5f) << "it sank through the ground";
  EXPECT_EQ(game::GameState::of(scene()).monster_lives, 0);
}

}  // namespace imp_test

namespace imp_test {

// --- on the play field -------------------------------------------------------------------------

struct FieldCase {
  int level;
  float seconds;  ///< until the kind's first entry of the level's row is due
  const char* copy;
  float speed;
};
class ImpOnThePlayField : public ::testing::TestWithParam<FieldCase> {};

TEST_P(ImpOnThePlayField, TheRoundControllerSpawnsItWithItsKindsSpeed) {
  eng::LogCapture quiet;
  test::GameSandbox g;
  g.state().gameLevel = GetParam().level;
  g.load("PlayScene");
  g.frames(static_cast<int>(GetParam().seconds * 60) + 3);
  eng::Object* o = g.scene().find(GetParam().copy);
  ASSERT_NE(o, nullptr);
  EXPECT_EQ(o->tag(), "Monster");
  EXPECT_NEAR(o->position().x, -16.5f, 0.5f) << "from the left spawn point";
  auto* imp = o->get<game::Monster_Imp>();
  auto* fimp = o->get<game::Monster_Imp_Fire>();
  ASSERT_TRUE(imp || fimp);
  EXPECT_FLOAT_EQ(imp ? imp->speed_default : fimp->speed_default, GetParam().speed);
}

// Level 3 opens with an imp; level 7's second entry is a fire imp.
INSTANTIATE_TEST_SUITE_P(Rows, ImpOnThePlayField,
                         ::testing::Values(FieldCase{3, 5, "Imp(Clone)", 3.5f},
                                           FieldCase{7, 10, "Imp_Fire(Clone)", 2}));

}  // namespace imp_test

namespace imp_test {

// --- bad data ------------------------------------------------------------------------------

struct BadCase {
  const char* kind;  ///< the real template the bad one is made from
  const char* edit;  ///< fields of the behaviour to change (null: remove), or "collider"
  const char* says;  ///< part of the error
};

// The real template with one thing wrong is refused, naming the file and the trouble.
TEST(ImpData, ATemplateWithABadFieldOrAMissingPartIsRefused) {
  const BadCase cases[] = {
      {"Imp_Fire", R"({"speed_fire": -1})", "speed_fire"},
      {"Imp_Fire", R"({"attack_imp_fire": null})", "attack_imp_fire"},
      {"Imp", R"({"dust": null})", "dust"},
      {"Imp", R"({"power": -2})", "power"},
      {"Imp", R"({"collider": {"trigger": true}})", "solid capsule"},
      {"Imp_Fire", R"({"collider": {"shape": "circle"}})", "solid capsule"},
  };
  for (const BadCase& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + " " + c.edit);
    eng::LogCapture quiet;
    test::GameSandbox g;
    nlohmann::json t = nlohmann::json::parse(
        std::ifstream(std::string(SPELLWARD_SOURCE_ASSETS) + "/templates/" + c.kind + ".json"));
    t["name"] = "bad_imp";
    const nlohmann::json edit = nlohmann::json::parse(c.edit);
    for (auto& comp : t["components"]) {
      const std::string cls = comp["class"];
      if (edit.contains("collider")) {
        if (cls == "Collider") comp.update(edit["collider"]);
        continue;
      }
      if (cls.rfind("Monster_Imp", 0) != 0) continue;
      for (auto& [k, v] : edit.items()) {
        if (v.is_null()) {
          comp.erase(k);
        } else {
          comp[k] = v;
        }
      }
    }
    g.assets.provide("templates/bad_imp.json", t.dump());
    try {
      g.assets.templ("bad_imp");
      ADD_FAILURE() << "loaded";
    } catch (const eng::DataError& e) {
      EXPECT_EQ(e.file(), "templates/bad_imp.json");
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
    }
  }
}

}  // namespace imp_test
