#pragma once
// The game on a browser page (the emscripten build only): the window's loop is handed to the
// page, which runs one pass per animation frame. A few C functions let the page pause the
// game while it cannot be seen, and answer the page (and its tests) what the game shows.
#include <filesystem>
#include <iosfwd>
#include <optional>

#include "app/Options.h"
#include "game/autoplay/AutoplaySettings.h"

namespace app {

/// Opens the window on the page's canvas and `options.scene`, then returns at once: the page
/// runs the game from then on. With `autoplay` the built-in player plays, on frames of the
/// headless run's fixed length, so that it plays the game a headless run of the same options
/// plays; its line for each level goes to `out`. The debug log goes to `out` with --log -,
/// else nowhere (as in a native window). A page that said it cannot be seen before the run
/// began has it start paused. A pass that fails (bad data in a scene loaded later) says so on
/// `err` and stops the game. Throws as WindowRun's constructor does.
void runInBrowser(const Options& options, const std::filesystem::path& assets, std::ostream& out,
                  std::ostream& err, std::optional<game::AutoplaySettings> autoplay);

}  // namespace app
