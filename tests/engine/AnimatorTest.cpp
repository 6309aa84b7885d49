// The animator: parameters, transitions, normalised time and the frame it puts on the sprite.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/render/Sprite.h"
#include "support/TestSupport.h"

namespace {

using eng::AnimCondition;
using eng::AnimGraph;
using eng::AnimParameter;
using eng::AnimTransition;
using Op = AnimCondition::Op;

constexpr int kIdle = 0, kWalk = 1, kAttack = 2, kHit = 3;

/// idle (2 frames, 0.5 s, loop) <-> walk (4 frames, 1 s, loop, speed 2) on "walk";
/// idle -> attack (3 frames, 0.3 s, once) on "attack", back after one play;
/// any -> hit (2 frames, 0.2 s, once) while "state" is 3, back when it is not.
AnimGraph monsterGraph() {
  AnimGraph g;
  g.name = "Monster";
  g.parameters = {{"walk", AnimParameter::Type::Bool, 0},
                  {"attack", AnimParameter::Type::Bool, 0},
                  {"state", AnimParameter::Type::Int, 0}};
  g.states = {{"idle", {{"m/idle0", "m/idle1"}, 0.5f, true}, 1.0f},
              {"walk", {{"m/walk0", "m/walk1", "m/walk2", "m/walk3"}, 1.0f, true}, 2.0f},
              {"attack", {{"m/atk0", "m/atk1", "m/atk2"}, 0.3f, false}, 1.0f},
              {"hit", {{"m/hit0", "m/hit1"}, 0.2f, false}, 1.0f}};
  g.transitions = {{AnimTransition::kAnyState, kHit, {{2, Op::Equals, 3}}, {}},
                   {kIdle, kWalk, {{0, Op::IsTrue, 0}}, {}},
                   {kWalk, kIdle, {{0, Op::IsFalse, 0}}, {}},
                   {kIdle, kAttack, {{1, Op::IsTrue, 0}}, {}},
                   {kAttack, kIdle, {}, 1.0f},
                   {kHit, kIdle, {{2, Op::NotEquals, 3}}, {}}};
  return g;
}

class AnimatorTest : public ::testing::Test {
 protected:
  AnimatorTest() : graph(monsterGraph()) {
    auto& o = box.scene().create("Monster");
    sprite = &o.add<eng::Sprite>();
    anim = &o.add<eng::Animator>();
    anim->setGraph(&graph);
  }
  test::Sandbox box;
  AnimGraph graph;
  eng::Sprite* sprite;
  eng::Animator* anim;
};

TEST_F(AnimatorTest, StartsInTheEntryStateWithDefaultParameters) {
  graph.entryState = kWalk;
  graph.parameters[2].defaultValue = 7;
  anim->setGraph(&graph);
  EXPECT_EQ(anim->stateName(), "walk");
  EXPECT_EQ(anim->getInt("state"), 7);
  EXPECT_FALSE(anim->getBool("walk"));
  EXPECT_EQ(anim->timeInState(), 0.0f);
}

TEST_F(AnimatorTest, ConditionTransitionIsTakenInstantly) {
  anim->advance(0.3f);
  EXPECT_EQ(anim->stateName(), "idle");
  anim->setBool("walk", true);
  anim->advance(0.1f);
  EXPECT_EQ(anim->stateName(), "walk");
  EXPECT_EQ(anim->timeInState(), 0.0f);  // time restarts on the way in
  EXPECT_EQ(sprite->frame(), "m/walk0");
  anim->setBool("walk", false);
  anim->advance(0.1f);
  EXPECT_EQ(anim->stateName(), "idle");
}

TEST_F(AnimatorTest, TakesAtMostOneTransitionPerAdvance) {
  graph.transitions.push_back({kWalk, kAttack, {{0, Op::IsTrue, 0}}, {}});
  anim->setBool("walk", true);
  anim->advance(0.01f);
  EXPECT_EQ(anim->stateName(), "walk");  // walk -> attack also holds, but waits a frame
  anim->advance(0.01f);
  EXPECT_EQ(anim->stateName(), "attack");
}

TEST_F(AnimatorTest, AnyStateTransitionsComeFirstAndAreNotRetaken) {
  anim->setBool("walk", true);
  anim->setInt("state", 3);
  anim->advance(0.05f);
  EXPECT_EQ(anim->stateName(), "hit");  // not walk, though idle -> walk holds too
  // Still state 3: the any-state transition would only restart hit, so time runs on.
  for (int i = 0; i < 5; ++i) anim->advance(0.05f);
  EXPECT_EQ(anim->stateName(), "hit");
  EXPECT_NEAR(anim->normalizedTime(), 1.25f, 1e-4f);
  EXPECT_TRUE(anim->playedThrough("hit"));
  EXPECT_FALSE(anim->playedThrough("idle"));
  EXPECT_EQ(sprite->frame(), "m/hit1");  // a clip played once stays on its last frame
  anim->setInt("state", 0);
  anim->advance(0.05f);
  EXPECT_EQ(anim->stateName(), "idle");
  EXPECT_FALSE(anim->playedThrough("hit"));
}

TEST_F(AnimatorTest, ExitTimeAloneEndsTheStateAfterOnePlay) {
  anim->setBool("attack", true);
  anim->advance(0.01f);
  ASSERT_EQ(anim->stateName(), "attack");
  anim->advance(0.2f);
  EXPECT_EQ(anim->stateName(), "attack");
  EXPECT_NEAR(anim->normalizedTime(), 2.0f / 3.0f, 1e-4f);
  EXPECT_FALSE(anim->playedThrough("attack"));
  anim->advance(0.15f);
  EXPECT_EQ(anim->stateName(), "idle");
}

TEST_F(AnimatorTest, ExitTimeAndConditionsMustBothHold) {
  graph.transitions[4].conditions = {{2, Op::Equals, 1}};
  anim->setBool("attack", true);
  anim->advance(0.01f);
  ASSERT_EQ(anim->stateName(), "attack");
  anim->advance(0.5f);  // played through, condition false
  EXPECT_EQ(anim->stateName(), "attack");
  anim->setInt("state", 1);
  anim->advance(0.01f);
  EXPECT_EQ(anim->stateName(), "idle");
  anim->advance(0.01f);  // "attack" still raised: in again, now with the condition true
  ASSERT_EQ(anim->stateName(), "attack");
  anim->advance(0.1f);
  EXPECT_EQ(anim->stateName(), "attack");
}

TEST_F(AnimatorTest, IntConditionsCompareWithTheirValue) {
  struct Case {
    Op op;
    int value, param;
    bool taken;
  };
  const Case cases[] = {
      {Op::Equals, 2, 2, true},     {Op::Equals, 2, 3, false}, {Op::NotEquals, 2, 3, true},
      {Op::NotEquals, 2, 2, false}, {Op::Greater, 2, 3, true}, {Op::Greater, 2, 2, false},
      {Op::Less, 2, 1, true},       {Op::Less, 2, 2, false},   {Op::Less, 0, -1, true},
  };
  for (const Case& c : cases) {
    graph.transitions = {{kIdle, kWalk, {{2, c.op, c.value}}, {}}};
    anim->setGraph(&graph);
    anim->setInt("state", c.param);
    anim->advance(0.01f);
    EXPECT_EQ(anim->stateName(), c.taken ? "walk" : "idle")
        << "op " << static_cast<int>(c.op) << " value " << c.value << " param " << c.param;
  }
}

TEST_F(AnimatorTest, NormalisedTimeGrowsPastOneAndStateSpeedScalesIt) {
  anim->setBool("walk", true);
  anim->advance(0.01f);
  ASSERT_EQ(anim->stateName(), "walk");
  anim->advance(0.75f);  // speed 2: 1.5 s of a 1 s clip
  EXPECT_NEAR(anim->timeInState(), 1.5f, 1e-5f);
  EXPECT_NEAR(anim->normalizedTime(), 1.5f, 1e-5f);
  EXPECT_TRUE(anim->playedThrough("walk"));
  EXPECT_EQ(sprite->frame(), "m/walk2");  // looping: frame 6 of 4 wraps to 2
}

TEST_F(AnimatorTest, SpriteShowsTheClipFrameAtTheCurrentTime) {
  const std::pair<float, const char*> steps[] = {
      {0.1f, "m/idle0"}, {0.2f, "m/idle1"}, {0.3f, "m/idle0"}, {0.2f, "m/idle1"}};
  for (auto [dt, want] : steps) {
    anim->advance(dt);
    EXPECT_EQ(sprite->frame(), want) << "at " << anim->timeInState();
  }
}

// Idle shows each of its two frames for 0.25 s. Small steps cross every change of frame,
// forwards and then with the clock running backwards (a state played at speed -1), past 0.
TEST_F(AnimatorTest, SpriteFollowsEveryFrameChangeBothWays) {
  const char* const forwards[] = {
      "m/idle0", "m/idle0", "m/idle0", "m/idle1", "m/idle1", "m/idle1",
      "m/idle1", "m/idle0", "m/idle0", "m/idle0", "m/idle1"};  // 0.07 to 0.77 s
  for (const char* want : forwards) {
    anim->advance(0.07f);
    EXPECT_EQ(sprite->frame(), want) << "at " << anim->timeInState();
  }
  graph.states[kIdle].speed = -1;
  const char* const backwards[] = {"m/idle0", "m/idle0", "m/idle0", "m/idle1", "m/idle1",
                                   "m/idle1", "m/idle1", "m/idle0", "m/idle0", "m/idle0"};
  for (const char* want : backwards) {  // 0.70 down to 0.07 s
    anim->advance(0.07f);
    EXPECT_EQ(sprite->frame(), want) << "at " << anim->timeInState();
  }
  anim->advance(0.14f);  // -0.07 s: the loop's last frame
  EXPECT_EQ(sprite->frame(), "m/idle1") << "at " << anim->timeInState();
  anim->advance(0.21f);  // -0.28 s
  EXPECT_EQ(sprite->frame(), "m/idle0") << "at " << anim->timeInState();
}

TEST_F(AnimatorTest, UnknownOrMistypedParameterIsLoggedOnceAndIgnored) {
  eng::LogCapture log;
  for (int i = 0; i < 3; ++i) anim->setBool("run", true);
  EXPECT_FALSE(anim->getBool("run"));
  anim->setBool("state", true);  // an int parameter: left alone
  EXPECT_EQ(anim->getInt("state"), 0);
  EXPECT_EQ(anim->getInt("walk"), 0);
  EXPECT_EQ(log.lines().size(), 3u);  // "run", "state" as a bool, "walk" as an int
  EXPECT_NE(log.lines()[0].find("'run'"), std::string::npos);

  eng::Animator& bare = box.scene().create("Bare").add<eng::Animator>();
  bare.setInt("state", 2);
  bare.advance(0.1f);
  EXPECT_EQ(bare.getInt("state"), 0);
  EXPECT_EQ(bare.stateName(), "");
  EXPECT_FALSE(bare.playedThrough(""));
}

/// Sets "walk" in its frame step and notes the animator's state in its late frame step.
struct AnimDriver : eng::Behaviour {
  ENG_COMPONENT(AnimDriver)
  std::string seenLate;
  void frame() override { object().get<eng::Animator>()->setBool("walk", true); }
  void lateFrame() override { seenLate = object().get<eng::Animator>()->stateName(); }
};
ENG_REGISTER(AnimDriver);

TEST_F(AnimatorTest, SceneAdvancesAnimatorsAfterFrameStepsAndBeforeLateSteps) {
  auto& driver = anim->object().add<AnimDriver>();
  box.frames(1);
  EXPECT_EQ(driver.seenLate, "walk");
  box.frames(29);
  EXPECT_NEAR(anim->timeInState(), 2 * 29 / 60.0f, 1e-4f);
  anim->object().setActive(false);
  box.frames(10);
  EXPECT_NEAR(anim->timeInState(), 2 * 29 / 60.0f, 1e-4f);  // inactive: paused
}

}  // namespace
