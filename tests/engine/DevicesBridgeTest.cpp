// Keys, pads and fingers on the play scene's on-screen control buttons, from device events
// through the frame's input, the pointer dispatch and the key bridge, with the shipped mapping.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DevicesTestKit.h"
#include "engine/core/Registry.h"
#include "engine/input/ControlBridge.h"
#include "engine/input/SdlInput.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerDispatch.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiRect.h"
#include "support/TestSupport.h"

namespace {

using namespace devices_test;
using Events = std::vector<std::string>;

// Drives a row of on-screen buttons with made-up SDL events and compares the log of what the
// buttons did. An event goes through send() to the device; the next frame's input hook passes the
// pointer events to the scene and then lets the bridge turn mapped controls into presses. Each
// button calls the ControlProbe on its own object, which appends a line to the shared log
// g_events. Nothing reaches the log until box.frames() runs, so tests send first, step frames,
// then compare. The fixture clears the log for each test, as it outlives them.
Events g_events;

/// Writes "<button>.press", "<button>.release", "<button>.click" for its own button's events.
struct ControlProbe : eng::Behaviour {
  ENG_COMPONENT(ControlProbe)
  void Press() { g_events.push_back(object().name() + ".press"); }
  void Release() { g_events.push_back(object().name() + ".release"); }
  void Click() { g_events.push_back(object().name() + ".click"); }
};
ENG_REGISTER(ControlProbe);
// Makes the method callable by name from data: buildControls binds buttons with text such as
// "ControlProbe.Press@ButtonJump", which is class, operation and object.
ENG_OPERATION(ControlProbe, Press);
ENG_OPERATION(ControlProbe, Release);
ENG_OPERATION(ControlProbe, Click);

// The on-screen controls, in a row along the bottom of a 1280×720 screen (canvas scale 1).
const char* const kButtons[] = {"ButtonLeft",     "ButtonRight",   "ButtonJump",     "ButtonAttack",
                                "ButtonFireArea", "ButtonIceArea", "ButtonWindArea", "ButtonFinal",
                                "ButtonDoor",     "ButtonHome"};
// Buttons are 100 wide with a gap of 10 between them. Ten of them end at 9 * 110 + 100 = 1090,
// within the 1280 of the screen.
constexpr float kStride = 110, kSide = 100;

// An unknown name gives -1, which finger() would turn into a point left of the screen, (-110 + 50)
// / 1280, so a misspelt button shows up as a touch that hits nothing.
int indexOf(const std::string& button) {
  for (int i = 0; i < static_cast<int>(std::size(kButtons)); ++i)
    if (button == kButtons[i]) return i;
  return -1;
}

class DevicesBridge : public ::testing::Test {
 protected:
  DevicesBridge() {
    g_events.clear();
    box.input.setBackend(&device);
    // The order matters: beginFrame opens the frame's input before either consumer reads it. The
    // hook receives the scene as an argument, so it follows the engine to a new scene without
    // being set again.
    box.engine.setInputHook([this](eng::Scene& s) {
      box.input.beginFrame();
      eng::dispatchPointers(s, box.input.pointerEvents());
      bridge.update(s, box.input);
    });
    buildControls(box.scene());
  }

  // Static and given its scene, so that a test can put the same controls into a second scene
  // before the engine switches to it.
  static void buildControls(eng::Scene& scene) {
    auto& canvas = scene.create("Canvas");
    canvas.add<eng::Canvas>();
    float x = 0;
    for (const char* name : kButtons) {
      auto& o = scene.create(name, &canvas);
      auto& r = o.add<eng::UiRect>();
      // Anchors and pivot all sit at the bottom left corner, so position is the button's own lower
      // left corner measured from that of the screen. finger() relies on this.
      r.anchorMin = r.anchorMax = r.pivot = {0, 0};
      r.position = {x, 0};
      r.size = {kSide, kSide};
      o.add<ControlProbe>();
      auto& b = o.add<eng::UiButton>();
      b.onPress = {std::string("ControlProbe.Press@") + name};
      b.onRelease = {std::string("ControlProbe.Release@") + name};
      b.onClick = {std::string("ControlProbe.Click@") + name};
      x += kStride;
    }
  }
  // Looks in the current scene each time, so it finds the new button after a scene change. Both
  // lookups are dereferenced unchecked: the scene must hold a button of that name.
  eng::UiButton& button(const std::string& name) {
    return *box.scene().find(name)->get<eng::UiButton>();
  }
  /// A finger event on the middle of an on-screen button.
  static SDL_Event finger(Uint32 type, SDL_TouchID touch, SDL_FingerID id,
                          const std::string& button) {
    // Finger positions are fractions of the screen, with y counted from the top, hence the
    // subtraction from 1. ButtonAttack has index 3, so x is (3 * 110 + 50) / 1280, about 0.297,
    // and y is 1 - 50 / 720, about 0.931.
    const float x = (static_cast<float>(indexOf(button)) * kStride + kSide / 2) / 1280.0f;
    return fingerEvent(type, touch, id, x, 1.0f - (kSide / 2) / 720.0f);
  }
  void send(const SDL_Event& e) { device.handle(e); }

