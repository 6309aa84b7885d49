/*
 * Turns a recorded event list back into frames. frameStarts() gathers what is due, poll() then
 * moves the changes and pointers out, and pressButtons() applies the gathered control actions to a
 * scene. Frame time, screen and axes carry over from frame to frame; the rest is emptied at each
 * start.
 */
#include "engine/input/ReplayInput.h"

#include "engine/input/ControlBridge.h"

namespace eng {

ReplayInput::ReplayInput(const Replay& replay)
    : replay_(replay), screen_{replay.header.screenWidth, replay.header.screenHeight} {}

void ReplayInput::frameStarts(long long frame) {
  frame_ = {};
  controls_.clear();
  check_.reset();
  const std::vector<ReplayEvent>& events = replay_.events;
  // next_ never goes back, so the events must be sorted by frame. Those of a frame that was passed
  // over are taken along with the next one.
  for (; next_ < events.size() && events[next_].frame <= frame; ++next_) {
    const ReplayEvent& e = events[next_];
    if (auto* t = std::get_if<ReplayEvent::FrameTime>(&e.value)) {
      dt_ = t->seconds;
    } else if (auto* s = std::get_if<ReplayEvent::Screen>(&e.value)) {
      screen_ = *s;
    } else if (auto* c = std::get_if<InputFrame::Change>(&e.value)) {
      frame_.changes.push_back(*c);
    } else if (auto* a = std::get_if<ReplayEvent::Axis>(&e.value)) {
      axes_[a->name] = a->value;
    } else if (auto* p = std::get_if<PointerEvent>(&e.value)) {
      frame_.pointers.push_back(*p);
    } else if (auto* b = std::get_if<ControlAction>(&e.value)) {
      controls_.push_back(*b);
    } else if (auto* k = std::get_if<ReplayEvent::Check>(&e.value)) {
      check_ = k->hash;
      checkLine_ = e.line;
    }
  }
  frame_.axes = axes_;
}

void ReplayInput::poll(InputFrame& next) {
  next = std::move(frame_);
  frame_ = {};
}

void ReplayInput::pressButtons(Scene& scene) {
  for (const ControlAction& a : controls_) ControlBridge::apply(scene, a);
}

}  // namespace eng
