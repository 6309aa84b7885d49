/*
 * Builds input frames from calls made in code. Changes and pointer events queue up until poll()
 * moves them out, while axes keep their values. Scheduled actions run inside poll() before the
 * queues are emptied, so what they ask for lands in that same frame.
 */
#include "engine/input/ScriptedInput.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace eng {

void ScriptedInput::pressButton(const std::string& name) {
  change(Kind::ButtonDown, name);
  afterNext_.push_back({Kind::ButtonUp, name});
}

void ScriptedInput::pressKey(const std::string& name) {
  change(Kind::KeyDown, name);
  afterNext_.push_back({Kind::KeyUp, name});
}

void ScriptedInput::setAxis(const std::string& name, float value) {
  axes_[name] = std::clamp(value, -1.0f, 1.0f);
}

void ScriptedInput::pointer(int id, PointerEvent::Kind k, float x, float y) {
  PointerEvent e;
  e.id = id;
  e.kind = k;
  e.screen = {x, y};
  pointers_.push_back(e);
}

void ScriptedInput::at(long long frame, Action action) {
  if (frame < frame_)
    throw std::invalid_argument("input scripted for frame " + std::to_string(frame) +
                                ", which has already been handed over");
  script_.emplace(frame, std::move(action));
}

void ScriptedInput::poll(InputFrame& next) {
  // Actions may schedule more for this same frame; take them until none are left.
  for (auto it = script_.lower_bound(frame_); it != script_.end() && it->first == frame_;
       it = script_.lower_bound(frame_)) {
    // Taken out of the script before it runs, as the action may itself call at() and change
    // script_.
    Action a = std::move(it->second);
    script_.erase(it);
    a(*this);
  }
  next.changes = std::move(queued_);
  // A tap's release moves up one place: pressed before poll 0, it goes down in frame 0 and up in
  // frame 1.
  queued_ = std::move(afterNext_);
  afterNext_.clear();
  next.axes = axes_;
  next.pointers = std::move(pointers_);
  pointers_.clear();
  ++frame_;
}

}  // namespace eng
