// The frame's input: presses seen in the frame they happen, holds across frames, axes,
// pointer events, and scripts by frame number.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"

namespace {

class InputTest : public ::testing::Test {
 protected:
  eng::ScriptedInput script;
  eng::Input input{&script};
  // "held/down/up" of a button after the next frame.
  std::string frame(const std::string& button) {
    input.beginFrame();
    return std::string(input.buttonHeld(button) ? "H" : "-") +
           (input.buttonWentDown(button) ? "D" : "-") + (input.buttonWentUp(button) ? "U" : "-");
  }
};

TEST_F(InputTest, WentDownOnlyInItsFrameHeldUntilReleased) {
  EXPECT_EQ(frame("Jump"), "---");
  script.holdButton("Jump");
  EXPECT_FALSE(input.buttonHeld("Jump")) << "nothing changes before the next frame";
  EXPECT_EQ(frame("Jump"), "HD-");
  EXPECT_EQ(frame("Jump"), "H--");
  EXPECT_EQ(frame("Jump"), "H--");
  script.releaseButton("Jump");
  EXPECT_EQ(frame("Jump"), "--U");
  EXPECT_EQ(frame("Jump"), "---");
}

TEST_F(InputTest, PressesWithinOneFrame) {
  // A tap is held for one frame.
  script.pressButton("Fire1");
  EXPECT_EQ(frame("Fire1"), "HD-");
  EXPECT_EQ(frame("Fire1"), "--U");
  // Down and up before one frame: it went both ways, and is not held at the end.
  script.holdButton("Fire1");
  script.releaseButton("Fire1");
  EXPECT_EQ(frame("Fire1"), "-DU");
  // Repeated downs of a held button (key repeat) are no new press.
  script.holdButton("Fire3");
  EXPECT_EQ(frame("Fire3"), "HD-");
  script.holdButton("Fire3");
  EXPECT_EQ(frame("Fire3"), "H--");
}

TEST_F(InputTest, KeysAndButtonsAreSeparateNames) {
  script.holdKey("w");
  script.pressKey("space");
  input.beginFrame();
  EXPECT_TRUE(input.keyHeld("w"));
  EXPECT_TRUE(input.keyWentDown("w"));
  EXPECT_TRUE(input.keyWentDown("space"));
  EXPECT_FALSE(input.buttonHeld("w"));
  EXPECT_FALSE(input.keyHeld("a"));
  input.beginFrame();
  EXPECT_TRUE(input.keyHeld("w"));
  EXPECT_FALSE(input.keyWentDown("w"));
  EXPECT_FALSE(input.keyHeld("space"));
  EXPECT_TRUE(input.keyWentUp("space"));
}

TEST_F(InputTest, AxisKeepsItsValueWithinRange) {
  script.setAxis("Horizontal", -1);
  EXPECT_EQ(input.axisRaw("Horizontal"), 0.0f);
  input.beginFrame();
  EXPECT_EQ(input.axisRaw("Horizontal"), -1.0f);
  input.beginFrame();
  EXPECT_EQ(input.axisRaw("Horizontal"), -1.0f) << "an axis stays until it is set again";
  script.setAxis("Horizontal", 4);
  input.beginFrame();
  EXPECT_EQ(input.axisRaw("Horizontal"), 1.0f);
  EXPECT_EQ(input.axisRaw("Vertical"), 0.0f);
}

TEST_F(InputTest, PointerEventsBelongToOneFrameInOrder) {
  script.pointerDown(1, 10, 20);
  script.pointerDown(2, 300, 40);
  script.pointerUp(1, 12, 21);
  input.beginFrame();
  const auto& ev = input.pointerEvents();
  ASSERT_EQ(ev.size(), 3u);
  EXPECT_EQ(ev[0].id, 1);
  EXPECT_EQ(ev[0].kind, eng::PointerEvent::Kind::Down);
  EXPECT_EQ(ev[1].screen, (eng::Vec2{300, 40}));
  EXPECT_EQ(ev[2].kind, eng::PointerEvent::Kind::Up);
  input.beginFrame();
  EXPECT_TRUE(input.pointerEvents().empty());
}

TEST_F(InputTest, ScriptRunsBeforeTheFrameItNames) {
  script.at(2, [](eng::ScriptedInput& s) { s.holdButton("Jump"); });
  script.at(4, [](eng::ScriptedInput& s) { s.releaseButton("Jump"); });
  std::string seen;
  for (int i = 0; i < 6; ++i) seen += frame("Jump") + " ";
  EXPECT_EQ(seen, "--- --- HD- H-- --U --- ");
  EXPECT_THROW(script.at(3, [](eng::ScriptedInput&) {}), std::invalid_argument);
}

}  // namespace
