#pragma once
// The game on a browser page (the emscripten build only): the window's loop is handed to the
// page, which runs one pass per animation frame. A few C functions let the page pause the
// game while it cannot be seen, and answer the page (and its tests) what the game shows.
#include <filesystem>
#include <iosfwd>

#include "app/Options.h"

namespace app {

/// Opens the window on the page's canvas and `options.scene`, then returns at once: the page
/// runs the game from then on. A pass that fails (bad data in a scene loaded later) says so
/// on `err` and stops the game. Throws as WindowRun's constructor does.
void runInBrowser(const Options& options, const std::filesystem::path& assets, std::ostream& err);

}  // namespace app
