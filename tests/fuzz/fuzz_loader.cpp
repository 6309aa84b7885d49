// Feeds arbitrary bytes to the data loader as one file of a kind picked by the first byte
// ('T' template, 'S' scene, 'A' animation graph, 'P' sprite sheet, 'L' layers.json, 'W' WAV).
// A DataError is the loader's answer to bad data; anything else (a crash, another exception,
// a sanitizer report) is a finding. The fixture folder holds files the input may name; they
// are served from memory, so an input costs no disk reads.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/core/GlobalState.h"

namespace {

namespace fs = std::filesystem;

const fs::path kFixture = SPELLWARD_FUZZ_ASSETS;

const std::map<std::string, std::string>& fixtureFiles() {
  static const std::map<std::string, std::string> files = [] {
    std::map<std::string, std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(kFixture)) {
      if (!e.is_regular_file()) continue;
      std::ifstream in(e.path(), std::ios::binary);
      std::ostringstream text;
      text << in.rdbuf();
      out[e.path().lexically_relative(kFixture).generic_string()] = text.str();
    }
    return out;
  }();
  return files;
}

void load(eng::Assets& assets, char kind, std::string input) {
  static eng::Services services;
  switch (kind) {
    case 'T':
      assets.provide("templates/Fuzz.json", std::move(input));
      assets.templ("Fuzz");
      break;
    case 'S':
      assets.provide("scenes/Fuzz.json", std::move(input));
      assets.loadScene("Fuzz", services);
      break;
    case 'A':
      assets.provide("anim/Fuzz.json", std::move(input));
      assets.animGraph("Fuzz");
      break;
    case 'P':
      assets.provide("sprites/Fuzz.json", std::move(input));
      assets.spriteSheet("Fuzz");
      break;
    case 'L':
      assets.provide("layers.json", std::move(input));
      assets.loadLayers();
      break;
    default:
      assets.provide("sounds/fuzz.wav", std::move(input));
      assets.sound("fuzz");
      break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  static const char kKinds[] = {'T', 'S', 'A', 'P', 'L', 'W'};
  char kind = static_cast<char>(data[0]);
  if (std::string_view("TSAPLW").find(kind) == std::string_view::npos)
    kind = kKinds[data[0] % sizeof kKinds];
  std::string input(reinterpret_cast<const char*>(data) + 1, size - 1);
  {
    eng::Assets assets(kFixture);
    for (const auto& [file, text] : fixtureFiles()) assets.provide(file, text);
    try {
      load(assets, kind, std::move(input));
    } catch (const eng::DataError& e) {
      // Bad data, reported as it should be. Set SPELLWARD_FUZZ_VERBOSE to see why a seed
      // does not load.
      static const bool verbose = std::getenv("SPELLWARD_FUZZ_VERBOSE") != nullptr;
      if (verbose) std::fprintf(stderr, "DataError: %s\n", e.what());
    }
  }
  // Layer names and switches are process-wide: every input starts from the same ones.
  eng::GlobalState::resetAll();
  return 0;
}
