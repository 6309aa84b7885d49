// sfxgen: synthesises every sound of the game into WAV files, the same bytes on every run.
#include <iostream>
#include <string_view>
#include <vector>

#include "Cli.h"

int main(int argc, char** argv) {
  std::vector<std::string_view> args(argv + 1, argv + argc);
  return sfx::runCli(args, std::cout, std::cerr);
}
