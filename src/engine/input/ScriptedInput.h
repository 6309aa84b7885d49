#pragma once
// An input back end driven by code: tests and replays say what the player does before each
// frame, or schedule it by frame number. Everything asked for shows in the next frame.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/input/InputBackend.h"

namespace eng {

class ScriptedInput : public InputBackend {
 public:
  using Action = std::function<void(ScriptedInput&)>;

  /// Down from the next frame on, until released.
  void holdButton(const std::string& name) { change(Kind::ButtonDown, name); }
  void releaseButton(const std::string& name) { change(Kind::ButtonUp, name); }
  /// A tap: down in the next frame, up in the frame after.
  void pressButton(const std::string& name);
  void holdKey(const std::string& name) { change(Kind::KeyDown, name); }
  void releaseKey(const std::string& name) { change(Kind::KeyUp, name); }
  void pressKey(const std::string& name);
  /// Stays at `value` (clamped to -1..1) until set again.
  void setAxis(const std::string& name, float value);
  /// Pointer events in screen pixels from the lower-left corner; id 0 is the mouse.
  void pointerDown(int id, float x, float y) { pointer(id, PointerEvent::Kind::Down, x, y); }
  void pointerMove(int id, float x, float y) { pointer(id, PointerEvent::Kind::Move, x, y); }
  void pointerUp(int id, float x, float y) { pointer(id, PointerEvent::Kind::Up, x, y); }

  /// Runs `action` just before frame `frame` is handed over (0 = the first poll). Several
  /// actions for one frame run in the order they were given.
  void at(long long frame, Action action);
  /// Frames handed over so far.
  long long framesPolled() const { return frame_; }

  void poll(InputFrame& next) override;

 private:
  using Kind = InputFrame::Change::Kind;
  void change(Kind k, const std::string& name) { queued_.push_back({k, name}); }
  void pointer(int id, PointerEvent::Kind k, float x, float y);

  std::vector<InputFrame::Change> queued_;
  std::vector<InputFrame::Change> afterNext_;  // the releases of taps
  std::map<std::string, float, std::less<>> axes_;
  std::vector<PointerEvent> pointers_;
  std::multimap<long long, Action> script_;
  long long frame_ = 0;
};

}  // namespace eng
