/*
 * Formats a finished run's figures as text: the summary line and the bench line. Both only read
 * the RunSummary and leave out parts that are unset or unknown.
 */
#include "app/RunSummary.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>

#include "engine/core/StateHash.h"

namespace app {

namespace {
std::string printf3(const char* fmt, double v) {
  char buf[64];
  // snprintf cuts the text to fit the buffer, so an overlong number is shortened rather than
  // written past the end.
  std::snprintf(buf, sizeof buf, fmt, v);
  return buf;
}
}  // namespace

std::string formatSummary(const RunSummary& s) {
  std::string level = s.status.level ? std::to_string(*s.status.level) : "-";
  return "summary: scene=" + s.scene + " level=" + level + " outcome=" + s.status.outcome +
         " frames=" + std::to_string(s.frames) +
         " simulated=" + printf3("%.3fs", s.simulatedSeconds) +
         " wall=" + printf3("%.3fs", s.wallSeconds) +
         (s.hash ? " hash=" + eng::hashHex(*s.hash) : std::string());
}

namespace {
// Takes its own copy because it sorts, leaving the summary's costs in frame order.
std::string costs(std::vector<double> c) {
  if (c.empty()) return "bench: frames=0";
  std::sort(c.begin(), c.end());
  auto at = [&](double q) {
    // Nearest rank: with 10 frames p50 is ceil(5) - 1, index 4, and p95 is ceil(9.5) - 1, index 9,
    // the slowest frame.
    auto i = static_cast<std::size_t>(std::ceil(q * static_cast<double>(c.size()))) - 1;
    return c[std::min(i, c.size() - 1)];
  };
  double mean = std::accumulate(c.begin(), c.end(), 0.0) / static_cast<double>(c.size());
  auto us = [](double sec) { return printf3("%.1fus", sec * 1e6); };
  return "bench: frames=" + std::to_string(c.size()) + " mean=" + us(mean) +
         " p50=" + us(at(0.50)) + " p95=" + us(at(0.95)) + " max=" + us(c.back());
}
}  // namespace

std::string formatBench(const RunSummary& s) {
  std::string line = costs(s.frameCosts);
  if (s.firstFrameSeconds) line += " first_frame=" + printf3("%.1fms", *s.firstFrameSeconds * 1e3);
  if (s.residentKb > 0)
    line += " rss=" + printf3("%.1fMB", static_cast<double>(s.residentKb) / 1024.0);
  return line;
}

}  // namespace app
