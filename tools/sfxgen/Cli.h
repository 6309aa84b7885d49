#pragma once
// sfxgen's command line: what main() runs, apart so tests can drive it with their own streams.
#include <iosfwd>
#include <span>
#include <string_view>

namespace sfx {

/// Exit status: 0 done, 1 a file could not be written, 2 a bad command line.
int runCli(std::span<const std::string_view> args, std::ostream& out, std::ostream& err);

}  // namespace sfx
