#pragma once
// Writes a packed sheet as the engine reads it: sprites/<name>.png and sprites/<name>.json.
#include <cstdint>
#include <filesystem>
#include <string>

#include "SheetPacker.h"

namespace art {

class SheetWriter {
 public:
  /// The sheet's description in the engine's sprite sheet format.
  static std::string json(const PackedSheet& sheet);
  /// Writes both files into `dir` (which must exist); returns the bytes written.
  /// Throws std::runtime_error naming the file when it cannot.
  static std::uintmax_t write(const PackedSheet& sheet, const std::filesystem::path& dir);
};

}  // namespace art
