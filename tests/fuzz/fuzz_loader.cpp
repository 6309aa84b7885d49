// Feeds arbitrary bytes to the data loader as one file of a kind picked by the first byte
// ('T' template, 'S' scene, 'A' animation graph, 'P' sprite sheet, 'L' layers.json, 'K'
// input.json, 'W' WAV, 'I' the PNG picture of the fixture's walker sheet). Sounds and
// pictures go on through the real decoders, as the game hands them over: sounds to the mixer
// (on SDL's dummy audio driver), pictures into a texture of a software renderer, so the
// limits checked before decoding are what the decoders meet. A DataError is the loader's
// answer to bad data; anything else (a crash, another exception, a sanitizer report) is a
// finding. The fixture folder holds files the input may name; they are served from memory,
// so an input costs no disk reads.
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
#include "engine/audio/MixerAudio.h"
#include "engine/core/GlobalState.h"
#include "engine/input/InputMap.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/TextureCache.h"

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

/// The mixer every sound is decoded by, open for the whole run; null (with a word on stderr)
/// when even the dummy driver cannot be opened, and then sounds stop at their header.
eng::MixerAudio* mixer() {
  static eng::MixerAudio* open = []() -> eng::MixerAudio* {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    try {
      return new eng::MixerAudio();  // kept to the end of the process, as the game keeps it
    } catch (const std::exception& e) {
      std::fprintf(stderr, "fuzz_loader: no mixer (%s): sounds are checked, not decoded\n",
                   e.what());
      return nullptr;
    }
  }();
  return open;
}

void load(eng::Assets& assets, char kind, std::string input) {
  static eng::Services services;
  static eng::OffscreenTarget target(8, 8);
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
    case 'K':
      assets.provide("input.json", std::move(input));
      eng::InputMap::read(assets);
      break;
    case 'I': {
      assets.provide("sprites/walker.png", std::move(input));
      eng::TextureCache textures(target.renderer(), assets);
      textures.frame("walker/walk0");
      break;
    }
    default:
      if (eng::MixerAudio* m = mixer())
        assets.setSoundDecoder([m](const eng::SoundClip& clip, std::string_view bytes,
                                   const std::string& file) { m->load(clip, bytes, file); });
      assets.provide("sounds/fuzz.wav", std::move(input));
      assets.sound("fuzz");
      break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  static const char kKinds[] = {'T', 'S', 'A', 'P', 'L', 'K', 'W', 'I'};
  char kind = static_cast<char>(data[0]);
  if (std::string_view(kKinds, sizeof kKinds).find(kind) == std::string_view::npos)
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
