#include "game/ui/NumberText.h"

#include <cmath>
#include <cstdio>

namespace game {

std::string OneDecimal(float v) {
  double tenths = std::round(static_cast<double>(v) * 10.0);
  if (!std::isfinite(tenths) || tenths == 0) return "0.0";
  // Past 2^53 tenths a double holds no fraction anyway; print the whole number it is.
  if (std::fabs(tenths) >= 9.0e15) {
    char buf[400];
    std::snprintf(buf, sizeof buf, "%.0f.0", static_cast<double>(v));
    return buf;
  }
  long long t = static_cast<long long>(tenths);
  bool negative = t < 0;
  unsigned long long a =
      negative ? 0ULL - static_cast<unsigned long long>(t) : static_cast<unsigned long long>(t);
  std::string out = std::to_string(a / 10) + "." + std::to_string(a % 10);
  return negative ? "-" + out : out;
}

}  // namespace game
