// The play field camera's kick on a heavy blow: a few pixels at most, back where its follower
// puts it within a fifth of a second, and none at all when switched off, by its designer or by
// the player's setting on the return panel, which holds for the rest of the run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/ui/UiText.h"
#include "game/flow/CameraShake.h"
#include "game/flow/MainCam.h"
#include "game/state/GameState.h"
#include "support/GameSandbox.h"

namespace {

/// 0.2 s of 1/60 s frames.
constexpr int kBackFrames = 12;

/// A field camera as the play scene has it, following a hero who stands still.
struct ShakenCamera {
  test::GameSandbox g;
  eng::Object* o = nullptr;
  eng::Camera* cam = nullptr;
  game::CameraShake* shake = nullptr;

  explicit ShakenCamera(int w = 1280, int h = 720) {
    g.engine.services().screenWidth = w;
    g.engine.services().screenHeight = h;
    o = &g.scene().create("Main Camera");
    cam = &o->add<eng::Camera>();
    cam->orthographicSize = 5.625f;
    o->add<game::MainCam>();
    shake = &o->add<game::CameraShake>();
    Follow(3, -1);
  }
  void Follow(float x, float y) {
    g.state().posx = x;
    g.state().posy = y;
    g.frames(1);
  }
  /// Where the follower alone puts the camera.
  eng::Vec3 Rest() { return {g.state().posx, g.state().posy, -10}; }
  /// How far the camera stands from rest, in screen pixels.
  float OffPx() {
    const eng::Vec3 p = o->position(), r = Rest();
    return std::hypot(p.x - r.x, p.y - r.y) * cam->pixelsPerUnit();
  }
  /// The offsets of `n` frames, each after its frame.
  std::vector<float> Run(int n) {
    std::vector<float> px;
    for (int i = 0; i < n; ++i) {
      g.frames(1);
      px.push_back(OffPx());
    }
    return px;
  }
};

TEST(CameraShakeTest, AKickJumpsAtMostSixPixelsOnItsFrameAndIsAtRestAFifthOfASecondLater) {
  struct Case {
    int w, h;
  };
  for (const Case c : {Case{1280, 720}, Case{1024, 768}, Case{2560, 1080}}) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
    ShakenCamera f(c.w, c.h);
    ASSERT_EQ(f.o->position(), f.Rest());
    f.g.state().kickCamera();
    const std::vector<float> px = f.Run(kBackFrames + 20);
    EXPECT_GT(px[0], 3) << "the blow's own frame shows it";
    EXPECT_LE(*std::max_element(px.begin(), px.end()), 6.0f + 1e-3f);
    for (std::size_t i = kBackFrames - 1; i < px.size(); ++i) EXPECT_EQ(px[i], 0) << "frame " << i;
    EXPECT_EQ(f.o->position(), f.Rest());
    EXPECT_EQ(f.g.state().cameraKicks, 0) << "taken";
  }
}

// Blows in a row start the swing again instead of adding up; the camera keeps following the
// hero under the shake and settles where the follower puts it.
TEST(CameraShakeTest, KicksEveryFrameNeverThrowItFurtherAndItSettlesOnTheFollowedHero) {
  ShakenCamera f;
  std::vector<float> px;
  for (int i = 0; i < 60; ++i) {
    f.g.state().kickCamera();
    f.Follow(3 + 0.05f * static_cast<float>(i), -1);
    px.push_back(f.OffPx());
  }
  EXPECT_LE(*std::max_element(px.begin(), px.end()), 6.0f + 1e-3f);
  EXPECT_GT(*std::min_element(px.begin(), px.end()), 3) << "every kick shows on its frame";
  const std::vector<float> after = f.Run(kBackFrames);
  EXPECT_EQ(after.back(), 0);
  EXPECT_EQ(f.o->position(), (eng::Vec3{3 + 0.05f * 59, -1, -10}));
}

TEST(CameraShakeTest, SwitchedOffTheViewStaysStillAndTheKicksDoNotWaitForItsReturn) {
  ShakenCamera f;
  f.shake->shake = false;
  for (int i = 0; i < 10; ++i) {
    f.g.state().kickCamera();
    f.g.frames(1);
    EXPECT_EQ(f.o->position(), f.Rest()) << "frame " << i;
  }
  f.shake->shake = true;
  for (float px : f.Run(kBackFrames)) EXPECT_EQ(px, 0);
}

