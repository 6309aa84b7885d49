#pragma once
// A run without window or sound: the real engine, assets and scenes, stepped at a fixed
// frame time for a given number of simulated seconds, so a run depends only on its seed
// and its input.
#include <filesystem>
#include <string>

#include "app/Options.h"
#include "app/RunSummary.h"

namespace eng {
class InputBackend;
}

namespace app {

class RunTap;

/// Frames per simulated second of headless runs (a fixed frame time of 1/60 s).
inline constexpr int kHeadlessFramesPerSecond = 60;

/// Loads `options.scene` from the assets folder `assets`, runs it and reports; then, if
/// asked, draws the last frame off-screen into options.screenshot. Throws eng::DataError for
/// bad data (a missing picture or font included). Without a probe the run reports no level
/// and "running".
/// "frame_000042.png": the name of frame 42's picture in a --frames folder.
std::string frameFileName(long long frame);

/// `player`, when given, is the input of the run instead of nobody at the controls. `tap`,
/// when given, records, replays or traces the run (a replay runs its own frames, whatever
/// options.seconds says). The summary ends with the run's state hash.
RunSummary runHeadless(const Options& options, const std::filesystem::path& assets,
                       const StatusProbe& probe = {}, eng::InputBackend* player = nullptr,
                       RunTap* tap = nullptr);

}  // namespace app
