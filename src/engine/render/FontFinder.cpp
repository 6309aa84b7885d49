#include "engine/render/FontFinder.h"

#include <system_error>

#include "engine/assets/Assets.h"

namespace eng {

namespace {
bool isFile(const std::filesystem::path& p) {
  std::error_code ec;
  return std::filesystem::is_regular_file(p, ec);
}
}  // namespace

std::filesystem::path FontFinder::find(const Assets& assets, const std::filesystem::path& system) {
  // resolve() gives the first assets folder holding the file, or where it would be in the
  // main one, and keeps a link in the folder from leading elsewhere.
  std::filesystem::path own = assets.resolve(kAssetPath, kAssetPath, "");
  if (isFile(own)) return own;
  if (isFile(system)) return system;
  throw DataError(kAssetPath, "",
                  "the DejaVu Sans font at " + own.string() + " or " + system.string() +
                      " (Debian package fonts-dejavu-core)");
}

}  // namespace eng