TEST(CameraShakeTest, ThePlayersSettingOffKeepsTheViewStillOnABlowAndOnLetsItShake) {
  for (const bool setting : {false, true}) {
    SCOPED_TRACE(setting ? "shake on" : "shake off");
    ShakenCamera f;
    f.g.state().cameraShakeOn = setting;
    f.g.state().kickCamera();
    const std::vector<float> px = f.Run(kBackFrames);
    const float most = *std::max_element(px.begin(), px.end());
    if (setting)
      EXPECT_GT(most, 3);
    else
      EXPECT_EQ(most, 0);
    EXPECT_EQ(f.g.state().cameraKicks, 0) << "taken either way";
    EXPECT_EQ(f.o->position(), f.Rest());
  }
}

// The play field's camera carries the shake within its limits.
TEST(CameraShakeTest, ThePlayFieldsCameraShakesWithinSixPixelsAndAFifthOfASecond) {
  test::GameSandbox g;
  g.load("PlayScene");
  const eng::Object* cam = g.scene().find("Main Camera");
  ASSERT_NE(cam, nullptr);
  const auto* shake = cam->get<game::CameraShake>();
  ASSERT_NE(shake, nullptr);
  EXPECT_TRUE(shake->shake);
  EXPECT_GT(shake->shake_px, 0);
  EXPECT_LE(shake->shake_px, 6);
  EXPECT_LE(shake->shake_time, 0.2f);
}

// The return panel's shake row, tapped as a player taps it: the beam fired after "No" shakes
// the view or leaves it still as the row says, and the row's choice holds on the next visit to
// the field.
TEST(CameraShakeTest, TheReturnPanelsShakeRowSwitchesTheBeamsKickForTheRestOfTheRun) {
  auto text = [](test::GameSandbox& g, const char* name) {
    return g.scene().find(name)->get<eng::UiText>()->text;
  };
  // The largest offset of the view while the beam fires from a tap on its button.
  auto beam = [](test::GameSandbox& g) {
    const auto* shake = g.scene().find("Main Camera")->get<game::CameraShake>();
    g.tap("ButtonFinal");
    float most = 0;
    for (int i = 0; i < 30; ++i) {
      g.frames(1);
      most = std::max(most, std::hypot(shake->offset().x, shake->offset().y));
    }
    EXPECT_NE(g.scene().find("laser(Clone)"), nullptr) << "the beam fired";
    return most;
  };
  for (const bool switchOff : {false, true}) {
    SCOPED_TRACE(switchOff ? "switched off" : "left on");
    test::GameSandbox g;
    g.load("PlayScene");
    g.frames(2);
    g.tap("ButtonHome");
    EXPECT_EQ(text(g, "ShakeState"), "on");
    EXPECT_EQ(text(g, "ShakeSwitchLabel"), "Turn off");
    EXPECT_TRUE(g.scene().find("ShakeState")->get<eng::UiText>()->enabled)
        << "shown with the panel";
    if (switchOff) g.tap("ButtonShakeSwitch");
    EXPECT_EQ(g.state().cameraShakeOn, !switchOff);
    EXPECT_EQ(text(g, "ShakeState"), switchOff ? "off" : "on");
    EXPECT_EQ(text(g, "ShakeSwitchLabel"), switchOff ? "Turn on" : "Turn off");
    g.tap("ButtonHomeNo");
    g.frames(1);
    if (switchOff)
      EXPECT_EQ(beam(g), 0);
    else
      EXPECT_GT(beam(g), 0);
    if (!switchOff) continue;

    // Kept for the run: a trip to the start screen and back, and the row says so.
    g.tap("ButtonHome");
    g.tap("ButtonHomeYes");
    g.frames(1);
    ASSERT_EQ(g.scene().name(), "StartScene");
    g.load("PlayScene");
    g.frames(2);
    EXPECT_FALSE(g.state().cameraShakeOn);
    EXPECT_EQ(text(g, "ShakeState"), "off");
    EXPECT_EQ(beam(g), 0);
    g.tap("ButtonHome");
    g.tap("ButtonShakeSwitch");
    g.tap("ButtonHomeNo");
    g.frames(1);
    EXPECT_TRUE(g.state().cameraShakeOn);
    EXPECT_EQ(text(g, "ShakeSwitchLabel"), "Turn off");
  }
}

}  // namespace
