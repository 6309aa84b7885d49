// Recording and replaying whole runs of the program, in-process on the real assets: a replay
// plays the recorded game to the same summary and state hash, without the built-in player
// that played it; a replay that does not fit this build, or goes another way, says where.
#include <gtest/gtest.h>

#include <fstream>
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

struct Outcome {
  int code = -1;
  std::string out, err;
  /// The summary line without its wall time: what two runs of one game share.
  std::string summary() const {
    std::smatch m;
    if (!std::regex_search(out, m, std::regex("summary: [^\n]*"))) return {};
    return std::regex_replace(m.str(), std::regex(" wall=[^ ]*"), "");
  }
};

// A run as a fresh process would make it: class-wide state at its start values.
Outcome play(const std::vector<std::string>& args) {
  eng::GlobalState::resetAll();
  eng::LogCapture quiet;
  std::ostringstream out, err;
  Outcome r;
  r.code = app::run(args, out, err);
  r.out = out.str();
  r.err = err.str();
  return r;
}

std::vector<std::string> with(std::vector<std::string> args, std::vector<std::string> more) {
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

int countLines(const std::string& text, const std::string& start) {
  int n = 0;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) n += line.find(start) != std::string::npos;
  return n;
}

TEST(ReplayRun, ARecordedRunReplaysToTheSameSummaryAndHash) {
  test::TempFolder dir("replay");
  struct Case {
    const char* what;
    std::vector<std::string> args;
    /// A recording of it holds this kind of line.
    const char* holds;
  };
  const Case cases[] = {
      {"a sandbox nobody plays",
       {"--headless", "--scene", "Walkers", "--seed", "5", "--seconds", "3"},
       " dt "},
      {"the built-in player from the start screen",
       {"--headless", "--autoplay", "--seconds", "6"},
       " pointer down "},
      {"the built-in player in level 1",
       {"--headless", "--autoplay", "--level", "1", "--seed", "3", "--skill", "0.8", "--seconds",
        "25"},
       " pointer down "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string file = (dir.path() / "run.replay").string();
    const Outcome recorded = play(with(c.args, {"--record", file}));
    ASSERT_EQ(recorded.code, 0) << recorded.err;
    ASSERT_NE(recorded.summary(), "");
    EXPECT_GT(countLines(slurp(file), c.holds), 0) << slurp(file);
    const Outcome replayed = play({"--headless", "--replay", file});
    EXPECT_EQ(replayed.code, 0) << replayed.err;
    EXPECT_EQ(replayed.summary(), recorded.summary());
    EXPECT_EQ(replayed.out.find("autoplay:"), std::string::npos) << "no built-in player plays";
  }
  // The player's input is what made the game: without it the same start ends elsewhere.
  const Outcome idle = play({"--headless", "--level", "1", "--seed", "3", "--seconds", "25"});
  const Outcome played = play({"--headless", "--replay", (dir.path() / "run.replay").string()});
  EXPECT_NE(idle.summary(), played.summary());
}

// A recording of the built-in player's first seconds in level 1, made here.
struct Recording {
  test::TempFolder dir{"replay"};
  std::string file = (dir.path() / "run.replay").string();
  std::string text;
  Recording() {
    const Outcome r =
        play({"--headless", "--autoplay", "--level", "1", "--seconds", "12", "--record", file});
    EXPECT_EQ(r.code, 0) << r.err;
    text = slurp(file);
  }
  /// `text` with its first `from` replaced by `to`, written to another file.
  std::string damaged(const std::string& from, const std::string& to) const {
    std::string t = text;
    const auto at = t.find(from);
    if (at == std::string::npos) throw std::logic_error("no '" + from + "' in the recording");
    t.replace(at, from.size(), to);
    const std::string out = (dir.path() / "damaged.replay").string();
    std::ofstream(out, std::ios::binary) << t;
    return out;
  }
};

TEST(ReplayRun, AReplayThatDoesNotFitIsRefusedByLineBeforeAnyFrame) {
  Recording rec;
  const std::string data = rec.text.substr(rec.text.find("data ") + 5, 16);
  struct Case {
    const char* what;
    std::string from, to;
    int line;
    const char* says;
  };
  const Case cases[] = {
      {"another program", "program spellward " SPELLWARD_VERSION, "program spellward 99.0", 2,
       "recorded by spellward 99.0"},
      {"other data", "data " + data, "data 0000000000000000", 3, "recorded on other data"},
      {"cut short", rec.text.substr(rec.text.rfind("end ")), "", 0, "cut short"},
      {"malformed", "1 dt 0.0166666675", "1 dt x", 9, "frame time 'x'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string file = rec.damaged(c.from, c.to);
    const Outcome r = play({"--headless", "--replay", file});
    EXPECT_EQ(r.code, 1);
    const std::string at = "spellward: replay " + file + ":" +
                           (c.line ? std::to_string(c.line) + ": " : std::string());
    EXPECT_EQ(r.err.rfind(at, 0), 0u) << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "") << "refused before the run";
  }
  EXPECT_EQ(play({"--headless", "--replay", (rec.dir.path() / "none.replay").string()}).code, 2);
}

TEST(ReplayRun, AReplayThatGoesAnotherWaySaysWhere) {
  Recording rec;
  // The first touch moved off its button: the game goes another way from there.
  const std::regex firstTouch(" pointer down ([0-9]+) [^ ]+ [^ \n]+");
  std::smatch m;
  ASSERT_TRUE(std::regex_search(rec.text, m, firstTouch)) << rec.text;
  const std::string moved = rec.damaged(m.str(), " pointer down " + m[1].str() + " 1 1");
  const Outcome r = play({"--headless", "--replay", moved});
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.out.find("summary:"), std::string::npos) << "the run is still summed up";
  EXPECT_TRUE(std::regex_search(r.err, std::regex("^spellward: replay " + moved +
                                                  ":[0-9]+: the game went another way: after "
                                                  "frame [0-9]+ the state hash is [0-9a-f]{16}")))
      << r.err;

  // The same at the end, when no check on the way catches it.
  const std::string end = rec.text.substr(rec.text.rfind("end "));
  const std::string endHash = end.substr(end.size() - 17, 16);
  const std::string otherEnd =
      rec.damaged(end, end.substr(0, end.size() - 17) + "0000000000000000\n");
  const Outcome r2 = play({"--headless", "--replay", otherEnd});
  EXPECT_EQ(r2.code, 1);
  EXPECT_NE(
      r2.err.find("it ends in the state hash " + endHash + ", the recording's 0000000000000000"),
      std::string::npos)
      << r2.err;
}

// tests/data/replay/level1.replay: a short recorded run, pinned. A change that plays games
// otherwise on purpose (new data, new rules) records it again with scripts/record-test-replay.
TEST(ReplayRun, TheCommittedReplayPlaysTheSameGame) {
  const std::string file = SPELLWARD_TEST_DATA "/replay/level1.replay";
  const Outcome r = play({"--headless", "--replay", file});
  EXPECT_EQ(r.code, 0) << r.err
                       << "If the change is meant to play games otherwise, record the file again: "
                          "scripts/record-test-replay";
  EXPECT_NE(r.summary().find(" level=1 "), std::string::npos) << r.out;
}

}  // namespace
