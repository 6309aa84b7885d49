// The hero's bolts over their real templates: level flight, the first contact, the end.
#include <gtest/gtest.h>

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
#include "game/spells/Bolt.h"
#include "game/state/GameState.h"
#include "support/GameSandbox.h"

namespace {

/// Notes the power of every bolt that touches its object, as a monster reads it.
class BoltProbe : public eng::Behaviour {
  ENG_COMPONENT(BoltProbe)
 public:
  std::vector<float> powers;
  // Notes the power at the moment of contact, so a later change to the bolt does not alter the
  // entry. Other things that touch the block are passed over.
  void onTriggerBegin(eng::Object& other) override {
    if (auto* b = other.get<game::Bolt>()) powers.push_back(b->power);
  }
};
ENG_REGISTER(BoltProbe);

/// A copy of a bolt template launched the way the hero launches one.
eng::Object& Cast(test::GameSandbox& g, const char* kind, eng::Vec2 velocity,
                  eng::Vec3 at = {0, 1}) {
  eng::Object& o = g.spawn(kind, at);
  // The velocity is in place before a frame runs, and so before the bolt's setup. The reference
  // returned is no good once the bolt has gone; tests that outlast it hold an ObjectRef.
  o.get<eng::Body>()->setVelocity(velocity);
  return o;
}

/// A solid block standing in the bolts' way, on a named layer, noting what touches it.
eng::Object& Block(test::GameSandbox& g, const char* layer, float x, float y = 1,
                   float height = 1) {
  // The name carries the layer, so a test with one block for each layer can find them again by
  // name.
  eng::Object& o = g.scene().create(std::string("Block on ") + layer);
  o.setLayer(eng::LayerMatrix::layer(layer));
  o.setPosition({x, y});
  o.add<eng::Collider>().size = {0.5f, height};
  o.add<BoltProbe>();
  return o;
}

TEST(BoltTest, FliesLevelAtItsLaunchSpeedAndFacesItsWay) {
  struct Case {
    float vx;
    bool flipped;
  };
  for (Case c : {Case{3, false}, Case{-3, true}, Case{0, false}}) {
    SCOPED_TRACE(c.vx);
    test::GameSandbox fresh;
    eng::Object& o = fresh.spawn("fire1", {2, 1});
    eng::Body& body = *o.get<eng::Body>();
    // A push upwards too: the bolt keeps to its height in the world's gravity anyway.
    body.setVelocity({c.vx, 2});
    fresh.frames(1);
    double start = fresh.scene().clock().time;
    for (int i = 0; i < 60; ++i) {
      fresh.frames(1);
      ASSERT_FLOAT_EQ(body.velocity().x, c.vx);
      ASSERT_FLOAT_EQ(o.position().y, 1);
    }
    EXPECT_EQ(o.get<eng::Sprite>()->flipX, c.flipped);
    float flown = static_cast<float>(fresh.scene().clock().time - start) * c.vx;
    // The slack is 0.02 s of flight, which is 0.06 units at speed 3, plus a little for rounding.
    EXPECT_NEAR(o.position().x - 2, flown, std::abs(c.vx) * 0.02f + 1e-4f);
  }
}

TEST(BoltTest, StopsAtTheFirstThingItTouchesAPlatformAsMuchAsAMonster) {
  for (const char* layer : {"Monster", "Platform"}) {
    SCOPED_TRACE(layer);
    test::GameSandbox fresh;
    Block(fresh, layer, 3, 1, 3);
    eng::Object& o = Cast(fresh, "fire1", {3, 0});
    auto& bolt = *o.get<game::Bolt>();
    // A speed of 0 counts only once the setup is done, so a bolt that has not started is not taken
    // for one that has stopped.
    ASSERT_GE(fresh.waitFor([&] { return bolt.setupDone() && bolt.flightSpeed() == 0; }, 600), 0);

    EXPECT_EQ(bolt.flightSpeed(), 0);
    EXPECT_FALSE(o.get<eng::Collider>()->enabled());
    EXPECT_TRUE(o.get<eng::Animator>()->getBool("isHit"));
    float stoppedAt = o.position().x;
    EXPECT_LT(stoppedAt, 3);
    fresh.frames(5);
    // Compared exactly: a stopped bolt must not creep at all in five frames.
    EXPECT_EQ(o.position().x, stoppedAt);
    EXPECT_EQ(o.get<eng::Body>()->velocity().x, 0);
  }
}

TEST(BoltTest, TwoMonstersEnteredInOneStepBothReadTheFullPower) {
  test::GameSandbox g;
  // Blocks 1 tall at heights 1.3 and 0.7 span 0.8 to 1.8 and 0.2 to 1.2. A bolt at height 1 lies
  // within both, and as they share their x it reaches them in the same step.
  eng::Object& upper = Block(g, "Monster", 2, 1.3f);
  eng::Object& lower = Block(g, "Monster", 2, 0.7f);
  eng::Object& o = Cast(g, "fire1", {3, 0});
  o.get<game::Bolt>()->power *= 3;  // the hero's power, applied before the bolt's setup
  // Waits for the upper block alone. The lower one is read without another frame, so its contact
  // must have come by then too.
  ASSERT_GE(g.waitFor([&] { return !upper.get<BoltProbe>()->powers.empty(); }, 600), 0);

  // The template's power of 2 times 3. A single entry also means a single contact.
  EXPECT_EQ(upper.get<BoltProbe>()->powers, std::vector<float>{6});
  EXPECT_EQ(lower.get<BoltProbe>()->powers, std::vector<float>{6});
}

TEST(BoltTest, PassesTheHeroItsOwnKindAttacksDoorsAndPickupsAndStopsAtAMonster) {
  test::GameSandbox g;
  const char* passed[] = {"Player", "Effect", "MonsterEffect", "Door", "Pickup", "Item"};
  // Ends at 7: the six blocks stand at 1 to 6 and the monster behind them, so the bolt must fly
  // through all six to reach it.
  float x = 1;
  for (const char* layer : passed) Block(g, layer, x++);
  eng::Object& monster = Block(g, "Monster", x);
  eng::ObjectRef bolt = &Cast(g, "fire1", {3, 0});
  ASSERT_GE(g.waitFor([&] { return !bolt; }, 600), 0);

  EXPECT_EQ(monster.get<BoltProbe>()->powers.size(), 1u);
  for (const char* layer : passed) {
    SCOPED_TRACE(layer);
    EXPECT_TRUE(g.scene().find(std::string("Block on ") + layer)->get<BoltProbe>()->powers.empty());
    // The bolt is gone; the switch it made lasts.
    EXPECT_FALSE(eng::LayerMatrix::collides(7, eng::LayerMatrix::layer(layer)));
  }
  // 7 is the bolts' own layer. It must still meet these two, or bolts would fly through monsters
  // and platforms.
  EXPECT_TRUE(eng::LayerMatrix::collides(7, eng::LayerMatrix::layer("Monster")));
  EXPECT_TRUE(eng::LayerMatrix::collides(7, eng::LayerMatrix::layer("Platform")));
}

TEST(BoltTest, GoesInTheFrameAfterItsEndStateHasPlayedThrough) {
  test::GameSandbox g;
  Block(g, "Monster", 1.5f);
  eng::Object& o = Cast(g, "ice1", {1, 0});
  eng::ObjectRef bolt = &o;
  const auto& anim = *o.get<eng::Animator>();
  while (!anim.playedThrough("ice_3_end")) {
    ASSERT_TRUE(bolt);
    // Bounds the loop: an end state that never plays through fails the test at 5 s instead of
    // hanging it.
    ASSERT_LT(g.scene().clock().time, 5);
    g.frames(1);
  }
  // Checks both sides of the boundary: the bolt is still there when its state is found played
  // through, and gone exactly one frame later.
  EXPECT_TRUE(bolt);
  g.frames(1);
  EXPECT_FALSE(bolt);
}

TEST(BoltTest, EachKindHitsWithItsCueAndEndsInItsState) {
  struct Kind {
    const char* templ;
    const char* cls;
    float power, manaConsum;
    int shape;
    const char* endState;
    game::Cue cue;
  };
  using game::Cue;
  const Kind kinds[] = {
      {"fire1", "Fire1", 2, 1, eng::Collider::kCapsule, "fire_3_end", Cue::audio_fire_hit},
      {"fire2", "fire2", 10, 10, eng::Collider::kCapsule, "fire2_3_end", Cue::audio_fire_hit},
      {"ice1", "ice1", 1, 1, eng::Collider::kCapsule, "ice_3_end", Cue::audio_ice_hit},
      {"ice2", "Ice2", 7, 10, eng::Collider::kCapsule, "ice2_3_end", Cue::audio_ice_area_hit},
      {"wind1", "Wind1", 0.5f, 1, eng::Collider::kCircle, "wind_3_end", Cue::audio_wind_hit},
      {"wind2", "Wind2", 5, 10, eng::Collider::kCircle, "Spiral_End", Cue::audio_wind_hit},
  };
  const Cue cues[] = {Cue::audio_fire_hit, Cue::audio_ice_hit, Cue::audio_ice_area_hit,
                      Cue::audio_wind_hit};
  for (const Kind& k : kinds) {
    SCOPED_TRACE(k.templ);
    // A new sandbox for each kind keeps the cues one kind raised out of the next one's check.
    test::GameSandbox fresh;
    Block(fresh, "Monster", 2.5f, 1, 3);
    eng::Object& o = fresh.spawn(k.templ, {0, 1});
    auto& bolt = *o.get<game::Bolt>();
    EXPECT_EQ(o.name(), std::string(k.templ) + "(Clone)");
    EXPECT_EQ(o.tag(), "Effect");
    EXPECT_EQ(o.layer(), 7);
    EXPECT_STREQ(bolt.className(), k.cls);
    EXPECT_EQ(bolt.power, k.power);
    EXPECT_EQ(bolt.manaConsum, k.manaConsum);
    EXPECT_EQ(o.get<eng::Collider>()->shape, k.shape);
    EXPECT_TRUE(o.get<eng::Collider>()->trigger);

    o.get<eng::Body>()->setVelocity({3, 0});
    eng::ObjectRef ref = &o;
    const auto& anim = *o.get<eng::Animator>();
    ASSERT_GE(fresh.waitFor([&] { return bolt.setupDone() && bolt.flightSpeed() == 0; }, 600), 0);
    // Goes through all four cues: the kind's own must have been raised and the other three not.
    for (Cue cue : cues) EXPECT_EQ(fresh.state().raised(cue), cue == k.cue);
    std::string lastState;
    for (int i = 0; i < 120 && ref; ++i) {
      // Noted before the frame that may remove the bolt, as its animator goes with it. When ref
      // turns empty, the last note is the state the bolt ended in.
      lastState = anim.stateName();
      fresh.frames(1);
    }
    EXPECT_FALSE(ref);
    EXPECT_EQ(lastState, k.endState);

    // One that touches nothing fades out by itself after a flight of some units.
    eng::Object& lone = Cast(fresh, k.templ, {-3, 0}, {0, 5});
    ref = &lone;
    const auto& loneAnim = *lone.get<eng::Animator>();
    for (int i = 0; i < 1200 && ref; ++i) {
      lastState = loneAnim.stateName();
      // The lone bolt starts at x 0 and flies left, away from the block at 2.5. Being left of -3
      // here means it flew more than 3 units before it began to fade.
      if (loneAnim.isState(k.endState)) {
        EXPECT_LT(lone.position().x, -3);
      }
      fresh.frames(1);
    }
    EXPECT_FALSE(ref);
    EXPECT_EQ(lastState, k.endState);
  }
}

TEST(BoltTest, ATemplateItCannotFlyWithIsRefusedNamingTheFileAndWhatIsMissing) {
  struct Case {
    const char* components;
    const char* says;
  };
  // The entries fail in turn for want of a Body, the trigger flag, an Animator, and a graph that
  // knows isHit. The first has no Collider either, but its message must name the Body.
  const Case cases[] = {
      {R"({"class": "Sprite"}, {"class": "Animator", "graph": "fire1"})", "a Body"},
      {R"({"class": "Body"}, {"class": "Collider"}, {"class": "Sprite"},
          {"class": "Animator", "graph": "fire1"})",
       "\"trigger\": true"},
      {R"({"class": "Body"}, {"class": "Collider", "trigger": true}, {"class": "Sprite"})",
       "an Animator"},
      {R"({"class": "Body"}, {"class": "Collider", "trigger": true}, {"class": "Sprite"},
          {"class": "Animator", "graph": "dust"})",
       "\"isHit\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.says);
    test::GameSandbox g;
    // Puts the case's components ahead of Fire1, the bolt class whose needs they fail to meet.
    g.assets.provide("templates/bad_bolt.json", std::string(R"({"name": "bad_bolt",
      "components": [)") + c.components + R"(, {"class": "Fire1"}]})");
    try {
      g.assets.templ("bad_bolt");
      ADD_FAILURE() << "loaded";
    } catch (const eng::DataError& e) {
      EXPECT_EQ(e.file(), "templates/bad_bolt.json");
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
    }
  }
}

}  // namespace
