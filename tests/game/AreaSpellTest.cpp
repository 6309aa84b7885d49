// The hero's area spells over their real templates: the fire wall's burning clock and damage
// window, the blizzard's stream of shards, the tornado's sweep.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/assets/DataError.h"
#include "engine/core/ObjectRef.h"
#include "engine/core/Registry.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMatrix.h"
#include "engine/render/Sprite.h"
#include "game/flow/GameManager.h"
#include "game/spells/Blizzard.h"
#include "game/spells/BlizzardGenerator.h"
#include "game/spells/Firewall.h"
#include "game/spells/Tornado.h"
#include "game/state/GameState.h"
#include "support/GameSandbox.h"

namespace {

/// Stands where a monster would: notes the contacts it gets as a monster reads them.
class AreaProbe : public eng::Behaviour {
  ENG_COMPONENT(AreaProbe)
 public:
  /// Names of the objects whose trigger contact began, in order.
  std::vector<std::string> began;
  /// Clock times of the physics steps in which a fire wall touching it had its window open.
  std::vector<double> burnt;
  /// Clock time of the first lasting contact with a fire wall; negative before.
  double firstStay = -1;

  void onTriggerBegin(eng::Object& other) override { began.push_back(other.name()); }
  void onTriggerStay(eng::Object& other) override {
    const auto* f = other.get<game::Firewall>();
    if (!f) return;
    const double now = scene().clock().time;
    if (firstStay < 0) firstStay = now;
    if (f->currentTime_tick > f->tickTime - 0.1f) burnt.push_back(now);
  }
};
ENG_REGISTER(AreaProbe);

/// A monster-like probe: a weightless dynamic body (fixed colliders do not meet the fire
/// wall's, which is fixed too) on the given layer.
eng::Object& Probe(test::GameSandbox& g, const std::string& name, eng::Vec2 at,
                   const char* layer = "Monster", eng::Vec2 size = {0.5f, 1}) {
  eng::Object& o = g.scene().create(name);
  o.setTag(std::string(layer) == "Monster" ? "Monster" : "Untagged");
  o.setLayer(eng::LayerMatrix::layer(layer));
  o.setPosition({at.x, at.y});
  auto& b = o.add<eng::Body>();
  b.gravityScale = 0;
  b.fixedRotation = true;
  o.add<eng::Collider>().size = size;
  o.add<AreaProbe>();
  return o;
}

/// A fixed box tagged and layered "Platform" or "PlatformFloating".
eng::Object& Ground(test::GameSandbox& g, const char* tag, eng::Vec2 centre, eng::Vec2 size) {
  eng::Object& o = g.scene().create(tag);
  o.setTag(tag);
  o.setLayer(eng::LayerMatrix::layer(tag));
  o.setPosition({centre.x, centre.y});
  o.add<eng::Collider>().size = size;
  return o;
}

// --- fire wall -----------------------------------------------------------------------------

TEST(FirewallTest, BurnsFourSecondsOpeningAShortWindowEveryTickFromTheStart) {
  test::GameSandbox g;
  eng::Object& monster = Probe(g, "Monster", {0, 0});
  // Two frames in, so that the frame after the cast runs a physics step before its frame
  // step, as most frames do: the piece's setup runs in that step.
  g.frames(2);
  eng::Object& o = g.spawn("firewall_center", {0, 0});
  auto& wall = *o.get<game::Firewall>();
  EXPECT_EQ(o.name(), "firewall_center(Clone)");
  eng::ObjectRef ref = &o;
  double start = -1;
  while (ref) {
    ASSERT_LT(g.scene().clock().time, 6);
    g.frames(1);
    if (!ref) break;
    if (start < 0 && wall.setupDone()) start = g.scene().clock().time;
    ASSERT_LE(wall.currentTime_tick, wall.tickTime);  // back to 0 once past it
  }
  const double burnt = g.scene().clock().time - start;
  EXPECT_GT(burnt, 4 - 0.02);
  EXPECT_LT(burnt, 4 + 0.04);

  const auto& hurt = monster.get<AreaProbe>()->burnt;
  ASSERT_FALSE(hurt.empty());
  // Hurt in the very step the wall rose, then in windows of the last 0.1 s of each cycle.
  EXPECT_EQ(hurt.front(), monster.get<AreaProbe>()->firstStay);
  std::vector<double> windowStarts{hurt.front()};
  for (std::size_t i = 1; i < hurt.size(); ++i) {
    if (hurt[i] - hurt[i - 1] > 0.05) {
      windowStarts.push_back(hurt[i]);
    } else {
      EXPECT_LT(hurt[i] - windowStarts.back(), 0.1 + 1e-6);
    }
  }
  // A cycle is 0.2 s plus the frame that finds the clock past it.
  for (std::size_t i = 2; i < windowStarts.size(); ++i)
    EXPECT_NEAR(windowStarts[i] - windowStarts[i - 1], 0.2 + 1.0 / 60, 0.021) << i;
  EXPECT_NEAR(static_cast<double>(windowStarts.size()), 1 + 4 / (0.2 + 1.0 / 60), 1.01);
}

TEST(FirewallTest, TheFirstPieceToBurnOutSilencesTheWallWhileTheOthersBurnOn) {
  test::GameSandbox g;
  // The clocks of three pieces set apart, as designers may: the right one ends first.
  struct Piece {
    const char* templ;
    float currentTime;
  };
  const Piece pieces[] = {{"firewall_left", 1}, {"firewall_center", 2}, {"firewall_right", 4}};
  std::vector<eng::ObjectRef> refs;
  float x = 0;
  for (const Piece& p : pieces) {
    eng::Object& o = g.spawn(p.templ, {x++, 0});
    o.get<game::Firewall>()->currentTime = p.currentTime;
    refs.emplace_back(&o);
  }
  g.state().raise(game::Cue::audio_fire_area);  // raised once by the cast
  ASSERT_GE(g.waitFor([&] { return !refs[2]; }, 1200), 0);
  EXPECT_FALSE(g.state().raised(game::Cue::audio_fire_area));
  EXPECT_TRUE(refs[0]);
  EXPECT_TRUE(refs[1]);
  // A cast made meanwhile raises it again; the next piece to burn out lowers it again.
  g.state().raise(game::Cue::audio_fire_area);
  ASSERT_GE(g.waitFor([&] { return !refs[1]; }, 1200), 0);
  EXPECT_FALSE(g.state().raised(game::Cue::audio_fire_area));
  EXPECT_TRUE(refs[0]);
  ASSERT_GE(g.waitFor([&] { return !refs[0]; }, 1200), 0);
}

TEST(FirewallTest, APieceWhoseClockHasRunOutFromTheStartGoesInItsFirstFrame) {
  for (float currentTime : {5.0f, 7.0f}) {
    SCOPED_TRACE(currentTime);
    test::GameSandbox g;
    eng::Object& o = g.spawn("firewall_left", {0, 0});
    auto& wall = *o.get<game::Firewall>();
    wall.currentTime = currentTime;  // fireTime is 5
    eng::ObjectRef ref = &o;
    g.state().raise(game::Cue::audio_fire_area);
    g.frames(1);  // the copy's setup and first frame
    EXPECT_FALSE(ref);
    EXPECT_FALSE(g.state().raised(game::Cue::audio_fire_area));
  }
}

TEST(FirewallTest, PassesTheHeroItsOwnKindAttacksDoorsPickupsAndTestItems) {
  test::GameSandbox g;
  g.spawn("firewall_center", {0, 0});
  g.frames(1);
  for (const char* layer : {"Player", "Effect", "MonsterEffect", "Door", "Pickup", "Item"}) {
    SCOPED_TRACE(layer);
    EXPECT_FALSE(eng::LayerMatrix::collides(7, eng::LayerMatrix::layer(layer)));
  }
  EXPECT_TRUE(eng::LayerMatrix::collides(7, eng::LayerMatrix::layer("Monster")));
}

// --- blizzard ------------------------------------------------------------------------------

TEST(BlizzardTest, TheGeneratorDropsAShardEachStepForTenSecondsAroundItself) {
  test::GameSandbox g;
  Ground(g, "Platform", {0, -3}, {40, 1});
  eng::Object& gen = g.spawn("blizzard_generator", {4, 3});
  auto& bg = *gen.get<game::BlizzardGenerator>();
  bg.power = 2;  // the hero's power
  // A step the frames do not divide: 16 frames each, whatever time beyond it is dropped.
  bg.step = 0.26f;
  eng::ObjectRef genRef = &gen;

  std::vector<double> made;  // clock time of each new shard
  std::vector<eng::ObjectRef> shards;
  int cues = 0;
  while (genRef) {
    ASSERT_LT(g.scene().clock().time, 11);
    g.state().lower(game::Cue::audio_ice_area);
    g.frames(1);
    // A shard made in this frame's steps is set up in the next frame's.
    for (eng::Object* o : g.scene().objects()) {
      auto* shard = o->get<game::Blizzard>();
      if (!shard || shard->setupDone()) continue;
      eng::Object& s = *o;
      EXPECT_EQ(s.name(), "blizzard(Clone)");
      made.push_back(g.scene().clock().time);
      shards.emplace_back(&s);
      EXPECT_EQ(s.tag(), "Effect");
      EXPECT_FLOAT_EQ(s.position().y, 3);
      EXPECT_GE(s.position().x, 4 - 2.5f);
      EXPECT_LE(s.position().x, 4 + 2.5f);
      EXPECT_FLOAT_EQ(s.rotation(), -90);
      EXPECT_FLOAT_EQ(s.get<game::Blizzard>()->power, 10 * 2);
    }
    if (g.state().raised(game::Cue::audio_ice_area)) ++cues;
  }
  // Ten seconds (601 frames), a shard at the first frame past each step.
  EXPECT_NEAR(g.scene().clock().time, 10, 0.05);
  ASSERT_EQ(made.size(), 601u / 16);
  EXPECT_EQ(cues, static_cast<int>(made.size()));
  for (std::size_t i = 1; i < made.size(); ++i) EXPECT_NEAR(made[i] - made[i - 1], 16.0 / 60, 1e-6);
  // The shards spread over the whole strip, not on one spot.
  float lo = 1e9f, hi = -1e9f;
  for (auto& s : shards)
    if (s) lo = std::fmin(lo, s->position().x), hi = std::fmax(hi, s->position().x);
  EXPECT_GT(hi - lo, 2);

  // The generator is gone; its last shards fall on and break on the ground.
  int falling = 0;
  for (auto& s : shards) falling += s ? 1 : 0;
  EXPECT_GT(falling, 0);
  ASSERT_GE(g.waitFor(
                [&] {
                  for (auto& s : shards)
                    if (s) return false;
                  return true;
                },
                1200),
            0);
}

TEST(BlizzardTest, AShardFallsThroughFloatingPlatformsAndMonstersAndBreaksOnTheGround) {
  test::GameSandbox g;
  Ground(g, "PlatformFloating", {0, 2}, {4, 0.5f});
  eng::Object& upper = Probe(g, "Upper monster", {0, 0.5f});
  eng::Object& lower = Probe(g, "Lower monster", {0, -1.5f});
  Ground(g, "Platform", {0, -3}, {10, 1});
  eng::Object& shard = g.scene().spawn(g.assets.templ("blizzard"), {0, 4}, -90);
  eng::ObjectRef ref = &shard;
  float lowest = 4;
  ASSERT_GE(g.waitFor(
                [&] {
                  if (ref) lowest = shard.position().y;
                  return !ref;
                },
                1200),
            0);
  EXPECT_EQ(upper.get<AreaProbe>()->began, std::vector<std::string>{"blizzard(Clone)"});
  EXPECT_EQ(lower.get<AreaProbe>()->began, std::vector<std::string>{"blizzard(Clone)"});
  // It went at the ground's top, not before.
  EXPECT_LT(lowest, -2.5f + 0.4f);
  EXPECT_GT(lowest, -2.5f - 0.4f);
}

TEST(BlizzardTest, AShardThatMissesEveryGroundMeltsFarBelow) {
  test::GameSandbox g;
  eng::Object& shard = g.scene().spawn(g.assets.templ("blizzard"), {0, 4}, -90);
  eng::ObjectRef ref = &shard;
  float lowest = 4;
  ASSERT_GE(g.waitFor(
                [&] {
                  if (ref) lowest = shard.position().y;
                  return !ref;
                },
                1200),
            0);
  EXPECT_LT(lowest, game::Blizzard::kMeltBelow + 1);
}

// --- tornado -------------------------------------------------------------------------------

/// A tornado launched the way the hero launches one.
eng::Object& Tornado(test::GameSandbox& g, eng::Vec2 at, float vx) {
  eng::Object& o = g.spawn("tornado", {at.x, at.y});
  o.get<eng::Body>()->setVelocity({vx, 3});  // an upward push too: it keeps its height
  return o;
}

TEST(TornadoTest, SweepsThroughFourMonstersAndStopsAtTheFifthWithItsSound) {
  for (float dir : {1.0f, -1.0f}) {
    SCOPED_TRACE(dir);
    test::GameSandbox g;
    std::vector<eng::Object*> monsters;
    for (int i = 0; i < 6; ++i)
      monsters.push_back(&Probe(g, "Monster " + std::to_string(i), {dir * (2.0f + 1.5f * i), 0}));
    eng::Object& o = Tornado(g, {0, 0.8f}, dir * 6);
    auto& t = *o.get<game::Tornado>();
    ASSERT_GE(g.waitFor([&] { return t.hits() == 4; }, 1200), 0);
    g.frames(3);
    EXPECT_FLOAT_EQ(t.travelSpeed(), dir * 6);
    EXPECT_EQ(o.get<eng::Sprite>()->flipX, dir < 0);
    EXPECT_FALSE(g.state().raised(game::Cue::audio_wind_hit));
    ASSERT_GE(g.waitFor([&] { return t.hits() == 5; }, 1200), 0);
    EXPECT_TRUE(g.state().raised(game::Cue::audio_wind_hit));
    EXPECT_EQ(t.travelSpeed(), 0);
    EXPECT_FALSE(o.get<eng::Collider>()->enabled());
    EXPECT_TRUE(o.get<eng::Animator>()->getBool("isHit"));
    EXPECT_FLOAT_EQ(o.position().y, 0.8f);
    const float stoppedAt = o.position().x;
    EXPECT_LT(std::fabs(stoppedAt - monsters[4]->position().x), 1.2f);

    eng::ObjectRef ref = &o;
    ASSERT_GE(
        g.waitFor([&] { return !ref || o.get<eng::Animator>()->isState("wind2_3_end"); }, 1200), 0);
    ASSERT_GE(g.waitFor([&] { return !ref; }, 60), 0);
    for (int i = 0; i < 5; ++i)
      EXPECT_EQ(monsters[i]->get<AreaProbe>()->began, std::vector<std::string>{"tornado(Clone)"});
    EXPECT_TRUE(monsters[5]->get<AreaProbe>()->began.empty());
  }
}

TEST(TornadoTest, AMonsterThatLeavesAndComesBackCountsTwice) {
  test::GameSandbox g;
  eng::Object& monster = Probe(g, "Monster", {0, 0});
  eng::Object& o = Tornado(g, {0, 0}, 0);
  auto& t = *o.get<game::Tornado>();
  g.frames(3);
  for (int visit = 0; visit < 2; ++visit) {
    monster.setPosition({5, 0});
    g.frames(3);
    monster.setPosition({0, 0});
    g.frames(3);
  }
  EXPECT_EQ(t.hits(), 3);
  EXPECT_EQ(monster.get<AreaProbe>()->began.size(), 3u);
}

TEST(TornadoTest, StopsAtOnceAndSilentlyAtEitherKindOfPlatform) {
  for (const char* tag : {"Platform", "PlatformFloating"}) {
    SCOPED_TRACE(tag);
    test::GameSandbox g;
    Ground(g, tag, {4, 0}, {0.5f, 3});
    eng::Object& o = Tornado(g, {0, 0}, 5);
    auto& t = *o.get<game::Tornado>();
    eng::ObjectRef ref = &o;
    ASSERT_GE(g.waitFor([&] { return t.setupDone() && t.travelSpeed() == 0; }, 1200), 0);
    EXPECT_EQ(t.hits(), 0);
    EXPECT_FALSE(g.state().raised(game::Cue::audio_wind_hit));
    EXPECT_FALSE(o.get<eng::Collider>()->enabled());
    EXPECT_LT(o.position().x, 4);
    ASSERT_GE(g.waitFor([&] { return !ref; }, 90), 0);
    EXPECT_FALSE(g.state().raised(game::Cue::audio_wind_hit));
  }
}

TEST(TornadoTest, AsTheFirstSpellItLeavesTestItemsTouchableAndCountsThem) {
  test::GameSandbox g;
  Probe(g, "Hero", {2, 0}, "Player");
  for (int i = 0; i < 4; ++i) Probe(g, "Item " + std::to_string(i), {3.0f + 1.5f * i, 0}, "Item");
  eng::Object& o = Tornado(g, {0, 0}, 6);
  auto& t = *o.get<game::Tornado>();
  ASSERT_GE(g.waitFor([&] { return o.position().x > 10; }, 1200), 0);
  EXPECT_EQ(t.hits(), 4);
  EXPECT_TRUE(g.scene().find("Hero")->get<AreaProbe>()->began.empty());
  EXPECT_TRUE(eng::LayerMatrix::collides(7, eng::LayerMatrix::layer("Item")));
  EXPECT_FALSE(eng::LayerMatrix::collides(7, eng::LayerMatrix::layer("Player")));
}

TEST(TornadoTest, OneThatMeetsNothingEndsByItself) {
  test::GameSandbox g;
  eng::Object& o = Tornado(g, {0, 0}, 8);
  eng::ObjectRef ref = &o;
  std::string last;
  ASSERT_GE(g.waitFor(
                [&] {
                  if (ref) last = o.get<eng::Animator>()->stateName();
                  return !ref;
                },
                1200),
            0);
  EXPECT_EQ(last, "wind2_3_end");
  EXPECT_GT(g.scene().clock().time, 2);
}

// --- templates -----------------------------------------------------------------------------

TEST(AreaSpellTemplateTest, EachIsAnEffectOnTheSpellLayerWithItsNamesAndNumbers) {
  struct Case {
    const char* templ;
    float power, manaConsum;
  };
  const Case cases[] = {{"firewall_left", 15, 30},    {"firewall_center", 15, 8},
                        {"firewall_right", 15, 30},   {"blizzard", 10, 30},
                        {"blizzard_generator", 0, 5}, {"tornado", 15, 6}};
  test::GameSandbox g;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.templ);
    eng::Object& o = g.spawn(c.templ, {0, 0});
    EXPECT_EQ(o.name(), std::string(c.templ) + "(Clone)");
    EXPECT_EQ(o.tag(), "Effect");
    EXPECT_EQ(o.layer(), 7);
    float power = -1, cost = -1;
    if (auto* f = o.get<game::Firewall>()) {
      power = f->power, cost = f->manaConsum;
      EXPECT_FLOAT_EQ(f->tickTime, 0.2f);
      EXPECT_FLOAT_EQ(f->fireTime, 5);
      EXPECT_FLOAT_EQ(f->currentTime, 1);
    } else if (auto* b = o.get<game::Blizzard>()) {
      power = b->power, cost = b->manaConsum;
    } else if (auto* bg = o.get<game::BlizzardGenerator>()) {
      power = bg->power, cost = bg->manaConsum;
      EXPECT_FLOAT_EQ(bg->step, 0.25f);
      EXPECT_FLOAT_EQ(bg->duration, 10);
    } else if (auto* t = o.get<game::Tornado>()) {
      power = t->power, cost = t->manaConsum;
      EXPECT_EQ(o.get<eng::Collider>()->shape, eng::Collider::kCapsule);
    }
    EXPECT_FLOAT_EQ(power, c.power);
    EXPECT_FLOAT_EQ(cost, c.manaConsum);
    if (auto* coll = o.get<eng::Collider>()) {
      EXPECT_TRUE(coll->trigger);
    }
    g.scene().remove(o);
  }
}

