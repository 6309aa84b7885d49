/*
 * Hands each line to the listener first, then to at most one place: the innermost capture, else
 * nothing when discarding, else the stream.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>

namespace eng {

namespace {
LogCapture* g_capture = nullptr;
std::FILE* g_stream = nullptr;  // null: standard error
bool g_discard = false;
std::function<void(std::string_view)> g_listener;
}  // namespace

void Log::debug(std::string_view line) {
  if (g_listener) g_listener(line);
  if (g_capture) {
    g_capture->lines_.emplace_back(line);
    return;
  }
  if (g_discard) return;
  // A string_view need not end in a null, so its length goes along as the precision.
  std::fprintf(g_stream ? g_stream : stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

void Log::toStream(std::FILE* stream) {
  g_stream = stream;
  g_discard = false;
}

void Log::discard() { g_discard = true; }

void Log::setListener(std::function<void(std::string_view)> listener) {
  g_listener = std::move(listener);
}

// Captures chain through outer_, so they must be destroyed in reverse order of construction.
LogCapture::LogCapture() : outer_(g_capture) { g_capture = this; }
LogCapture::~LogCapture() { g_capture = outer_; }

bool LogCapture::contains(std::string_view line) const {
  return std::find(lines_.begin(), lines_.end(), line) != lines_.end();
}

}  // namespace eng
