// The windowed loop, driven pass by pass with SDL's dummy video and audio drivers: events
// pushed into SDL's queue reach the on-screen buttons (a key through the control mapping, two
// fingers at once), F11 switches to the whole desktop, SDL_QUIT ends the run, and losing the
// focus (or a hidden page) stops the game's time and its sound without a jump when it comes
// back.
#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <thread>

#include "app/FrameTimer.h"
#include "app/WindowRun.h"
#include "engine/audio/MixerAudio.h"
#include "engine/ui/UiButton.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A scene "Pads" on a 320×180 canvas: the jump, left and right control buttons, 60×60 each,
// with their lower-left corners at (20, 20), (120, 20) and (220, 20); the real input mapping
// presses ButtonJump with the space bar.
class WindowLoop : public ::testing::Test {
 protected:
  WindowLoop() {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    fs::create_directories(root / "scenes");
    std::ofstream(root / "layers.json") << R"({"layers": {"0": "Default"}, "off": []})";
    fs::copy_file(fs::path(SPELLWARD_SOURCE_ASSETS) / "input.json", root / "input.json");
    std::string buttons;
    int x = 20;
    for (const char* name : {"ButtonJump", "ButtonLeft", "ButtonRight"}) {
      if (!buttons.empty()) buttons += ",";
      buttons += R"({"name": ")" + std::string(name) + R"(", "components": [
          {"class": "UiRect", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
           "position": [)" +
                 std::to_string(x) + R"(, 20], "size": [60, 60]},
          {"class": "UiImage"}, {"class": "UiButton"}]})";
      x += 100;
    }
    std::ofstream(root / "scenes" / "Pads.json") << R"({"name": "Pads", "objects": [
        {"name": "Canvas", "components": [
           {"class": "Canvas", "referenceWidth": 320, "referenceHeight": 180}],
         "children": [)" + buttons + "]}]}";
    options.windowSize = app::ScreenSize{320, 180};
    options.seconds = 10;  // a safety net: every test ends its run with SDL_QUIT
    options.scene = "Pads";
  }
  ~WindowLoop() override {
    unsetenv("SDL_VIDEODRIVER");
    unsetenv("SDL_AUDIODRIVER");
  }

  static void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
  static void key(bool down, SDL_Keycode sym) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = sym;
    push(e);
  }
  // `x`, `y` in pixels of the 320×180 window from its lower-left corner.
  static void finger(bool down, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = down ? SDL_FINGERDOWN : SDL_FINGERUP;
    e.tfinger.touchId = 7;
    e.tfinger.fingerId = id;
    e.tfinger.x = x / 320;
    e.tfinger.y = 1 - y / 180;
    push(e);
  }
  static void windowEvent(app::WindowRun& run, SDL_WindowEventID what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    e.window.windowID = SDL_GetWindowID(run.window().handle());
    push(e);
  }
  static void quit() {
    SDL_Event e{};
    e.type = SDL_QUIT;
    push(e);
  }
  // Which of the three buttons are held: "J", "L", "R" or "-" for each.
  static std::string held(app::WindowRun& run) {
    std::string out;
    for (const char* name : {"ButtonJump", "ButtonLeft", "ButtonRight"})
      out += run.engine().scene()->find(name)->get<eng::UiButton>()->isPressed() ? name[6] : '-';
    return out;
  }

  test::TempFolder folder{"spellward-loop"};
  const fs::path& root = folder.path();
  app::Options options;
};

TEST_F(WindowLoop, KeysAndTwoFingersPressTheOnScreenButtons) {
  std::ostringstream err;
  app::WindowRun run(options, root, err);
  std::map<long long, std::string> seen;  // pass -> buttons held when it began
  bool fullscreenAfterF11 = false;
  run.setPassHook([&](app::WindowRun& r) {
    const long long pass = r.passes();
    seen[pass] = held(r);
    switch (pass) {
      case 2:
        key(true, SDLK_SPACE);
        break;
      case 3:
        key(false, SDLK_SPACE);
        finger(true, 1, 150, 50);  // on left
        finger(true, 2, 250, 50);  // and on right, in the same frame
        break;
      case 4:
        finger(false, 1, 150, 50);
        finger(false, 2, 250, 50);
        break;
      case 5:
        key(true, SDLK_F11);
        key(false, SDLK_F11);
        break;
      case 6:
        fullscreenAfterF11 = r.window().fullscreen();
        quit();
        break;
    }
  });
  EXPECT_FALSE(run.window().fullscreen());
  app::RunSummary s = run.run();

  const std::map<long long, std::string> want = {{1, "---"}, {2, "---"}, {3, "J--"},
                                                 {4, "-LR"}, {5, "---"}, {6, "---"}};
  EXPECT_EQ(seen, want);
  EXPECT_TRUE(fullscreenAfterF11);
  EXPECT_EQ(s.frames, 5) << "SDL_QUIT ends the run before its frame";
  EXPECT_EQ(s.scene, "Pads");
}

