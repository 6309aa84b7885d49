#pragma once
// Writes a replay file as a run goes: the header first, then each frame's frame time and
// screen when they change, everything its input back end handed over, the on-screen buttons
// the keys pressed, a state hash now and then, and at the end the closing line. It stands
// between the Input and the real back end, so it sees exactly what the frame acts on.
#include <cstdint>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/input/InputBackend.h"
#include "engine/input/ReplayFile.h"

namespace eng {

class ReplayRecorder : public InputBackend {
 public:
  /// A state hash is written after every this many frames, for a replay to say where it went
  /// another way.
  static constexpr long long kCheckEvery = 60;

  /// Writes to `out`, from start() on.
  explicit ReplayRecorder(std::ostream& out) : out_(out) {}

  /// Writes the header; `remark`, when not empty, follows as a '#' line. Before the first
  /// frame.
  void start(const ReplayHeader& header, const std::string& remark = {});

  /// The back end whose frames are recorded and passed on; null: nobody at the controls.
  void setSource(InputBackend* source) { source_ = source; }

  /// Before frame `frame` (from 1) runs, with its frame time and the screen it runs on.
  void frameStarts(long long frame, float dt, int screenWidth, int screenHeight);
  void poll(InputFrame& next) override;
  /// What the controls did to on-screen buttons in this frame.
  void controls(const std::vector<ControlAction>& done);
  /// After the frame: whether a check is due now, and the check.
  bool checkDue() const { return frame_ > 0 && frame_ % kCheckEvery == 0; }
  void check(std::uint64_t hash);
  /// The closing line; nothing is written after it.
  void finish(long long frames, std::uint64_t hash);

 private:
  void write(const ReplayEvent::Value& v);

  std::ostream& out_;
  InputBackend* source_ = nullptr;
  long long frame_ = 0;
  std::optional<float> dt_;
  ReplayEvent::Screen screen_;
  std::map<std::string, float, std::less<>> axes_;
  bool finished_ = false;
};

}  // namespace eng
