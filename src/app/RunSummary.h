#pragma once
// What a run reports at its end: the one-line summary and, if asked, frame-cost figures.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace eng {
class Engine;
}

namespace app {

/// What the game says about a run in progress. Scenes without a game level report none.
struct RunStatus {
  std::optional<int> level;
  std::string outcome = "running";
  /// The game has ended the run (won, lost); a headless run stops after this frame.
  bool over = false;
};

/// Asked after every frame; the game supplies one that reads its own state.
using StatusProbe = std::function<RunStatus(eng::Engine&)>;

struct RunSummary {
  std::string scene;
  RunStatus status;
  long long frames = 0;
  double simulatedSeconds = 0;
  double wallSeconds = 0;
  /// Wall seconds of each frame; filled only when frame costs were asked for.
  std::vector<double> frameCosts;
  /// Wall seconds from the program's start until the first frame was on the screen (a
  /// window's first present, or a headless screenshot written); unset when none was.
  std::optional<double> firstFrameSeconds;
  /// Resident memory of the process at the end of the run, in KiB; 0 when unknown.
  long long residentKb = 0;
  /// The state hash the run ended in (see eng::hashState).
  std::optional<std::uint64_t> hash;
  /// The first file of the run's that could not be written ("cannot write shot.png: No
  /// space left on device"); empty when every one was. The run still ends with its summary.
  std::string writeError;
};

/// "summary: scene=Walkers level=- outcome=running frames=300 simulated=5.000s wall=0.042s
/// hash=0123456789abcdef"
std::string formatSummary(const RunSummary& s);
/// "bench: frames=300 mean=41.2us p50=40.1us p95=52.0us max=130.9us first_frame=85.3ms
/// rss=61.2MB" (first_frame only when there was one, rss only when known).
std::string formatBench(const RunSummary& s);

}  // namespace app
