#pragma once
// The spellward program: reads the command line, picks the run mode and reports. main()
// only hands its arguments here, so tests run the whole program in-process.
#include <iosfwd>
#include <string>
#include <vector>

#include "app/AssetFolders.h"
#include "app/RunSummary.h"

namespace app {

/// Runs the program with the arguments after its name; returns the exit code. `probe`
/// reports the game's level and outcome (none: no level, "running").
int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
        const StatusProbe& probe = {});

}  // namespace app