  // Member order matters: device and bridge are built from map, so it comes first. The box comes
  // last and is therefore destroyed first, while the device and bridge its input and hook refer to
  // still exist.
  eng::InputMap map = realMap();
  eng::SdlInput device{map};
  eng::ControlBridge bridge{map.controls};
  test::Sandbox box;
};

TEST_F(DevicesBridge, DesktopKeysAndPadPressTheirOnScreenButtons) {
  auto key = [](SDL_Keycode k) { return std::pair{keyEvent(true, k), keyEvent(false, k)}; };
  auto pad = [](SDL_GameControllerButton b) {
    return std::pair{padButtonEvent(true, 1, b), padButtonEvent(false, 1, b)};
  };
  // A stick or trigger has no release event of its own; moving the axis back to 0 ends the press.
  auto stick = [](SDL_GameControllerAxis a, float to) {
    return std::pair{padAxisEvent(1, a, to), padAxisEvent(1, a, 0)};
  };
  const std::pair<const char*, std::pair<SDL_Event, SDL_Event>> inputs[] = {
      {"ButtonLeft", key(SDLK_LEFT)},
      {"ButtonLeft", key(SDLK_a)},
      {"ButtonRight", key(SDLK_RIGHT)},
      {"ButtonRight", key(SDLK_d)},
      {"ButtonJump", key(SDLK_SPACE)},
      {"ButtonAttack", key(SDLK_j)},
      {"ButtonFireArea", key(SDLK_k)},
      {"ButtonIceArea", key(SDLK_l)},
      {"ButtonWindArea", key(SDLK_SEMICOLON)},
      {"ButtonFinal", key(SDLK_i)},
      {"ButtonDoor", key(SDLK_w)},
      {"ButtonHome", key(SDLK_ESCAPE)},
      {"ButtonLeft", stick(SDL_CONTROLLER_AXIS_LEFTX, -1)},
      {"ButtonRight", stick(SDL_CONTROLLER_AXIS_LEFTX, 0.8f)},
      {"ButtonJump", pad(SDL_CONTROLLER_BUTTON_A)},
      {"ButtonAttack", pad(SDL_CONTROLLER_BUTTON_X)},
      {"ButtonFireArea", pad(SDL_CONTROLLER_BUTTON_LEFTSHOULDER)},
      {"ButtonIceArea", pad(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER)},
      {"ButtonWindArea", stick(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 1)},
      {"ButtonFinal", stick(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1)},
      {"ButtonHome", pad(SDL_CONTROLLER_BUTTON_START)},
  };
  // Several rows share a button, so the running number tells which input failed.
  int n = 0;
  for (const auto& [name, events] : inputs) {
    SCOPED_TRACE(std::string(name) + ", input " + std::to_string(n++));
    const std::string b = name;
    g_events.clear();
    send(events.first);
    box.frames(2);  // held: one press only
    EXPECT_EQ(g_events, Events{b + ".press"});
    EXPECT_TRUE(button(b).isPressed());
    send(events.second);
    box.frames(1);
    EXPECT_EQ(g_events, (Events{b + ".press", b + ".release", b + ".click"}));
    EXPECT_FALSE(button(b).isPressed());
  }
}

// Both events arrive before a single frame, at whose end the key is already up. Looking only at
// whether the key is held would miss the tap; all three log lines must still come out of that one
// frame.
TEST_F(DevicesBridge, ATapBetweenTwoFramesStillPressesAndReleases) {
  send(keyEvent(true, SDLK_SPACE));
  send(keyEvent(false, SDLK_SPACE));
  box.frames(1);
  EXPECT_EQ(g_events, (Events{"ButtonJump.press", "ButtonJump.release", "ButtonJump.click"}));
}

// Each holder brings its own press, release and click, so the log shows each twice, but the button
// counts as pressed until the last holder lets go.
TEST_F(DevicesBridge, AKeyAndAFingerOnOneButtonEachHoldIt) {
  send(finger(SDL_FINGERDOWN, 1, 1, "ButtonAttack"));
  send(keyEvent(true, SDLK_j));
  box.frames(1);
  send(keyEvent(false, SDLK_j));
  box.frames(1);
  EXPECT_TRUE(button("ButtonAttack").isPressed()) << "the finger still holds it";
  send(finger(SDL_FINGERUP, 1, 1, "ButtonAttack"));
  box.frames(1);
  EXPECT_FALSE(button("ButtonAttack").isPressed());
  EXPECT_EQ(g_events, (Events{"ButtonAttack.press", "ButtonAttack.press", "ButtonAttack.release",
                              "ButtonAttack.click", "ButtonAttack.release", "ButtonAttack.click"}));
}

TEST_F(DevicesBridge, TwoFingersPressTwoButtonsAndTheirMouseCopyNothing) {
  // Two thumbs, from two touch devices; SDL copies the first touch to a mouse as well.
  send(finger(SDL_FINGERDOWN, 42, 7, "ButtonLeft"));
  // The point (50, 670) is the middle of ButtonLeft, 50 up from the bottom of 720. If this copy
  // counted as a pointer, a second ButtonLeft.press would appear in the log.
  send(mouseButtonEvent(true, SDL_TOUCH_MOUSEID, 50, 670));
  send(finger(SDL_FINGERDOWN, -9000, 8, "ButtonAttack"));
  box.frames(1);
  EXPECT_EQ(g_events, (Events{"ButtonLeft.press", "ButtonAttack.press"}));
  EXPECT_TRUE(button("ButtonLeft").isPressed() && button("ButtonAttack").isPressed());
  send(finger(SDL_FINGERUP, 42, 7, "ButtonLeft"));
  send(mouseButtonEvent(false, SDL_TOUCH_MOUSEID, 50, 670));
  box.frames(1);
  EXPECT_FALSE(button("ButtonLeft").isPressed());
  EXPECT_TRUE(button("ButtonAttack").isPressed());
  send(finger(SDL_FINGERUP, -9000, 8, "ButtonAttack"));
  box.frames(1);
  EXPECT_EQ(g_events, (Events{"ButtonLeft.press", "ButtonAttack.press", "ButtonLeft.release",
                              "ButtonLeft.click", "ButtonAttack.release", "ButtonAttack.click"}));
}

TEST_F(DevicesBridge, AKeyHeldAcrossASceneLoadPressesNothingThere) {
  send(keyEvent(true, SDLK_j));
  box.frames(1);
  auto next = std::make_unique<eng::Scene>("Next", &box.engine.services());
  // The new scene has a button of the same name, so a hold carried over from the old scene would
  // show up as a press.
  buildControls(*next);
  box.engine.setScene(std::move(next));
  box.frames(1);
  EXPECT_FALSE(button("ButtonAttack").isPressed());
  send(keyEvent(false, SDLK_j));
  box.frames(1);
  // The log was not cleared at the switch; its single line is the press from the first scene.
  EXPECT_EQ(g_events, Events{"ButtonAttack.press"}) << "no release or click in the new scene";
  send(keyEvent(true, SDLK_j));
  box.frames(1);
  EXPECT_TRUE(button("ButtonAttack").isPressed()) << "the next press works there";

  // A scene without the buttons: keys press nothing.
  box.engine.setScene(std::make_unique<eng::Scene>("Empty", &box.engine.services()));
  // Drops the lines of the earlier scenes, so whatever is logged from here on comes from the empty
  // one. The J key is still down at this point, which makes its release part of the check.
  g_events.clear();
  send(keyEvent(false, SDLK_j));
  send(keyEvent(true, SDLK_SPACE));
  box.frames(1);
  send(keyEvent(false, SDLK_SPACE));
  box.frames(1);
  EXPECT_TRUE(g_events.empty());
}

}  // namespace
