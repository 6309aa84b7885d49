/*
 * Presses and releases become pointer events queued in pending_ until take hands them over, while
 * held_ keeps where each finger went down, so its Up lands there even if the button has moved or
 * gone.
 */
#include "game/autoplay/Fingers.h"

namespace game {

// Ids are never dropped, so a button keeps its finger: from 100, the first gets 100, the second
// 101.
int Fingers::fingerFor(std::string_view button) {
  auto it = ids_.find(button);
  if (it != ids_.end()) return it->second;
  const int id = firstFinger_ + static_cast<int>(ids_.size());
  ids_.emplace(std::string(button), id);
  return id;
}

void Fingers::emit(std::string_view button, eng::PointerEvent::Kind kind, eng::Vec2 at) {
  pending_.push_back({0, std::string(button), {fingerFor(button), kind, at}});
}

bool Fingers::hold(const ScreenView& view, std::string_view button) {
  if (holding(button)) return false;
  const SeenButton* b = view.pressable(button);
  if (!b) return false;
  held_.emplace(std::string(button), b->centre);
  emit(button, eng::PointerEvent::Kind::Down, b->centre);
  return true;
}

void Fingers::lift(std::string_view button) {
  auto it = held_.find(button);
  if (it == held_.end()) return;
  emit(button, eng::PointerEvent::Kind::Up, it->second);
  // Erased last, as liftAll passes a view of this very key, which emit still reads.
  held_.erase(it);
}

bool Fingers::tap(const ScreenView& view, std::string_view button) {
  if (!hold(view, button)) return false;
  tapsToLift_.emplace_back(button);
  return true;
}

void Fingers::holdWhile(const ScreenView& view, std::string_view button, bool on) {
  if (on)
    hold(view, button);
  else
    lift(button);
}

void Fingers::liftAll() {
  while (!held_.empty()) lift(held_.begin()->first);
  // A leftover name would cut short a new hold of that button at the next take.
  tapsToLift_.clear();
}

std::vector<eng::PointerEvent> Fingers::take(long long frame) {
  std::vector<eng::PointerEvent> out;
  for (FingerEvent& e : pending_) {
    e.frame = frame;
    out.push_back(e.event);
    if (keepLog) log_.push_back(std::move(e));
  }
  // Emptied before the lifts below, whose Ups must stay queued for the next poll.
  pending_.clear();
  // Taps made this frame come up in the next one.
  for (const std::string& b : tapsToLift_) lift(b);
  tapsToLift_.clear();
  return out;
}

}  // namespace game
