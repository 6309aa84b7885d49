#pragma once
// What the header of a PNG file says: the picture's size and pixel format. Only the signature
// and the IHDR chunk are read, never the pixels, so a picture's cost is known before anything
// is decoded: a few hundred bytes may claim a picture of many gigabytes.
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/assets/DataError.h"

namespace eng {

struct PngHeader {
  /// Widest and highest picture the game loads: 256 MB once decoded, and more than any sheet
  /// of the game needs.
  static constexpr int kMaxSide = 8192;
  /// Bytes from the start of the file to the end of the IHDR chunk: all `read` looks at.
  static constexpr std::size_t kSize = 33;

  int width = 0;
  int height = 0;
  int bitDepth = 0;
  int colorType = 0;

  /// Reads the header at the start of `bytes` (the whole file or its first kSize bytes).
  /// Fails at `where`, naming `picture`, for anything that is not a PNG header or claims a
  /// picture wider or higher than kMaxSide.
  static PngHeader read(std::string_view bytes, const std::string& picture, const DataPlace& where);
};

}  // namespace eng
