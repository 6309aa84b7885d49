#pragma once
// The built-in player's fingers on the on-screen buttons: each button it uses gets a finger
// of its own, which goes down on the button's centre and comes up there, exactly the pointer
// events a hand on the touch screen makes. Every event is also kept in a log.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/Pointer.h"
#include "game/autoplay/ScreenView.h"

namespace game {

/// One pointer event the player made, and the button it was aimed at.
struct FingerEvent {
  /// The input poll it was handed over in (0 = the run's first frame).
  long long frame = 0;
  std::string button;
  eng::PointerEvent event;
};

class Fingers {
 public:
  /// Finger ids start here, clear of the mouse (0) and of real fingers.
  static constexpr int kFirstFinger = 100;

  /// A hand whose fingers are numbered from `firstFinger` on (another hand on the same screen
  /// takes ids of its own).
  explicit Fingers(int firstFinger = kFirstFinger) : firstFinger_(firstFinger) {}

  /// Keep every event in log() (tests); off, a long run keeps nothing.
  bool keepLog = false;

  /// Puts a finger down on `button` and keeps it there. False (nothing done) when the button
  /// is not on the screen or not pressable, or already held.
  bool hold(const ScreenView& view, std::string_view button);
  /// Lifts the finger from `button`, if one is on it (a click, when the button still takes
  /// it).
  void lift(std::string_view button);
  /// Down now and up in the next frame: a tap, whose lifting clicks the button.
  bool tap(const ScreenView& view, std::string_view button);
  /// Keeps `button` held while `on`, lifts it otherwise.
  void holdWhile(const ScreenView& view, std::string_view button, bool on);
  bool holding(std::string_view button) const { return held_.contains(button); }
  /// Lifts every finger (a new scene, a panel over the controls).
  void liftAll();

  /// Hands over the events for input poll `frame` (and lifts the taps of the frame before).
  std::vector<eng::PointerEvent> take(long long frame);
  const std::vector<FingerEvent>& log() const { return log_; }

 private:
  int fingerFor(std::string_view button);
  void emit(std::string_view button, eng::PointerEvent::Kind kind, eng::Vec2 at);

  int firstFinger_;
  std::map<std::string, eng::Vec2, std::less<>> held_;
  std::map<std::string, int, std::less<>> ids_;
  std::vector<std::string> tapsToLift_;
  std::vector<FingerEvent> pending_, log_;
};

}  // namespace game
