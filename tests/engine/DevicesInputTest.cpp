// The device input back end: keys, gamepads, mouse and fingers from SDL events, read through
// the frame's input with the shipped input mapping.
#include <gtest/gtest.h>

#include <vector>

#include "DevicesTestKit.h"
#include "engine/input/Input.h"
#include "engine/input/SdlInput.h"

namespace {

using namespace devices_test;
using eng::PointerEvent;
using Kind = PointerEvent::Kind;

class DevicesInput : public ::testing::Test {
 protected:
  void send(const SDL_Event& e) { device.handle(e); }
  void frame() { input.beginFrame(); }
  std::string button(const std::string& name) const { return buttonState(input, name); }
  std::string key(const std::string& name) const { return keyState(input, name); }
  float horizontal() const { return input.axisRaw("Horizontal"); }

  eng::SdlInput device{realMap()};
  eng::Input input{&device};
};

TEST_F(DevicesInput, KeysMakeTheNamedInputsAcrossFrames) {
  send(keyEvent(true, SDLK_j));
  send(keyEvent(true, SDLK_w));
  EXPECT_EQ(button("Fire1"), "---") << "nothing shows before the next frame";
  frame();
  EXPECT_EQ(button("Fire1"), "HD-");
  EXPECT_EQ(key("j"), "HD-");
  EXPECT_EQ(key("w"), "HD-");
  send(keyEvent(true, SDLK_w, true));  // key repeat
  frame();
  EXPECT_EQ(button("Fire1"), "H--");
  EXPECT_EQ(key("w"), "H--");
  send(keyEvent(false, SDLK_j));
  send(keyEvent(false, SDLK_w));
  frame();
  EXPECT_EQ(button("Fire1"), "--U");
  EXPECT_EQ(key("w"), "--U");
  frame();
  EXPECT_EQ(button("Fire1"), "---");

  // A tap between two frames went down and up; a held key stays held.
  send(keyEvent(true, SDLK_j));
  send(keyEvent(false, SDLK_j));
  send(keyEvent(true, SDLK_i));
  frame();
  EXPECT_EQ(button("Fire1"), "-DU");
  EXPECT_EQ(button("Fire3"), "HD-");
  frame();
  EXPECT_EQ(button("Fire3"), "H--");
  EXPECT_FALSE(input.buttonHeld("Fire1"));
}

TEST_F(DevicesInput, ArrowsAndLettersMoveAlongTheHorizontalAxis) {
  struct Step {
    SDL_Keycode key;
    bool down;
    float horizontal;
  };
  const Step steps[] = {
      {SDLK_LEFT, true, -1}, {SDLK_a, true, -1}, {SDLK_LEFT, false, -1}, {SDLK_d, true, 0},
      {SDLK_a, false, 1},    {SDLK_d, false, 0}, {SDLK_RIGHT, true, 1},  {SDLK_RIGHT, false, 0},
  };
  frame();
  EXPECT_EQ(horizontal(), 0.0f);
  for (const Step& s : steps) {
    send(keyEvent(s.down, s.key));
    frame();
    EXPECT_EQ(horizontal(), s.horizontal) << SDL_GetKeyName(s.key) << (s.down ? " down" : " up");
  }
}

TEST_F(DevicesInput, GamepadsMakeTheNamedInputs) {
  const SDL_JoystickID one = 7, two = 9;  // pads seen only through their events
  send(padButtonEvent(true, one, SDL_CONTROLLER_BUTTON_X));
  frame();
  EXPECT_EQ(button("Fire1"), "HD-");
  EXPECT_EQ(key("pad x"), "HD-");
  // A second pad on the same button: held until both let go.
  send(padButtonEvent(true, two, SDL_CONTROLLER_BUTTON_X));
  send(padButtonEvent(false, one, SDL_CONTROLLER_BUTTON_X));
  frame();
  EXPECT_EQ(button("Fire1"), "H--");
  send(padButtonEvent(false, two, SDL_CONTROLLER_BUTTON_X));
  frame();
  EXPECT_EQ(button("Fire1"), "--U");

  // The stick: a dead zone at rest, a press point with some give for the stick directions.
  struct Step {
    float stick;
    float horizontal;
    bool pushedRight;
  };
  const Step steps[] = {{0.2f, 0, false},    {0.6f, 0.6f, true}, {0.45f, 0.45f, true},
                        {0.3f, 0.3f, false}, {-0.2f, 0, false},  {-1, -1, false}};
  for (const Step& s : steps) {
    send(padAxisEvent(one, SDL_CONTROLLER_AXIS_LEFTX, s.stick));
    frame();
    EXPECT_NEAR(horizontal(), s.horizontal, 1e-4) << "stick at " << s.stick;
    EXPECT_EQ(input.keyHeld("pad leftx+"), s.pushedRight) << "stick at " << s.stick;
  }
  send(keyEvent(true, SDLK_RIGHT));
  frame();
  EXPECT_EQ(horizontal(), 1.0f) << "keys win over the stick";
  send(keyEvent(false, SDLK_RIGHT));

  // A trigger pulled is a button; a pad unplugged lets go of what it held.
  send(padAxisEvent(two, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1));
  send(padButtonEvent(true, two, SDL_CONTROLLER_BUTTON_X));
  frame();
  EXPECT_EQ(button("Fire3"), "HD-");
  EXPECT_EQ(button("Fire1"), "HD-");
  SDL_Event gone{};
  gone.type = SDL_CONTROLLERDEVICEREMOVED;
  gone.cdevice.which = two;
  send(gone);
  frame();
  EXPECT_EQ(button("Fire3"), "--U");
  EXPECT_EQ(button("Fire1"), "--U");
  EXPECT_EQ(horizontal(), -1.0f) << "the other pad's stick still counts";
}

TEST_F(DevicesInput, FingersAndMouseArePointersFromTheLowerLeft) {
  device.setScreenSize(1000, 500);
  // Fingers of any touch device, each its own id from 1; freed ids are used again.
  send(fingerEvent(SDL_FINGERDOWN, 123456789, 40, 0.1f, 0.2f));
  send(fingerEvent(SDL_FINGERDOWN, -3, 41, 0.5f, 0.5f));
  send(fingerEvent(SDL_FINGERMOTION, 123456789, 40, 0.2f, 0.2f));
  send(fingerEvent(SDL_FINGERUP, 123456789, 40, 0.2f, 0.2f));
  send(fingerEvent(SDL_FINGERDOWN, 123456789, 42, 0.9f, 1.0f));
  send(fingerEvent(SDL_FINGERMOTION, 5, 99, 0.3f, 0.3f));  // a finger never down
  // SDL's mouse made from touches: the fingers have said it all already.
  send(mouseButtonEvent(true, SDL_TOUCH_MOUSEID, 500, 250));
  send(mouseMotionEvent(SDL_TOUCH_MOUSEID, 510, 250));
  send(mouseButtonEvent(false, SDL_TOUCH_MOUSEID, 510, 250));
  send(fingerEvent(SDL_FINGERDOWN, SDL_MOUSE_TOUCHID, 0, 0.5f, 0.5f));  // and the other way
  // The real mouse is pointer 0: the left button only, moves only while it is down.
  send(mouseMotionEvent(0, 1, 1));
  send(mouseButtonEvent(true, 0, 10, 20, SDL_BUTTON_RIGHT));
  send(mouseButtonEvent(true, 0, 10, 20));
  send(mouseMotionEvent(0, 11, 20));
  send(mouseButtonEvent(false, 0, 11, 20));
  frame();
  const std::vector<PointerEvent> expected = {
      {1, Kind::Down, {100, 400}},      {2, Kind::Down, {500, 250}},
      {1, Kind::Move, {200, 400}},      {1, Kind::Up, {200, 400}},
      {1, Kind::Down, {900, 0}},        {0, Kind::Down, {10.5f, 479.5f}},
      {0, Kind::Move, {11.5f, 479.5f}}, {0, Kind::Up, {11.5f, 479.5f}},
  };
  const auto& got = input.pointerEvents();
  ASSERT_EQ(got.size(), expected.size());
  for (std::size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].id, expected[i].id) << i;
    EXPECT_EQ(got[i].kind, expected[i].kind) << i;
    EXPECT_NEAR(got[i].screen.x, expected[i].screen.x, 1e-3) << i;
    EXPECT_NEAR(got[i].screen.y, expected[i].screen.y, 1e-3) << i;
  }
  frame();
  EXPECT_TRUE(input.pointerEvents().empty());

  // On a high-density screen the window counts fewer units than the screen has pixels.
  device.setWindowSize(500, 250);
  send(mouseButtonEvent(true, 0, 10, 20));
  frame();
  ASSERT_EQ(input.pointerEvents().size(), 1u);
  EXPECT_NEAR(input.pointerEvents()[0].screen.x, 21, 1e-3);
  EXPECT_NEAR(input.pointerEvents()[0].screen.y, 459, 1e-3);
}

