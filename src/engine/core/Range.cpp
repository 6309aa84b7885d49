#include "engine/core/Range.h"

#include <cstdio>

namespace eng {

namespace {
std::string shown(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.10g", v);
  return buf;
}
}  // namespace

std::string Range::text() const { return shown(min) + ".." + shown(max); }

}  // namespace eng
