#pragma once
// The command line of the spellward program, parsed into plain values.
#include <cstdint>
#include <string>
#include <vector>

namespace app {

struct Options {
  /// No window and no sound: run a fixed number of frames and print the summary.
  bool headless = false;
  /// Simulated seconds of a headless run.
  double seconds = 10.0;
  std::uint64_t seed = 1;
  std::string scene = "StartScene";
  /// Another assets folder; empty means the default one.
  std::string assets;
  bool mute = false;
  /// Print frame-cost figures after the summary.
  bool bench = false;
};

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
inline constexpr int kExitUsage = 2;  ///< bad command line, or a mode this build lacks

}  // namespace app
