#pragma once
// The replay file: a recorded run as lines of text, its header (what the run was started
// with) and then, frame by frame, everything the game acted on: frame times, screen sizes,
// key and named-button changes, axes, pointer events and the controls' presses of on-screen
// buttons, with state hashes to check on the way and at the end. docs/replay-format.md
// describes it. Reading is a pure function of the text, so that it can be fuzzed.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/input/ControlBridge.h"
#include "engine/input/InputFrame.h"
#include "engine/input/Pointer.h"

namespace eng {

/// What a run was started with: the lines at the top of the file.
struct ReplayHeader {
  /// The program that recorded it, "spellward 0.1.0".
  std::string program;
  /// The fingerprint of the data it played on (16 hexadecimal digits).
  std::string data;
  std::uint64_t seed = 1;
  std::string scene;
  /// The level it started at (--level), if one was given.
  std::optional<int> level;
  /// The screen in pixels when the scene was loaded.
  int screenWidth = 1280, screenHeight = 720;
  friend bool operator==(const ReplayHeader&, const ReplayHeader&) = default;
};

/// The frame time from this frame on, seconds.
struct ReplayFrameTime {
  float seconds = 0;
  friend bool operator==(ReplayFrameTime, ReplayFrameTime) = default;
};
/// The screen from this frame on, pixels.
struct ReplayScreen {
  int width = 0, height = 0;
  friend bool operator==(ReplayScreen, ReplayScreen) = default;
};
/// A named axis's value from this frame on.
struct ReplayAxis {
  std::string name;
  float value = 0;
  friend bool operator==(const ReplayAxis&, const ReplayAxis&) = default;
};
/// The state hash after this frame.
struct ReplayCheck {
  std::uint64_t hash = 0;
  friend bool operator==(ReplayCheck, ReplayCheck) = default;
};

/// One line of the body. Values that stay until changed (frame time, screen, axes) are
/// written when they change.
struct ReplayEvent {
  using FrameTime = ReplayFrameTime;
  using Screen = ReplayScreen;
  using Axis = ReplayAxis;
  using Check = ReplayCheck;
  using Value =
      std::variant<FrameTime, Screen, InputFrame::Change, Axis, PointerEvent, ControlAction, Check>;

  long long frame = 0;
  Value value;
  /// Its line in the file (1 = the first), when read from one.
  int line = 0;
};

struct Replay {
  static constexpr std::string_view kMagic = "spellward-replay";
  static constexpr int kVersion = 1;
  /// Line numbers of the header's lines, for messages about them.
  static constexpr int kProgramLine = 2, kDataLine = 3;
  /// Limits the reader holds numbers to.
  static constexpr long long kMaxFrames = 1000000000;
  static constexpr float kMaxFrameTime = 1.0f;
  static constexpr int kMaxScreenSide = 16384;
  static constexpr float kMaxCoordinate = 1.0e6f;

  ReplayHeader header;
  /// In the order they are played: by frame, and within a frame in the order of the kinds
  /// above (frame time first, checks last).
  std::vector<ReplayEvent> events;
  /// Frames the run lasted, and the state hash it ended in.
  long long frames = 0;
  std::uint64_t hash = 0;
  int endLine = 0;
};

/// A replay read, or what is wrong with the text: "FILE:LINE: what".
struct ReplayRead {
  std::optional<Replay> replay;
  std::string error;
};

/// Reads a whole replay file's text; `fileName` is only for messages.
ReplayRead parseReplay(std::string_view text, std::string_view fileName);

/// The header's lines, each ending in a newline.
std::string replayHeaderText(const ReplayHeader& header);
/// One event's line, ending in a newline.
std::string replayEventLine(long long frame, const ReplayEvent::Value& value);
/// The closing line.
std::string replayEndLine(long long frames, std::uint64_t hash);

}  // namespace eng
