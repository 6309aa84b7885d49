// A windowed run recorded and replayed, with SDL's dummy video and audio drivers: keys pressing
// the on-screen buttons through the input mapping, a mouse click and a change of the window's
// size, on real frame times. Replayed headless, and in a window again, it is the same game.
#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "app/App.h"
#include "app/RunTap.h"
#include "app/WindowRun.h"
#include "engine/core/GlobalState.h"
#include "engine/core/Log.h"
#include "game/flow/GameManager.h"
#include "game/state/GameState.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

class ReplayWindow : public ::testing::Test {
 protected:
  ReplayWindow() {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
  }
  ~ReplayWindow() override {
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
  // The left mouse button at window pixel (x, y) from the top-left.
  static void click(bool down, int x, int y) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    push(e);
  }
  static void quit() {
    SDL_Event e{};
    e.type = SDL_QUIT;
    push(e);
  }

  // A run in a window with `args`, what `hook` does before each pass, and its summary.
  std::string windowed(std::vector<std::string> args, const app::WindowRun::PassHook& hook) {
    eng::GlobalState::resetAll();
    eng::LogCapture quiet;
    app::Options o = app::parseOptions(args).options;
    std::ostringstream err;
    int code = 0;
    auto tap = app::RunTap::open(o, SPELLWARD_SOURCE_ASSETS, err, code);
    EXPECT_TRUE(tap) << err.str();
    if (!tap) return {};
    app::WindowRun run(o, SPELLWARD_SOURCE_ASSETS, err, tap.get());
    if (hook) run.setPassHook(hook);
    // The level, as the program's own probe reports it.
    app::RunSummary s = run.run([](eng::Engine& e) {
      app::RunStatus status;
      if (e.scene() && game::GameManager::find(*e.scene()))
        status.level = game::GameState::of(*e.scene()).gameLevel;
      return status;
    });
    EXPECT_EQ(tap->verdict(err), 0) << err.str();
    return withoutWall(app::formatSummary(s));
  }
  static std::string withoutWall(const std::string& line) {
    return std::regex_replace(line, std::regex(" wall=[^ ]*"), "");
  }

  test::TempFolder dir{"replay-window"};
  std::string file = (dir.path() / "window.replay").string();
};

TEST_F(ReplayWindow, KeysClicksAndAResizeReplayToTheSameGameHeadlessAndInAWindow) {
  const std::string recorded = windowed(
      {"--level", "1", "--windowed", "640x360", "--mute", "--seconds", "20", "--record", file},
      [](app::WindowRun& r) {
        switch (r.passes()) {
          case 5:
            key(true, SDLK_d);  // the right control, held
            break;
          case 40:
            key(false, SDLK_d);
            key(true, SDLK_SPACE);  // a jump, tapped
            break;
          case 41:
            key(false, SDLK_SPACE);
            break;
          case 50:
            SDL_SetWindowSize(r.window().handle(), 800, 450);
            break;
          case 60:
            key(true, SDLK_j);  // the attack, held a while
            break;
          case 80:
            key(false, SDLK_j);
            click(true, 40, 420);  // the left control's button, by the mouse
            break;
          case 100:
            click(false, 40, 420);
            break;
          case 120:
            quit();
            break;
          default:
            break;
        }
      });
  ASSERT_NE(recorded, "");
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  for (const char* line :
       {" key down d\n", " control press ButtonRight ", " control release ButtonJump ",
        " button down Fire1\n", " axis Horizontal 1\n", " screen 800 450\n", " pointer down 0 "}) {
    EXPECT_NE(text.str().find(line), std::string::npos) << line << " in\n" << text.str();
  }

  {
    eng::GlobalState::resetAll();
    eng::LogCapture quiet;
    std::ostringstream out, err;
    EXPECT_EQ(app::run({"--headless", "--replay", file}, out, err), 0) << err.str();
    std::smatch m;
    const std::string printed = out.str();
    ASSERT_TRUE(std::regex_search(printed, m, std::regex("summary: [^\n]*"))) << printed;
    EXPECT_EQ(withoutWall(m.str()), recorded) << "replayed headless";
  }
  EXPECT_EQ(windowed({"--replay", file, "--mute"}, {}), recorded) << "replayed in a window";
}

}  // namespace
