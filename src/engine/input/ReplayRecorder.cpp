/*
 * Passes another back end's frames through while writing them out as replay lines. start() comes
 * first, then for each frame frameStarts(), which sets the number that later lines carry, before
 * poll(), controls() and check(). Screen, frame time and axes are remembered so that a line is
 * written just for a change.
 */
#include "engine/input/ReplayRecorder.h"

#include <cstring>

namespace eng {

namespace {
// Floats compared by their bits: -0 and +0, or a hair's difference, are other values.
// (std::bit_cast is missing from the browser build's library.)
bool same(float a, float b) {
  std::uint32_t x, y;
  std::memcpy(&x, &a, sizeof x);
  std::memcpy(&y, &b, sizeof y);
  return x == y;
}
}  // namespace

void ReplayRecorder::start(const ReplayHeader& header, const std::string& remark) {
  // The header already states this screen, so frameStarts() writes none until it differs.
  screen_ = {header.screenWidth, header.screenHeight};
  out_ << replayHeaderText(header);
  if (!remark.empty()) out_ << "# " << remark << "\n";
}

void ReplayRecorder::write(const ReplayEvent::Value& v) {
  // After finish() events are dropped here, though poll() still passes input on.
  if (!finished_) out_ << replayEventLine(frame_, v);
}

void ReplayRecorder::frameStarts(long long frame, float dt, int screenWidth, int screenHeight) {
  frame_ = frame;
  if (!dt_ || !same(*dt_, dt)) {
    dt_ = dt;
    write(ReplayEvent::FrameTime{dt});
  }
  const ReplayEvent::Screen screen{screenWidth, screenHeight};
  if (screen != screen_) {
    screen_ = screen;
    write(screen);
  }
}

void ReplayRecorder::poll(InputFrame& next) {
  if (source_) source_->poll(next);
  for (const InputFrame::Change& c : next.changes) write(c);
  // Axes are written as they change; one the back end stops reporting reads as 0.
  for (auto it = axes_.begin(); it != axes_.end();) {
    if (!next.axes.contains(it->first) && it->second != 0.0f) {
      write(ReplayEvent::Axis{it->first, 0.0f});
      it = axes_.erase(it);
    } else {
      ++it;
    }
  }
  for (const auto& [name, value] : next.axes) {
    auto it = axes_.find(name);
    // An axis not seen before counts as 0: a first value of 0 writes nothing, a first 0.5 writes a
    // line.
    const float was = it == axes_.end() ? 0.0f : it->second;
    if (!same(was, value)) write(ReplayEvent::Axis{name, value});
    axes_[name] = value;
  }
  for (const PointerEvent& p : next.pointers) write(p);
}

void ReplayRecorder::controls(const std::vector<ControlAction>& done) {
  for (const ControlAction& a : done) write(a);
}

void ReplayRecorder::check(std::uint64_t hash) { write(ReplayEvent::Check{hash}); }

void ReplayRecorder::finish(long long frames, std::uint64_t hash) {
  if (finished_) return;
  out_ << replayEndLine(frames, hash);
  out_.flush();
  finished_ = true;
}

}  // namespace eng
