// The spellward command line: option parsing, exit codes, and headless runs of the real
// program on small assets folders made by the test.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "app/App.h"
#include "app/Options.h"
#include "engine/app/Engine.h"
#include "support/TempFolder.h"

namespace {

using test::slurp;

namespace fs = std::filesystem;
using Action = app::ParsedOptions::Action;

using TempDir = test::TempFolder;

// Tests the command line at three depths: parseOptions() as a plain function, the built program
// started through the shell, and app::run() inside the test with a probe that sees the engine. The
// runs use a throwaway assets folder with a layer list and a scene of one object, to which a test
// can add files before it starts the program. The exit codes are part of what is checked: 0 for a
// run that ended well, 1 for bad data, and 2 for a command line, folder or display that makes the
// run impossible.
struct TinyAssets : TempDir {
  TinyAssets() {
    write("layers.json", R"({"layers": {"0": "Default"}, "off": []})");
    write("scenes/Tiny.json", R"({"name": "Tiny", "objects": [{"name": "Rock"}]})");
  }
};

TEST(CliOptions, ParsesGoodAndRejectsBadCommandLines) {
  struct Case {
    std::vector<std::string> args;
    Action action;
  };
  // Many cases sit right at a limit: levels 1 and 9999 pass while 0 and 10000 fail, and window
  // sides pass at 32 and 8192 but fail at 31 and 8193. Forms that C's own number parsing would
  // take, such as "+2", " 2", "0x10" and "inf", are refused for seconds, though "1.5e2" and "2."
  // are allowed. Help wins over an unknown option that comes after it, and --replay refuses
  // options that would change the recorded run.
  const Case cases[] = {
      {{}, Action::Run},
      {{"--help"}, Action::Help},
      {{"-h", "--bogus"}, Action::Help},
      {{"--version"}, Action::Version},
      {{"--headless", "--seconds", "2.5", "--seed=7", "--scene", "Walkers"}, Action::Run},
      {{"--seconds", "0"}, Action::Run},
      {{"--bogus"}, Action::UsageError},
      {{"Walkers"}, Action::UsageError},
      {{"--seconds"}, Action::UsageError},
      {{"--seconds", "-1"}, Action::UsageError},
      {{"--seconds", "abc"}, Action::UsageError},
      {{"--seconds", "5s"}, Action::UsageError},
      {{"--seconds", "inf"}, Action::UsageError},
      {{"--seconds", "1e9"}, Action::UsageError},
      {{"--seconds", "1.5e2"}, Action::Run},
      {{"--seconds", "+2"}, Action::UsageError},
      {{"--seconds", " 2"}, Action::UsageError},
      {{"--seconds", "0x10"}, Action::UsageError},
      {{"--seconds", "2."}, Action::Run},
      {{"--seed", "-3"}, Action::UsageError},
      {{"--seed", "1.5"}, Action::UsageError},
      {{"--seed", "99999999999999999999999"}, Action::UsageError},
      {{"--scene", ""}, Action::UsageError},
      {{"--assets"}, Action::UsageError},
      {{"--headless=yes"}, Action::UsageError},
      {{"--help=1"}, Action::UsageError},
      {{"--autoplay"}, Action::Run},
      {{"--autoplay=1"}, Action::UsageError},
      {{"--autoplay", "--skill", "0.8"}, Action::Run},
      {{"--autoplay", "--skill", "1.5"}, Action::UsageError},
      {{"--autoplay", "--skill", "-0.1"}, Action::UsageError},
      {{"--skill", "0.5"}, Action::UsageError},
      {{"--autoplay", "--last-level", "3"}, Action::Run},
      {{"--autoplay", "--last-level", "0"}, Action::UsageError},
      {{"--replay", "run.txt"}, Action::Run},
      {{"--replay"}, Action::UsageError},
      {{"--replay", "run.txt", "--seed", "3"}, Action::UsageError},
      {{"--replay", "run.txt", "--autoplay"}, Action::UsageError},
      {{"--replay", "run.txt", "--level", "2"}, Action::UsageError},
      {{"--replay", "run.txt", "--record", "b.txt"}, Action::UsageError},
      {{"--record", "run.txt", "--autoplay"}, Action::Run},
      {{"--trace", "t.jsonl", "--log", "-"}, Action::Run},
      {{"--log", ""}, Action::UsageError},
      {{"--fullscreen"}, Action::Run},
      {{"--fullscreen=yes"}, Action::UsageError},
      {{"--fullscreen", "--headless"}, Action::UsageError},
      {{"--fullscreen", "--windowed", "800x600"}, Action::UsageError},
      {{"--windowed", "800x600"}, Action::Run},
      {{"--windowed=32x8192", "--headless"}, Action::Run},
      {{"--windowed"}, Action::UsageError},
      {{"--windowed", "800"}, Action::UsageError},
      {{"--windowed", "800x"}, Action::UsageError},
      {{"--windowed", "x600"}, Action::UsageError},
      {{"--windowed", "800x600x2"}, Action::UsageError},
      {{"--windowed", "800X600"}, Action::UsageError},
      {{"--windowed", "-800x600"}, Action::UsageError},
      {{"--windowed", "31x600"}, Action::UsageError},
      {{"--windowed", "800x8193"}, Action::UsageError},
      {{"--windowed", "99999999999x600"}, Action::UsageError},
      {{"--windowed", " 800x600"}, Action::UsageError},
      {{"--screenshot", "shot.png"}, Action::Run},
      {{"--screenshot"}, Action::UsageError},
      {{"--screenshot="}, Action::UsageError},
      {{"--level", "1"}, Action::Run},
      {{"--level=9999", "--headless"}, Action::Run},
      {{"--level", "0"}, Action::UsageError},
      {{"--level", "10000"}, Action::UsageError},
      {{"--level", "3.5"}, Action::UsageError},
      {{"--level"}, Action::UsageError},
      {{"--headless", "--frames", "out", "--every", "10"}, Action::Run},
      {{"--frames", "out"}, Action::UsageError},
      {{"--headless", "--every", "10"}, Action::UsageError},
      {{"--headless", "--frames", "out", "--every", "0"}, Action::UsageError},
      {{"--headless", "--frames="}, Action::UsageError},
  };
  for (const Case& c : cases) {
    std::string line;
    // The brackets make an empty argument or a leading space visible in a failure message.
    for (auto& a : c.args) line += "[" + a + "]";
    auto p = app::parseOptions(c.args);
    EXPECT_EQ(p.action, c.action) << line << " " << p.error;
    // An error text must be there exactly when the action is UsageError, so callers can rely on
    // either sign.
    EXPECT_EQ(p.error.empty(), c.action != Action::UsageError) << line;
  }

  // Mixes both ways of giving a value, "--seconds 2.5" and "--seed=7", to show that they end up in
  // the options alike.
  auto p = app::parseOptions({"--headless", "--seconds", "2.5", "--seed=7", "--scene", "Walkers",
                              "--assets", "/x", "--mute", "--windowed", "640x360", "--screenshot",
                              "out/a.png"});
  EXPECT_TRUE(p.options.headless);
  EXPECT_EQ(p.options.seconds, 2.5);
  EXPECT_EQ(p.options.seed, 7u);
  EXPECT_EQ(p.options.scene, "Walkers");
  EXPECT_EQ(p.options.assets, "/x");
  EXPECT_TRUE(p.options.mute);
  EXPECT_EQ(p.options.screen(), (app::ScreenSize{640, 360}));
  EXPECT_EQ(p.options.screenshot, "out/a.png");
  EXPECT_TRUE(app::parseOptions({"--fullscreen"}).options.fullscreen);
  auto d = app::parseOptions({});
  EXPECT_FALSE(d.options.headless);
  EXPECT_FALSE(d.options.fullscreen);
  EXPECT_FALSE(d.options.seconds) << "a window stays open until closed";
  EXPECT_EQ(d.options.screen(), (app::ScreenSize{1280, 720}));
  EXPECT_EQ(d.options.scene, "StartScene");
  EXPECT_EQ(app::parseOptions({"--level", "3"}).options.scene, "PlayScene")
      << "a level is played in the play scene";
  // --level only changes the default scene; one named on the command line still wins.
  EXPECT_EQ(app::parseOptions({"--level", "3", "--scene", "Arena"}).options.scene, "Arena");
  EXPECT_EQ(app::parseOptions({"--level", "3"}).options.level, 3);
  EXPECT_EQ(app::parseOptions({"--replay", "run.txt"}).options.replay, "run.txt");
  EXPECT_EQ(app::parseOptions({"--log", "-"}).options.log, "-");
}

struct Result {
  // Stays at -1 unless a real exit code is read, so a run that never finished cannot pass for a
  // success.
  int code = -1;
  std::string out, err;
};

// Runs the real program with the arguments (already quoted for the shell), after the
// environment settings `env` ("NAME=value ..."). It never opens a real window: without
// SDL_VIDEODRIVER in `env` the video driver is one that does not exist.
Result runBinary(const std::string& args, const std::string& env = "") {
  // The folder disappears with this variable when the function returns, so both files are read
  // into the result before that.
  TempDir io;
  std::string vars = env.find("SDL_VIDEODRIVER=") == std::string::npos
                         ? "SDL_VIDEODRIVER=no-such-driver " + env
                         : env;
  // The settings go through env and so hold for the program alone, not for the test process. Input
  // comes from /dev/null, so the program cannot wait for a terminal, and the two outputs go to
  // separate files so that a test can tell them apart.
  std::string cmd = "env " + vars + " '" + SPELLWARD_BINARY + "' " + args + " </dev/null >'" +
                    (io.path() / "out").string() + "' 2>'" + (io.path() / "err").string() + "'";
  int status = std::system(cmd.c_str());
  Result r;
  // system() returns a wait status and not the exit code itself; on Linux an exit with 2 arrives
  // as 512, so it has to be unpacked.
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  r.out = slurp(io.path() / "out");
  r.err = slurp(io.path() / "err");
  return r;
}

TEST(CliProgram, HelpVersionAndUsageErrors) {
  Result help = runBinary("--help");
  EXPECT_EQ(help.code, 0);
  EXPECT_NE(help.out.find("usage: spellward"), std::string::npos) << help.out;
  EXPECT_NE(help.out.find("--headless"), std::string::npos);

  Result version = runBinary("--version");
  EXPECT_EQ(version.code, 0);
  // Compared whole, so that a script can read the version without picking it out of other text.
  EXPECT_EQ(version.out, std::string("spellward ") + SPELLWARD_VERSION + "\n");

  Result bogus = runBinary("--bogus");
  EXPECT_EQ(bogus.code, 2);
  // Complaints belong on the error stream; the normal output stays empty for whoever reads it
  // through a pipe.
  EXPECT_TRUE(bogus.out.empty());
  EXPECT_NE(bogus.err.find("unknown option '--bogus'"), std::string::npos) << bogus.err;

  Result badValue = runBinary("--headless --seconds nope");
  EXPECT_EQ(badValue.code, 2);
  EXPECT_NE(badValue.err.find("--seconds"), std::string::npos) << badValue.err;

  // A missing assets folder counts as a wrong command line (2), unlike a bad file within a folder
  // that exists (1).
  Result noFolder = runBinary("--headless --assets /nonexistent/spellward-assets");
  EXPECT_EQ(noFolder.code, 2);
  EXPECT_NE(noFolder.err.find("/nonexistent/spellward-assets"), std::string::npos);

  Result noShotFolder = runBinary("--headless --screenshot /nonexistent/spellward/shot.png");
  EXPECT_EQ(noShotFolder.code, 2);
  EXPECT_NE(noShotFolder.err.find("/nonexistent/spellward"), std::string::npos) << noShotFolder.err;
  EXPECT_EQ(noShotFolder.out.find("summary:"), std::string::npos) << "refused before the run";
}

TEST(CliProgram, WithoutADisplayTheWindowPointsToHeadless) {
  // A driver that is not there, and SDL's memory-only fallback that SDL picks by itself
  // when nothing else starts: neither shows a window.
  for (std::string env :
       {"SDL_VIDEODRIVER=no-such-driver", "DISPLAY= WAYLAND_DISPLAY= SDL_VIDEODRIVER="}) {
    // The limit of 1 second ends the program even if a window should open after all. Both settings
    // name SDL_VIDEODRIVER, so runBinary adds no driver of its own.
    Result r = runBinary("--seconds 1", env);
    EXPECT_EQ(r.code, 2) << env << ": " << r.out;
    EXPECT_NE(r.err.find("spellward: no display"), std::string::npos) << env << ": " << r.err;
    EXPECT_NE(r.err.find("--headless"), std::string::npos) << r.err;
    EXPECT_EQ(r.out.find("summary:"), std::string::npos);
  }
}

TEST(CliProgram, AWindowedRunEndsAfterItsSecondsWithTheSummary) {
  TinyAssets assets;
  // A windowed run gets an input description as well, which the headless runs on the same folder
  // do without.
  assets.write("input.json", R"({"axes": {}, "buttons": {}, "controls": {}})");
  Result r = runBinary("--seconds 0.3 --windowed 160x90 --scene Tiny --bench --assets '" +
                           assets.path().string() + "'",
                       "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy");
  EXPECT_EQ(r.code, 0) << r.err;
  std::smatch m;
  ASSERT_TRUE(
      std::regex_search(r.out, m,
                        std::regex("summary: scene=Tiny level=- outcome=running frames=([0-9]+) "
                                   "simulated=([0-9.]+)s wall=([0-9.]+)s hash=[0-9a-f]{16}\nbench: "
                                   "frames=\\1 .* first_frame=[0-9.]+ms "
                                   "rss=[0-9.]+MB\n")))
      << r.out;
  // Paced to the display (60 a second here), on real frame times.
  EXPECT_GE(std::stoi(m[1]), 5);
  // 0.3 s at 60 frames a second is about 18 frames. The bounds of 5 and 40 leave room for a slow
  // or uneven machine.
  EXPECT_LE(std::stoi(m[1]), 40);
  EXPECT_GT(std::stod(m[2]), 0.15);
  // Simulated time may fall short of the limit but not pass it, whereas the wall time must have
  // reached it.
  EXPECT_LE(std::stod(m[2]), 0.3);
  EXPECT_GE(std::stod(m[3]), 0.3);
}

TEST(CliProgram, HeadlessRunPrintsTheSummary) {
  TinyAssets assets;
  // Without a window the steps are fixed, so the counts can be exact: 1.5 s at 60 frames a second
  // is 90 frames.
  Result r = runBinary("--headless --seconds 1.5 --seed 3 --scene Tiny --assets '" +
                       assets.path().string() + "'");
  EXPECT_EQ(r.code, 0) << r.err;
  // regex_match covers the whole output, so one extra line printed by the program would fail the
  // test.
  EXPECT_TRUE(
      std::regex_match(r.out, std::regex("summary: scene=Tiny level=- outcome=running frames=90 "
                                         "simulated=1\\.500s wall=[0-9]+\\.[0-9]{3}s "
                                         "hash=[0-9a-f]{16}\n")))
      << r.out;
}

TEST(CliProgram, FramesWritesEveryKthFrameAsANumberedPicture) {
  TinyAssets assets;
  TempDir out;
  Result r = runBinary("--headless --seconds 1.5 --scene Tiny --frames '" + out.path().string() +
                       "' --every 30 --windowed 64x36 --assets '" + assets.path().string() + "'");
  ASSERT_EQ(r.code, 0) << r.err;
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(out.path())) names.push_back(e.path().filename());
  // A directory is listed in no particular order.
  std::sort(names.begin(), names.end());
  // Of the 90 frames, numbers 30, 60 and 90 are written: counting starts at 1, and the last frame
  // is included.
  EXPECT_EQ(names,
            (std::vector<std::string>{"frame_000030.png", "frame_000060.png", "frame_000090.png"}));
  // The folder for the pictures has to exist beforehand; the program refuses to run and does not
  // create it.
  EXPECT_EQ(runBinary("--headless --frames /no/such/folder --scene Tiny --assets '" +
                      assets.path().string() + "'")
                .code,
            2);
}

