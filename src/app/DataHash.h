#pragma once
// The fingerprint of the data a run plays on: every file of the assets folder and of the
// build's generated folders, by its path inside its folder and its bytes. Sounds are left
// out: they never change what happens in a game, and the browser build packs smaller copies
// of the same sounds (its music compressed, as .ogg). A replay recorded on other data is
// refused by it.
#include <cstdint>
#include <filesystem>
#include <vector>

namespace app {

/// Of the files beneath `folders`, in the order of their paths (hidden files and sounds,
/// .wav and .ogg, left out).
std::uint64_t dataHash(const std::vector<std::filesystem::path>& folders);
/// Of the assets folder `assets` and the build's generated folders.
std::uint64_t runDataHash(const std::filesystem::path& assets);

}  // namespace app
