#include "app/ProcessStats.h"

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>

namespace app {

namespace {
using Clock = std::chrono::steady_clock;
// Set while the program's globals are initialised, before main() runs.
const Clock::time_point g_started = Clock::now();
}  // namespace

double secondsSinceStart() {
  return std::chrono::duration<double>(Clock::now() - g_started).count();
}

long long residentKb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) != 0) continue;
    std::istringstream in(line.substr(6));
    long long kb = 0;
    return (in >> kb) ? kb : 0;
  }
  return 0;
}

}  // namespace app