TEST(CliProgram, BadDataExitsWithOneAndNamesTheFile) {
  TinyAssets assets;
  assets.write(
      "scenes/Broken.json",
      R"({"name": "Broken", "objects": [{"name": "X", "components": [{"class": "NoSuchClass"}]}]})");
  // Broken is there but names an unregistered class, and Missing has no file at all. Both count as
  // bad data, and the message must name the scene file in either case.
  for (std::string scene : {"Broken", "Missing"}) {
    Result r = runBinary("--headless --seconds 1 --scene " + scene + " --assets '" +
                         assets.path().string() + "'");
    EXPECT_EQ(r.code, 1) << scene << ": " << r.out;
    EXPECT_NE(r.err.find("scenes/" + scene + ".json"), std::string::npos) << r.err;
    EXPECT_EQ(r.out.find("summary:"), std::string::npos);
  }
}

// In-process runs: the hook through which the game reports level and outcome, and the seed.
TEST(CliRun, GameReportsLevelAndOutcomeAndEndsTheRun) {
  TinyAssets assets;
  std::vector<std::string> args = {"--headless", "--seconds",           "10", "--scene", "Tiny",
                                   "--assets",   assets.path().string()};
  app::StatusProbe probe = [](eng::Engine& e) {
    app::RunStatus s;
    s.level = 3;
    // Reporting over at frame 12 cuts the 10 s run short: 12 frames at 60 a second are the 0.200 s
    // expected in the summary.
    if (e.framesRun() == 12) {
      s.outcome = "victory";
      s.over = true;
    }
    return s;
  };
  std::ostringstream out, err;
  EXPECT_EQ(app::run(args, out, err, probe), 0) << err.str();
  EXPECT_NE(out.str().find("scene=Tiny level=3 outcome=victory frames=12 simulated=0.200s"),
            std::string::npos)
      << out.str();
}

TEST(CliRun, SeedGoesIntoTheRunsRandomNumbers) {
  TinyAssets assets;
  auto firstDraw = [&](const std::string& seed) {
    // -1 means that nothing has been drawn yet. The range starts at 0, so no draw can look like
    // it.
    int drawn = -1;
    app::StatusProbe probe = [&drawn](eng::Engine& e) {
      // The run of 0.1 s has several frames, but only the first number is kept, as that depends on
      // the seed with the fewest steps in between.
      if (drawn < 0) drawn = e.services().random.range(0, 1 << 30);
      return app::RunStatus{};
    };
    std::ostringstream out, err;
    app::run({"--headless", "--seconds", "0.1", "--seed", seed, "--scene", "Tiny", "--assets",
              assets.path().string()},
             out, err, probe);
    return drawn;
  };
  EXPECT_EQ(firstDraw("5"), firstDraw("5"));
  // With about a billion possible values, two seeds are very unlikely to give the same first
  // number by chance.
  EXPECT_NE(firstDraw("5"), firstDraw("6"));
}

}  // namespace
