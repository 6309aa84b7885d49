#pragma once
// The debug log. Lines go to standard error (or another stream, or nowhere: see toStream and
// discard); a LogCapture collects them instead (tests). A listener, when set, also gets
// every line (a run's trace file), whether or not a capture is active.
#include <cstdio>
#include <functional>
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
/// Lines go to no stream from now on (until toStream); captures and the listener still get
/// them.
void discard();
/// Also hands every line to `listener` from now on; an empty one stops that.
void setListener(std::function<void(std::string_view)> listener);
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
