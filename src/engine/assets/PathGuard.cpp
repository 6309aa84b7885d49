/*
 * Turns a path named in data into a canonical path under one of the roots. The constructor makes
 * the roots canonical, so that resolve can compare like with like. It refuses bad spellings on the
 * text first, then lets inside follow links and within compare the result with the root. findFile
 * adds the demand for a regular file.
 */
#include "engine/assets/PathGuard.h"

#include <system_error>

namespace eng {

namespace fs = std::filesystem;

namespace {
// weakly_canonical resolves links in the part that exists and takes the rest as written, so a root
// need not exist yet.
fs::path canonicalOrSelf(const fs::path& p) {
  std::error_code ec;
  fs::path c = fs::weakly_canonical(fs::absolute(p, ec), ec);
  return ec ? p.lexically_normal() : c;
}

// Compares whole components, not characters: /a/assets2/x does not pass for a root /a/assets,
// though the text begins alike.
bool within(const fs::path& root, const fs::path& p) {
  auto r = root.begin(), q = p.begin();
  for (; r != root.end(); ++r, ++q) {
    if (r->empty()) continue;  // a trailing separator of the root
    if (q == p.end() || *r != *q) return false;
  }
  // The root itself does not count as within, so "." is refused.
  return q != p.end();
}
}  // namespace

PathGuard::PathGuard(const std::vector<fs::path>& roots) {
  for (const auto& r : roots) roots_.push_back(canonicalOrSelf(r));
}

bool PathGuard::plainName(std::string_view name) {
  if (name.empty() || name == "." || name.find("..") != std::string_view::npos) return false;
  // The cast keeps UTF-8 bytes from 0x80 up from comparing as negative, which would make them
  // control characters.
  for (char c : name)
    if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20) return false;
  return true;
}

void PathGuard::checkPlainName(std::string_view name, const char* what, const DataPlace& where) {
  if (!plainName(name))
    where.fail(std::string("a plain ") + what + " name (no path separators, no \"..\"), got \"" +
               std::string(name) + "\"");
}

fs::path PathGuard::inside(const fs::path& root, std::string_view relative,
                           const DataPlace& where) const {
  std::error_code ec;
  fs::path p = fs::weakly_canonical(root / fs::path(relative), ec);
  if (ec) where.fail("a readable path, but \"" + std::string(relative) + "\": " + ec.message());
  if (!within(root, p))
    where.fail("a path that stays inside its assets folder, but \"" + std::string(relative) +
               "\" leads to " + p.string());
  return p;
}

fs::path PathGuard::resolve(std::string_view relative, const DataPlace& where) const {
  std::string rel(relative);
  fs::path given(rel);
  if (rel.empty()) where.fail("a path relative to the assets folder, got \"\"");
  // On Windows "/x" has no drive and so is not absolute, hence the look at the first character.
  if (given.is_absolute() || rel.front() == '/')
    where.fail("a path relative to the assets folder, not the absolute path \"" + rel + "\"");
  for (const auto& part : given)
    if (part == "..")
      where.fail("a path that stays inside the assets folder, without \"..\": \"" + rel + "\"");
  if (rel.find('\0') != std::string::npos) where.fail("a path without NUL characters");
  fs::path first;
  for (std::size_t i = 0; i < roots_.size(); ++i) {
    // A path that leaves an earlier root fails at once, even if a later root holds the file.
    fs::path p = inside(roots_[i], rel, where);
    std::error_code ec;
    if (fs::exists(p, ec)) return p;
    if (i == 0) first = p;
  }
  return first;
}

std::optional<fs::path> PathGuard::findFile(std::string_view relative,
                                            const DataPlace& where) const {
  fs::path p = resolve(relative, where);
  std::error_code ec;
  if (!fs::is_regular_file(p, ec)) return std::nullopt;
  return p;
}

}  // namespace eng
