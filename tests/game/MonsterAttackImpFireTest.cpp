// The fire imp's fireball: flies level through monsters and spells, stops at the first thing
// it touches, bursts and goes; the hero takes its power, the core does not.
#include "ImpTestKit.h"
#include "engine/assets/DataError.h"
#include "engine/core/Registry.h"
#include "engine/physics/LayerMatrix.h"
#include "game/core/Core.h"
#include "game/flow/GameManager.h"
#include "game/monsters/MonsterAttackImpFire.h"
#include "game/state/GameState.h"

namespace imp_test {

namespace {
constexpr int kMonsterEffect = 9;
constexpr float kBallSpeed = 5;
}  // namespace

class Fireball : public ImpTest {
 protected:
  /// A fireball thrown from x to the right, as a fire imp standing there throws it.
  eng::Object& Throw(float x, float power = 2) {
    eng::Object& b = g.spawn("MonsterAttackImpFire", {x, kImpRestY, 0});
    b.get<game::MonsterAttackImpFire>()->power = power;
    b.get<eng::Body>()->setVelocity({kBallSpeed, 0});
    return b;
  }
  eng::Object& Wall(float x) {
    eng::Object& w = scene().create("Wall");
    w.setTag("Platform");
    w.setLayer(eng::LayerMatrix::layer("Platform"));
    w.setPosition({x, -3, 0});
    w.add<eng::Collider>().size = {1, 6};
    return w;
  }
};

TEST_F(Fireball, FromItsFirstStepItPassesMonstersSpellsAttacksDoorsAndPickups) {
  const int passed[] = {6, 7, 9, 11, 13};
  const int met[] = {3, 8, 10, 12, 14};
  // The monsters and the other blows are passed from the start (layers.json); the rest the
  // first fireball switches off.
  const int switched[] = {7, 11, 13};
  for (int l : switched) ASSERT_TRUE(eng::LayerMatrix::collides(kMonsterEffect, l)) << l;
  Throw(0);
  frames(1);
  for (int l : passed) EXPECT_FALSE(eng::LayerMatrix::collides(kMonsterEffect, l)) << l;
  for (int l : met) EXPECT_TRUE(eng::LayerMatrix::collides(kMonsterEffect, l)) << l;
}

enum class Target { kHero, kWall, kCore };
struct TargetCase {
  Target target;
  float heroHealthAfter;
};
class FireballTarget : public Fireball, public ::testing::WithParamInterface<TargetCase> {};

// Whatever it meets, it stops there with its volume off, raises the fire hit cue and bursts;
// it goes when the burst has played through. Only the hero is hurt, by its power.
TEST_P(FireballTarget, StopsAtTheFirstThingItTouchesBurstsAndGoes) {
  game::Player& hero = Hero(GetParam().target == Target::kHero ? 4 : -8);
  game::Core* core = nullptr;
  if (GetParam().target == Target::kWall) Wall(4.5f);
  if (GetParam().target == Target::kCore) {
    eng::Object& c = g.spawn("Core", {4.5f, -3.75f, 0});
    core = c.get<game::Core>();
  }
  frames(1);
  eng::Object& ball = Throw(0, 2);
  const eng::ObjectRef alive(&ball);
  auto* fire = ball.get<game::MonsterAttackImpFire>();
  auto* coll = ball.get<eng::Collider>();
  auto* anim = ball.get<eng::Animator>();
  g.state().lower(game::Cue::audio_fire_hit);
  ASSERT_GT(g.until([&] { return !coll->enabled(); }, 120), 0) << "it reaches its target";
  EXPECT_TRUE(g.state().raised(game::Cue::audio_fire_hit));
  EXPECT_TRUE(anim->getBool("isHit"));
  const float x = ball.position().x;
  EXPECT_GT(x, 2.5f);
  frames(1);
  EXPECT_EQ(anim->stateName(), "Monster_Attack_ImpFire_Hit");
  frames(10);
  EXPECT_NEAR(ball.position().x, x, 1e-3) << "stopped";
  EXPECT_FLOAT_EQ(fire->power, 2) << "it keeps its power, but touches nothing more";
  ASSERT_GT(g.until([&] { return !alive; }, 60), 0);
  EXPECT_FLOAT_EQ(hero.health, GetParam().heroHealthAfter);
  if (core) {
    EXPECT_FLOAT_EQ(core->health, core->health_max) << "fireballs do not hurt the core";
  }
}

INSTANTIATE_TEST_SUITE_P(Targets, FireballTarget,
                         ::testing::Values(TargetCase{Target::kHero, 8},
                                           TargetCase{Target::kWall, 10},
                                           TargetCase{Target::kCore, 10}));

TEST_F(Fireball, FliesThroughMonstersAndTheHerosSpells) {
  Hero(-8);
  game::Monster_Imp& imp = Imp(2);
  imp.health = 5;
  g.spawn("fire1", {3.5f, kImpRestY + 0.2f, 0});
  frames(1);
  eng::Object& ball = Throw(0);
  frames(60);
  EXPECT_GT(ball.position().x, 4.5f);
  EXPECT_TRUE(ball.get<eng::Collider>()->enabled());
  EXPECT_FLOAT_EQ(imp.health, 5);
}

TEST(FireballData, ATemplateItCannotFlyOrBurstWithIsRefused) {
  struct Case {
    const char* components;
    const char* says;
  };
  const Case cases[] = {
      {R"({"class": "Body"}, {"class": "Collider", "trigger": true},
          {"class": "Animator", "graph": "imp_fireball"})",
       "a Sprite"},
      {R"({"class": "Body"}, {"class": "Collider"}, {"class": "Sprite"},
          {"class": "Animator", "graph": "imp_fireball"})",
       "\"trigger\": true"},
      {R"({"class": "Body"}, {"class": "Collider", "trigger": true}, {"class": "Sprite"},
          {"class": "Animator", "graph": "dust"})",
       "\"isHit\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.says);
    test::GameSandbox g;
    g.assets.provide("templates/bad_ball.json", std::string(R"({"name": "bad_ball",
      "components": [)") + c.components + R"(, {"class": "MonsterAttackImpFire"}]})");
    try {
      g.assets.templ("bad_ball");
      ADD_FAILURE() << "loaded";
    } catch (const eng::DataError& e) {
      EXPECT_EQ(e.file(), "templates/bad_ball.json");
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
    }
  }
}

}  // namespace imp_test