TEST_F(DevicesInput, LosingFocusLetsGoOfEverythingHeld) {
  send(keyEvent(true, SDLK_i));
  send(padButtonEvent(true, 3, SDL_CONTROLLER_BUTTON_X));
  send(padAxisEvent(3, SDL_CONTROLLER_AXIS_LEFTX, -0.8f));
  send(fingerEvent(SDL_FINGERDOWN, 1, 1, 0.5f, 0.5f));
  send(mouseButtonEvent(true, 0, 5, 5));
  frame();
  SDL_Event lost{};
  lost.type = SDL_WINDOWEVENT;
  lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  send(lost);
  send(keyEvent(false, SDLK_i));  // SDL's own key-ups for the lost focus change nothing
  frame();
  EXPECT_EQ(button("Fire3"), "--U");
  EXPECT_EQ(button("Fire1"), "--U");
  EXPECT_EQ(horizontal(), 0.0f);
  const auto& ups = input.pointerEvents();
  ASSERT_EQ(ups.size(), 2u);
  EXPECT_TRUE(ups[0].id == 1 && ups[0].kind == Kind::Up) << "the finger";
  EXPECT_TRUE(ups[1].id == 0 && ups[1].kind == Kind::Up) << "the mouse";
}

}  // namespace

// A pad plugged in through SDL's own event queue: a virtual one, so no device is needed.
TEST(DevicesPad, APlugInOpensThePadAndUnpluggingLetsGoOfIt) {
  ASSERT_EQ(SDL_Init(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
  {
    eng::SdlInput device{realMap()};
    eng::Input input{&device};
    auto pump = [&] {
      SDL_JoystickUpdate();
      for (SDL_Event e; SDL_PollEvent(&e);) device.handle(e);
      input.beginFrame();
    };
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(index, 0) << SDL_GetError();
    pump();
    // The test's own hold on the pad, to move its stick and buttons; SDL reports them only to
    // whoever opened it as a game controller.
    SDL_Joystick* stick = SDL_JoystickOpen(index);
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_X, 1);
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, -32768);
    pump();
    EXPECT_EQ(buttonState(input, "Fire1"), "HD-");
    EXPECT_EQ(input.axisRaw("Horizontal"), -1.0f);
    SDL_JoystickClose(stick);
    SDL_JoystickDetachVirtual(index);
    pump();
    EXPECT_EQ(buttonState(input, "Fire1"), "--U");
    EXPECT_EQ(input.axisRaw("Horizontal"), 0.0f);
  }
  SDL_Quit();
}
