#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>

namespace eng {

namespace {
LogCapture* g_capture = nullptr;
}

void Log::debug(std::string_view line) {
  if (g_capture) {
    g_capture->lines_.emplace_back(line);
    return;
  }
  std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

LogCapture::LogCapture() : outer_(g_capture) { g_capture = this; }
LogCapture::~LogCapture() { g_capture = outer_; }

bool LogCapture::contains(std::string_view line) const {
  return std::find(lines_.begin(), lines_.end(), line) != lines_.end();
}

}  // namespace eng
