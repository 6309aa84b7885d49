/*
 * Boils the contents of several folders down to one number. Each folder is walked recursively, the
 * files that count are gathered and sorted by relative path, and each one's path and bytes are fed
 * to a single hasher. Sorting matters because directory iteration has no fixed order.
 */
#include "app/DataHash.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>

#include "app/AssetFolders.h"
#include "engine/core/StateHash.h"

namespace app {

namespace fs = std::filesystem;

namespace {

bool leftOut(const fs::path& relative) {
  // Every part of the path is tested, so "sprites/.tmp/a.png" is left out for its folder's sake.
  for (const fs::path& part : relative)
    if (part.string().starts_with(".")) return true;
  return relative.extension() == ".wav" || relative.extension() == ".ogg";
}

}  // namespace

std::uint64_t dataHash(const std::vector<fs::path>& folders) {
  std::vector<std::pair<std::string, fs::path>> files;
  for (const fs::path& folder : folders) {
    std::error_code ec;
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
      if (!it->is_regular_file(ec)) continue;
      // Relative paths keep the folder's own location out of the hash.
      const fs::path relative = it->path().lexically_relative(folder);
      if (!leftOut(relative)) files.emplace_back(relative.generic_string(), it->path());
    }
  }
  // A file of the same path in a later folder is found after the earlier one, as the loader
  // does; both go in.
  std::stable_sort(files.begin(), files.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  eng::StateHasher h;
  for (const auto& [name, path] : files) {
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    h.text(name);
    h.text(bytes);
  }
  return h.value();
}

std::uint64_t runDataHash(const fs::path& assets) {
  // The assets folder goes first, which settles the order of equal paths.
  std::vector<fs::path> folders{assets};
  for (const fs::path& gen : generatedAssetsDirs()) folders.push_back(gen);
  return dataHash(folders);
}

}  // namespace app
