#include "engine/core/Range.h"

#include <cstdio>

namespace eng {

namespace {
// Seven digits: as many as a float field holds, so a bound given as a float shows as written.
std::string shown(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.7g", v);
  return buf;
}
}  // namespace

std::string Range::text() const { return shown(min) + ".." + shown(max); }

}  // namespace eng
