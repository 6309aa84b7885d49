#pragma once
// Finds the game's one typeface, DejaVu Sans: the copy shipped with the assets if there is
// one, else the system's (Debian package fonts-dejavu-core).
#include <filesystem>

namespace eng {

class Assets;

class FontFinder {
 public:
  /// Where the font sits in an assets folder (or a generated folder).
  static constexpr const char* kAssetPath = "fonts/DejaVuSans.ttf";
  /// Where Debian's fonts-dejavu-core installs it.
  static constexpr const char* kSystemPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

  /// The font file: `assets`' own copy first, then `system`. Neither there: a DataError
  /// naming both places and the package that provides the font.
  static std::filesystem::path find(const Assets& assets,
                                    const std::filesystem::path& system = kSystemPath);
};

}  // namespace eng