TEST(AreaSpellTemplateTest, ATemplateTheSpellCannotWorkWithIsRefusedNamingFileAndField) {
  struct Case {
    const char* components;
    const char* says;
  };
  const Case cases[] = {
      {R"({"class": "Collider"}, {"class": "Firewall"})", "\"trigger\": true"},
      {R"({"class": "Collider", "trigger": true}, {"class": "Firewall", "tickTime": 0})",
       "tickTime"},
      {R"({"class": "Collider", "trigger": true}, {"class": "Firewall", "power": -1})", "power"},
      {R"({"class": "BlizzardGenerator"})", "SingleBlizzard"},
      {R"({"class": "BlizzardGenerator", "SingleBlizzard": "@tornado"})", "SingleBlizzard"},
      {R"({"class": "BlizzardGenerator", "SingleBlizzard": "@blizzard", "step": 0})", "step"},
      {R"({"class": "Collider", "trigger": true}, {"class": "Blizzard"})", "Body"},
      {R"({"class": "Body"}, {"class": "Collider", "trigger": true}, {"class": "Sprite"},
          {"class": "Animator", "graph": "dust"}, {"class": "Tornado"})",
       "\"isHit\""},
      {R"({"class": "Body"}, {"class": "Collider"}, {"class": "Sprite"},
          {"class": "Animator", "graph": "tornado"}, {"class": "Tornado"})",
       "\"trigger\": true"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.components);
    test::GameSandbox g;
    g.assets.provide("templates/bad_spell.json",
                     std::string(R"({"name": "bad_spell", "components": [)") + c.components + "]}");
    try {
      g.assets.templ("bad_spell");
      ADD_FAILURE() << "loaded";
    } catch (const eng::DataError& e) {
      EXPECT_EQ(e.file(), "templates/bad_spell.json");
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
    }
  }
}

}  // namespace