TEST_F(WindowLoop, LosingTheFocusStopsTheGamesTimeAndSoundUntilItComesBack) {
  std::ostringstream err;
  app::WindowRun run(options, root, err);
  auto* mixer = dynamic_cast<eng::MixerAudio*>(&run.audio());
  ASSERT_NE(mixer, nullptr) << "the dummy audio driver opens the mixer: " << err.str();

  constexpr double kAway = 0.3;  // seconds in the background
  struct Seen {
    bool paused, soundPaused;
    long long frames;
    double time;
    float frameTime;
  };
  std::vector<Seen> seen;
  Clock::time_point lostAt;
  long long resumedAt = -1;
  run.setPassHook([&](app::WindowRun& r) {
    const eng::Clock& clock = r.engine().scene()->clock();
    seen.push_back(
        {r.paused(), mixer->paused(), r.engine().framesRun(), clock.time, clock.frameTime});
    const long long pass = r.passes();
    if (pass == 4) {
      windowEvent(r, SDL_WINDOWEVENT_FOCUS_LOST);
      lostAt = Clock::now();
    } else if (pass > 4 && resumedAt < 0 &&
               Clock::now() - lostAt >= std::chrono::duration<double>(kAway)) {
      windowEvent(r, SDL_WINDOWEVENT_FOCUS_GAINED);
      resumedAt = pass;
    } else if (resumedAt > 0 && pass == resumedAt + 3) {
      quit();
    }
  });
  run.run();

  ASSERT_GT(resumedAt, 5);
  const Seen& before = seen[4];  // as pass 5 began: the focus went in pass 4
  EXPECT_TRUE(before.paused);
  EXPECT_TRUE(before.soundPaused);
  for (long long p = 5; p < resumedAt; ++p) {
    SCOPED_TRACE("pass " + std::to_string(p + 1));
    EXPECT_TRUE(seen[p].paused);
    EXPECT_EQ(seen[p].frames, before.frames) << "no frame runs in the background";
    EXPECT_EQ(seen[p].time, before.time);
  }
  const Seen& back = seen[resumedAt];  // after the first frame back
  EXPECT_FALSE(back.paused);
  EXPECT_FALSE(back.soundPaused);
  EXPECT_EQ(back.frames, before.frames + 1);
  EXPECT_LT(back.frameTime, 0.05f) << "the time away is not handed to the game";
  EXPECT_NEAR(back.time, before.time + back.frameTime, 1e-6);
}

TEST(WindowFrameTimer, HandsOutRealTimeCappedAndForgetsWhatCameBeforeARestart) {
  using namespace std::chrono_literals;
  const Clock::time_point t0{};
  app::FrameTimer timer(t0);
  EXPECT_FLOAT_EQ(timer.tick(t0 + 16ms), 0.016f);
  EXPECT_FLOAT_EQ(timer.tick(t0 + 48ms), 0.032f) << "counted from the previous tick";
  EXPECT_FLOAT_EQ(timer.tick(t0 + 5s), app::FrameTimer::kMaxFrameTime) << "a stall is capped";
  timer.restart(t0 + 10s);
  EXPECT_FLOAT_EQ(timer.tick(t0 + 10s + 20ms), 0.020f);
  EXPECT_FLOAT_EQ(timer.tick(t0 + 10s + 10ms), 0.0f) << "a clock going back gives no negative time";
}

TEST_F(WindowLoop, AHiddenPageStopsTheGameAndItsSoundAndUnpacedPassesGoOnWithoutIt) {
  std::ostringstream err;
  app::WindowRun run(options, root, err);
  auto* mixer = dynamic_cast<eng::MixerAudio*>(&run.audio());
  ASSERT_NE(mixer, nullptr) << "the dummy audio driver opens the mixer: " << err.str();
  run.setPaced(false);

  ASSERT_TRUE(run.pass());
  ASSERT_TRUE(run.pass());
  EXPECT_EQ(run.engine().framesRun(), 2);
  run.setHidden(true);
  EXPECT_TRUE(run.paused());
  EXPECT_TRUE(mixer->paused());
  const double hiddenAt = run.engine().scene()->clock().time;
  const auto lostAt = Clock::now();
  while (Clock::now() - lostAt < std::chrono::milliseconds(200)) ASSERT_TRUE(run.pass());
  EXPECT_GT(run.passes(), 3);
  EXPECT_EQ(run.engine().framesRun(), 2) << "no frame runs while hidden";
  EXPECT_EQ(run.engine().scene()->clock().time, hiddenAt);

  run.setHidden(false);
  EXPECT_FALSE(run.paused());
  EXPECT_FALSE(mixer->paused());
  ASSERT_TRUE(run.pass());
  EXPECT_EQ(run.engine().framesRun(), 3);
  EXPECT_LT(run.engine().scene()->clock().frameTime, 0.05f)
      << "the time away is not handed to the game";
}

}  // namespace
