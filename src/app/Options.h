#pragma once
// The command line of the spellward program, parsed into plain values.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

/// A screen or window size in pixels.
struct ScreenSize {
  int width = 1280;
  int height = 720;
  friend bool operator==(ScreenSize, ScreenSize) = default;
};

struct Options {
  /// No window and no sound: run a fixed number of frames and print the summary.
  bool headless = false;
  /// Headless: simulated seconds (default kHeadlessSeconds). Windowed: wall-clock seconds
  /// until the window closes by itself (default: open until the player closes it).
  std::optional<double> seconds;
  std::uint64_t seed = 1;
  std::string scene = "StartScene";
  /// Another assets folder; empty means the default one.
  std::string assets;
  bool mute = false;
  /// Print frame-cost figures after the summary.
  bool bench = false;
  /// Open on the whole desktop instead of in a window (F11 switches while running).
  bool fullscreen = false;
  /// --windowed WxH: the window's size, and the picture size of a headless screenshot.
  std::optional<ScreenSize> windowSize;
  /// Where to write a PNG of the last frame; empty: none.
  std::string screenshot;
  /// --level N: start in the play scene's defence phase of level N, with a fresh hero.
  std::optional<int> level;
  /// Headless: a folder to write every `every`-th frame into as frame_000001.png, ...; empty:
  /// none.
  std::string framesDir;
  int every = 1;
  /// The built-in player plays (from the start screen, or from --level N).
  bool autoplay = false;
  /// How well the built-in player plays, 0 to 1.
  double skill = 0.5;
  /// The built-in player's run ends once this level is cleared.
  int lastLevel = 10;
  /// --soak: the built-in player plays on for good with a prankster's presses on top, the run
  /// watched a minute at a time and judged at its end.
  bool soak = false;
  /// --record FILE: write the run's input to FILE as a replay; empty: none.
  std::string record;
  /// --replay FILE: play the input recorded in FILE instead of the devices'; empty: none.
  std::string replay;
  /// --trace FILE: a line per frame of the game's state and every debug log line; empty: none.
  std::string trace;
  /// --log FILE: where the debug log goes besides the trace, "-" for standard error; unset:
  /// standard error for headless runs, nowhere for windowed ones.
  std::optional<std::string> log;

  /// The screen a run lays out for: the window asked for, else 1280×720.
  ScreenSize screen() const { return windowSize.value_or(ScreenSize{}); }
};

/// Simulated seconds of a headless run without --seconds.
inline constexpr double kHeadlessSeconds = 10.0;
/// Simulated seconds a headless built-in player may take at most without --seconds: far more
/// than ten levels with their retries take.
inline constexpr double kAutoplaySeconds = 6 * 3600.0;
/// Simulated seconds of a soak without --seconds: two hours.
inline constexpr double kSoakSeconds = 2 * 3600.0;
/// Sizes --windowed accepts, per side, in pixels.
inline constexpr int kMinWindowSide = 32, kMaxWindowSide = 8192;
/// Levels --level accepts.
inline constexpr int kMinLevel = 1, kMaxLevel = 9999;
/// Largest --every accepted.
inline constexpr int kMaxEvery = 1000000;

struct ParsedOptions {
  enum class Action { Run, Help, Version, UsageError };
  Action action = Action::Run;
  Options options;
  /// What is wrong, for UsageError.
  std::string error;
};

/// Parses the arguments after the program name. Never throws on bad input.
ParsedOptions parseOptions(const std::vector<std::string>& args);
/// The --help text.
std::string usage();

/// Exit codes of the program.
inline constexpr int kExitOk = 0;
inline constexpr int kExitError = 1;  ///< bad data or a failed run
inline constexpr int kExitUsage = 2;  ///< bad command line, a mode this build lacks, no display

}  // namespace app
