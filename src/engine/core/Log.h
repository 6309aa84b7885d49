#pragma once
// The debug log. Lines go to standard error (or another stream, see toStream); a LogCapture
// collects them instead (tests).
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

namespace Log {
/// Writes one line of the debug log.
void debug(std::string_view line);
/// Where lines go when no capture is active, from now on (null: standard error, as at first).
/// A browser page shows standard error as errors, so the browser build sends the log to
/// standard output.
void toStream(std::FILE* stream);
}  // namespace Log

/// While alive, debug lines are collected here instead of written to standard error.
/// Captures nest: the innermost one receives the lines.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<std::string>& lines() const { return lines_; }
  bool contains(std::string_view line) const;
  void clear() { lines_.clear(); }

 private:
  friend void Log::debug(std::string_view);
  std::vector<std::string> lines_;
  LogCapture* outer_;
};

}  // namespace eng
