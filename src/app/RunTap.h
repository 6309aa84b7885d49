#pragma once
// What a run does around its frames besides playing them: records what the game acts on
// (--record), plays a recording back instead of the devices (--replay), writes the trace
// (--trace) and sends the debug log where --log says. The headless and the windowed runs call
// it at the same points of every frame, so that they record and replay alike.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Options.h"
#include "app/RunSummary.h"
#include "app/Trace.h"
#include "engine/core/OutputFile.h"
#include "engine/input/InputBackend.h"
#include "engine/input/ReplayFile.h"
#include "engine/input/ReplayInput.h"
#include "engine/input/ReplayRecorder.h"

namespace eng {
class ControlBridge;
class Engine;
class Input;
class Scene;
}  // namespace eng

namespace app {

/// The state hash of the game `engine` runs: its scene and random generator (see
/// eng::hashState), the round controller's own state and the scene waiting to be loaded.
std::uint64_t gameStateHash(eng::Engine& engine);

class RunTap {
 public:
  /// Opens the files `options` names. A replay is read and checked against this build and
  /// its data (the assets folder `assets`), and its header then sets the options it decides
  /// (seed, scene, level, screen). Null, with the message on `err` and the exit code in
  /// `exitCode`, when a file cannot be read or written or the replay is refused.
  static std::unique_ptr<RunTap> open(Options& options, const std::filesystem::path& assets,
                                      std::ostream& err, int& exitCode);
  ~RunTap();
  RunTap(const RunTap&) = delete;
  RunTap& operator=(const RunTap&) = delete;

  bool replaying() const { return replay_.has_value(); }
  /// The back end the run's Input reads, given the one it would read (the devices, the
  /// built-in player): a replay's input (the live one still read, and dropped), the live one
  /// recorded, or the live one itself.
  eng::InputBackend* input(eng::InputBackend* live);

  /// The scene is loaded: the recording's header is written, with the screen it was laid out
  /// for.
  void begin(eng::Engine& engine);
  /// The screen a replay's game runs on now; none when not replaying.
  std::optional<ScreenSize> screen() const;
  /// Before a frame: the frame time to run it with (a replay's own, else `liveDt`, which is
  /// recorded). A replay's screen goes into the engine's services.
  float frameStarts(eng::Engine& engine, float liveDt);
  /// In the frame's input step, after the pointer dispatch: the keys' presses of on-screen
  /// buttons, made by `bridge` (none without one) and recorded, or a replay's.
  void pressButtons(eng::Scene& scene, const eng::Input& input, eng::ControlBridge* bridge);
  /// After a frame: the trace's line, and a check of the state hash now and then.
  void frameDone(eng::Engine& engine);
  /// A replay has played all its frames, or gone another way than the recording.
  bool over(const eng::Engine& engine) const;
  /// The frames a replay runs.
  long long replayFrames() const { return replay_ ? replay_->frames : 0; }
  /// The run is over: its state hash into `summary`, the recording's closing line, and the
  /// first file that could not be written in full in summary.writeError.
  void finish(eng::Engine& engine, RunSummary& summary);
  /// After the summary: a replay that went another way than the recording says where, on
  /// `err`, and gives kExitError; else kExitOk.
  int verdict(std::ostream& err) const;

 private:
  RunTap() = default;

  // A replay's input in the devices' place; theirs is read and dropped, so it does not pile
  // up.
  struct Replaying : eng::InputBackend {
    eng::InputBackend* live = nullptr;
    eng::ReplayInput* replay = nullptr;
    void poll(eng::InputFrame& next) override;
  };

  Options options_;
  std::string replayFile_;
  std::optional<eng::Replay> replay_;
  std::unique_ptr<eng::ReplayInput> replayInput_;
  Replaying replaying_;
  eng::OutputFile recordFile_;
  std::unique_ptr<eng::ReplayRecorder> recorder_;
  eng::ReplayHeader header_;
  eng::OutputFile traceFile_;
  std::unique_ptr<Trace> trace_;
  std::FILE* logFile_ = nullptr;
  bool ownsLog_ = false;
  std::vector<eng::ControlAction> pressed_;
  /// Where a replay went another way: "FILE:LINE: ...".
  std::string divergence_;
};

}  // namespace app
