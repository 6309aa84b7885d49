#pragma once
// Pictures as PNG files: encoded in memory, then written with every step of the write
// checked, so a full disk is an error rather than a cut picture.
#include <SDL.h>

#include <filesystem>
#include <string>

namespace eng {

/// The PNG file of `picture`; throws std::runtime_error when it cannot be encoded.
std::string encodePng(SDL_Surface* picture);
/// Writes `picture` to `file` as a PNG; throws WriteError ("cannot write FILE: why") when the
/// file cannot be written whole.
void savePng(SDL_Surface* picture, const std::filesystem::path& file);

}  // namespace eng
