#pragma once
// The trace of a run (--trace FILE): one JSON object per line, a line after every frame with
// what a tester follows (phase, level, monsters left, the hero's and the Core's health, mana,
// coins, and the live objects by tag), and a line for every debug log line, with the frame it
// was written in. docs/trace-format.md describes it. It only reads the game.
#include <ostream>
#include <string>
#include <string_view>

namespace eng {
class Engine;
}

namespace app {

class Trace {
 public:
  explicit Trace(std::ostream& out) : out_(out) {}

  /// Frame `frame` (from 1) is about to run: log lines from now on are of that frame.
  void frameStarts(long long frame) { frame_ = frame; }
  /// {"frame":N,"log":"..."}
  void log(std::string_view line);
  /// {"frame":N,"scene":...,"phase":...,...} of the state `engine` is in after a frame.
  void frameDone(eng::Engine& engine);

 private:
  std::ostream& out_;
  long long frame_ = 0;
};

/// `s` as a JSON string, quotes included.
std::string jsonString(std::string_view s);

}  // namespace app
