#pragma once
// Plays a replay file's input back: before each frame it gives the frame time and screen the
// frame ran with, as the input back end it hands over the frame's key, button, axis and
// pointer events, and after the pointer dispatch the presses the keys made on on-screen
// buttons. No device, no input mapping and no built-in player are needed.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/InputBackend.h"
#include "engine/input/ReplayFile.h"

namespace eng {

class Scene;

class ReplayInput : public InputBackend {
 public:
  /// Plays `replay`, which must outlive this.
  explicit ReplayInput(const Replay& replay);

  /// Moves on to frame `frame` (from 1, one after the other).
  void frameStarts(long long frame);
  /// The frame's time and screen.
  float frameTime() const { return dt_; }
  ReplayEvent::Screen screen() const { return screen_; }
  void poll(InputFrame& next) override;
  /// Does the frame's presses and releases of on-screen buttons to `scene`.
  void pressButtons(Scene& scene);
  /// The state hash recorded after this frame, if one was, and the line it is on.
  std::optional<std::uint64_t> check() const { return check_; }
  int checkLine() const { return checkLine_; }

 private:
  const Replay& replay_;
  std::size_t next_ = 0;
  float dt_ = 0;
  ReplayEvent::Screen screen_;
  std::map<std::string, float, std::less<>> axes_;
  InputFrame frame_;
  std::vector<ControlAction> controls_;
  std::optional<std::uint64_t> check_;
  int checkLine_ = 0;
};

}  // namespace eng
