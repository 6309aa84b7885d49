#pragma once
// Writes a track as the game loads it: RIFF WAVE, PCM, 16-bit, mono, at the track's rate
// (44100 Hz, or 22050 Hz for long music).
#include <cstdint>
#include <filesystem>
#include <vector>

#include "Track.h"

namespace sfx {

/// The bytes of the file. Samples beyond +-1 are clamped (they would wrap round otherwise).
std::vector<std::uint8_t> encodeWav(const Track& track);
/// Writes via a temporary file and a rename, so a reader never sees half a file; throws
/// std::runtime_error naming the path when it cannot.
void writeWav(const std::filesystem::path& path, const Track& track);

}  // namespace sfx
