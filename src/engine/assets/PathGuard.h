#pragma once
// Keeps every file the data names inside the assets folder (or a generated folder): refuses
// absolute paths, "..", and links that lead outside, and checks names used to build paths.
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/assets/DataError.h"

namespace eng {

class PathGuard {
 public:
  /// `roots` in search order: the assets folder first, then the generated folders.
  explicit PathGuard(const std::vector<std::filesystem::path>& roots);

  /// A name that becomes part of a file name (template, scene, graph, sheet, sound):
  /// not empty, no path separator, no "..", no control character.
  static bool plainName(std::string_view name);
  /// Fails at `where` unless `name` is plain; `what` says what kind of name it is.
  static void checkPlainName(std::string_view name, const char* what, const DataPlace& where);

  /// The first root holding `relative` as an existing file, or the place it would have in
  /// the first root. Fails at `where` for a path that is absolute, climbs with "..", or
  /// resolves (through links) to somewhere outside its root.
  std::filesystem::path resolve(std::string_view relative, const DataPlace& where) const;
  /// Like resolve, but only an existing regular file counts; none gives nullopt.
  std::optional<std::filesystem::path> findFile(std::string_view relative,
                                                const DataPlace& where) const;

 private:
  std::filesystem::path inside(const std::filesystem::path& root, std::string_view relative,
                               const DataPlace& where) const;

  std::vector<std::filesystem::path> roots_;  // canonical where they exist
};

}  // namespace eng
