// The dust puff over its real template, and over one whose graph starts elsewhere.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/ObjectRef.h"
#include "support/GameSandbox.h"

namespace {

// Runs the real template frame by frame until its "dust" state has played through, checking that
// the puff is still there at each step, then allows one more frame for it to go.
TEST(DustTest, GoesInTheFrameAfterItsPuffHasPlayedThrough) {
  test::GameSandbox g;
  eng::Object& o = g.spawn("dust", {0, 0});
  eng::ObjectRef puff = &o;
  const auto& anim = *o.get<eng::Animator>();
  while (!anim.playedThrough("dust")) {
    ASSERT_TRUE(puff);
    // Ends the loop with a failure if the state never plays through.
    ASSERT_LT(g.scene().clock().time, 3);
    g.frames(1);
  }
  g.frames(1);
  EXPECT_FALSE(puff);
}

TEST(DustTest, StaysWhilePlayingAnyOtherState) {
  test::GameSandbox g;
  // The graph enters at "settle" and lists no way on to "dust", so that state exists but is not
  // reached.
  g.assets.provide("anim/dust_settling.json", R"({
    "name": "dust_settling", "entry": "settle",
    "states": [{"name": "settle", "frames": ["dust/puff_3"], "length": 0.2, "loop": false},
               {"name": "dust", "frames": ["dust/puff_0"], "length": 0.2, "loop": false}]})");
  g.assets.provide("templates/dust_settling.json", R"({
    "name": "dust_settling",
    "components": [{"class": "Sprite"}, {"class": "Animator", "graph": "dust_settling"},
                   {"class": "Dust"}]})");
  eng::Object& o = g.spawn("dust_settling", {0, 0});
  eng::ObjectRef puff = &o;
  // One second, five times the 0.2 s that "settle" lasts.
  g.frames(60);
  EXPECT_TRUE(o.get<eng::Animator>()->playedThrough("settle"));
  EXPECT_TRUE(puff);
}

}  // namespace
