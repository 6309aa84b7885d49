// The trace (--trace) and the debug log's destination (--log): a trace line per frame that a
// script reads as JSON, with every debug log line and its frame; writing it leaves the game
// as it is; and the debug log goes to standard error for headless runs, nowhere for windowed
// ones unless asked, or to the file named; a file that cannot be written in full is told.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/App.h"
#include "engine/core/GlobalState.h"
#include "engine/core/Log.h"
#include "support/TempFolder.h"

namespace {

using test::slurp;

namespace fs = std::filesystem;

// The summary line of an in-process run, without its wall time.
std::string summaryOf(const std::vector<std::string>& args) {
  // Clears what an earlier run in this process left in the globals, so two runs start alike and
  // their summaries can be compared.
  eng::GlobalState::resetAll();
  // Keeps debug lines out of the test output; a traced run still gets them in its trace.
  eng::LogCapture quiet;
  std::ostringstream out, err;
  EXPECT_EQ(app::run(args, out, err), 0) << err.str();
  std::smatch m;
  const std::string text = out.str();
  if (!std::regex_search(text, m, std::regex("summary: [^\n]*"))) return {};
  // Wall time differs from run to run and would spoil the comparison.
  return std::regex_replace(m.str(), std::regex(" wall=[^ ]*"), "");
}

TEST(Trace, AFrameLineEachAndTheLogLinesWithTheirFramesChangingNothing) {
  test::TempFolder dir("trace");
  const std::string file = (dir.path() / "run.jsonl").string();
  const std::vector<std::string> args = {"--headless", "--autoplay", "--level",   "1",
                                         "--seed",     "2",          "--seconds", "20"};
  std::vector<std::string> traced = args;
  // The trace option is the only difference between the two runs, so any change in the summary
  // comes from it.
  traced.insert(traced.end(), {"--trace", file});
  const std::string plain = summaryOf(args);
  ASSERT_NE(plain, "");
  EXPECT_EQ(summaryOf(traced), plain) << "the trace changes nothing, the hash included";

  std::istringstream in(slurp(file));
  long long frames = 0, lastFrame = 0;
  std::vector<std::string> logs;
  nlohmann::json last;
  bool sawMonsters = false;
  for (std::string line; std::getline(in, line);) {
    SCOPED_TRACE(line);
    const nlohmann::json j = nlohmann::json::parse(line);  // throws, failing the test, if not JSON
    ASSERT_TRUE(j.contains("frame"));
    // Equal numbers are allowed, since log lines can share a frame with each other and with the
    // state line.
    ASSERT_GE(j["frame"].get<long long>(), lastFrame) << "frames in order";
    lastFrame = j["frame"].get<long long>();
    if (j.contains("log")) {
      logs.push_back(j["log"].get<std::string>());
      // Log lines carry no game state, so they skip the key checks and the frame count.
      continue;
    }
    // State lines must be numbered 1, 2, 3 and so on, without gaps or repeats.
    EXPECT_EQ(lastFrame, ++frames) << "one line after each frame";
    for (const char* key :
         {"scene", "time", "phase", "level", "monster_lives", "hero", "core", "tags"})
      EXPECT_TRUE(j.contains(key)) << key;
    // The type is checked first because get<int>() throws on a value that is not a number, such as
    // null.
    sawMonsters =
        sawMonsters || (j["monster_lives"].is_number_integer() &&
                        j["monster_lives"].get<int>() > 0 && j["tags"].contains("Monster"));
    last = j;
  }
  // Twenty seconds at 60 frames a second make 1200 state lines.
  EXPECT_EQ(frames, 20 * 60);
  EXPECT_EQ(last["scene"], "PlayScene");
  EXPECT_EQ(last["level"], 1);
  EXPECT_EQ(last["phase"], "defence");
  EXPECT_EQ(last["core"]["health"], 10);
  EXPECT_TRUE(last["hero"]["health"].is_number());
  EXPECT_TRUE(last["hero"]["coins"].is_number_integer());
  EXPECT_EQ(last["tags"]["Player"], 1);
  EXPECT_TRUE(sawMonsters) << "monsters are out in the first 20 s, counted and tagged";
  EXPECT_NE(std::find(logs.begin(), logs.end(), "[GameLevel 1]Phase 1: Defense Phase"), logs.end())
      << "the log's lines keep their wording";
}

struct Result {
  // Stays -1 unless the command exited normally.
  int code = -1;
  std::string out, err;
};

// The real program, for where its standard error goes.
Result runBinary(const test::TempFolder& io, const std::string& args, const std::string& env = "") {
  // The env text goes before the program, so the shell sets those variables for this one command.
  // Single quotes keep paths with spaces whole.
  const std::string cmd = env + " '" SPELLWARD_BINARY "' " + args + " >'" +
                          (io.path() / "out").string() + "' 2>'" + (io.path() / "err").string() +
                          "'";
  const int status = std::system(cmd.c_str());
  Result r;
  // std::system gives a wait status, not an exit code; the code can be read from it only after a
  // normal exit.
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  // The next run into the same folder overwrites both files, so they are read at once.
  r.out = slurp(io.path() / "out");
  r.err = slurp(io.path() / "err");
  return r;
}

TEST(Trace, TheDebugLogGoesWhereAskedAndAWindowKeepsItQuiet) {
  test::TempFolder io("log");
  // The start screen writes its element lists to the log as it is made.
  const std::string logLine = "btn_0) ButtonPlay";
  // SDL's dummy drivers let a windowed run work on a machine with no display or sound device.
  const std::string window = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy";
  const std::string logFile = (io.path() / "debug.log").string();
  const std::string traceFile = (io.path() / "trace.jsonl").string();
  struct Case {
    const char* what;
    std::string args, env;
    bool onStderr;
  };
  const Case cases[] = {
      {"headless", "--headless --seconds 0.1", "", true},
      {"headless, - asked", "--headless --seconds 0.1 --log -", "", true},
      {"windowed", "--seconds 0.2 --mute", window, false},
      {"windowed, - asked", "--seconds 0.2 --mute --log -", window, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Result r = runBinary(io, c.args, c.env);
    EXPECT_EQ(r.code, 0) << r.err;
    // Compares presence with the expectation, so a quiet case fails if the line turns up and a
    // loud one if it is missing.
    EXPECT_EQ(r.err.find(logLine) != std::string::npos, c.onStderr) << r.err;
  }
  // Naming a file must take the log off standard error for headless and windowed runs alike.
  const std::pair<std::string, std::string> toFile[] = {{"--headless --seconds 0.1", ""},
                                                        {"--seconds 0.2 --mute", window}};
  for (const auto& [args, env] : toFile) {
    SCOPED_TRACE(args);
    const Result r =
        runBinary(io, args + " --log '" + logFile + "' --trace '" + traceFile + "'", env);
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.err.find(logLine), std::string::npos) << r.err;
    EXPECT_NE(slurp(logFile).find(logLine + "\n"), std::string::npos);
    // The log line has no character that JSON escapes, so it can be searched for as raw text.
    EXPECT_NE(slurp(traceFile).find("\"log\":\"" + logLine + "\""), std::string::npos);
  }
  const Result noFolder = runBinary(io, "--headless --seconds 0.1 --log /no/such/folder/x.log");
  // A log file that cannot be opened ends with 2, unlike a write that fails during the run, which
  // ends with 1.
  EXPECT_EQ(noFolder.code, 2);
  EXPECT_NE(noFolder.err.find("--log"), std::string::npos) << noFolder.err;
}

TEST(Trace, AFullDiskIsToldAfterTheSummaryForEveryFileARunWrites) {
  test::TempFolder io("full");
  // Linux lets /dev/full be opened but fails every write with "no space left", so the error shows
  // only once output is written out.
  for (const char* option : {"--record", "--trace", "--log"}) {
    SCOPED_TRACE(option);
    const Result r =
        runBinary(io, std::string("--headless --seconds 0.1 ") + option + " /dev/full");
    // The game itself ran to its end; the exit code reports only the lost output.
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.out.find("summary:"), std::string::npos) << "the run still ends with its summary";
    EXPECT_NE(r.err.find("spellward: cannot write /dev/full: No space left on device"),
              std::string::npos)
        << r.err;
  }
}

}  // namespace
