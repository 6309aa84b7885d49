/*
 * Folds the back end's ordered changes into sets of held, pressed and released names, for buttons
 * and keys alike. beginFrame() empties the pressed and released sets but keeps the held ones, so a
 * hold carries over until its release comes.
 */
#include "engine/input/Input.h"

#include <algorithm>

namespace eng {

void Input::Switches::press(const std::string& name) {
  // Key repeat sends more downs while held; only the first one is a press.
  if (held.insert(name).second) down.insert(name);
}

void Input::Switches::release(const std::string& name) {
  // A release of a name that is not held is dropped, so `up` holds only names that were pressed
  // before.
  if (held.erase(name) > 0) up.insert(name);
}

void Input::beginFrame() {
  buttons_.down.clear();
  buttons_.up.clear();
  keys_.down.clear();
  keys_.up.clear();
  pointers_.clear();
  if (!backend_) return;

  InputFrame next;
  backend_->poll(next);
  using Kind = InputFrame::Change::Kind;
  for (const auto& c : next.changes) {
    switch (c.kind) {
      case Kind::ButtonDown:
        buttons_.press(c.name);
        break;
      case Kind::ButtonUp:
        buttons_.release(c.name);
        break;
      case Kind::KeyDown:
        keys_.press(c.name);
        break;
      case Kind::KeyUp:
        keys_.release(c.name);
        break;
    }
  }
  // Replaced whole, not merged: an axis the back end leaves out this frame reads 0.
  axes_ = std::move(next.axes);
  pointers_ = std::move(next.pointers);
}

float Input::axisRaw(std::string_view name) const {
  auto it = axes_.find(name);
  return it == axes_.end() ? 0.0f : std::clamp(it->second, -1.0f, 1.0f);
}

}  // namespace eng
