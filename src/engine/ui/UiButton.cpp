/*
 * Tracks which pointers hold a button and turns presses, releases and clicks into operations named
 * in data. Event strings are checked at loading, but their target is looked up each time they
 * fire, so it may appear, vanish or change its active state in between. The pointer list is
 * updated before the events run, so an operation that asks about the button sees its new state.
 */
#include "engine/ui/UiButton.h"

#include <algorithm>

#include "engine/assets/DataError.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"

namespace eng {

ENG_REGISTER(UiButton);

namespace {

/// "Class.Operation@Object Name" split into its parts; empty class or operation if malformed.
struct EventTarget {
  std::string_view cls, op, object;
  explicit EventTarget(std::string_view e) {
    // "Door.Open@Gate 2" gives "Door", "Open" and "Gate 2". The object is cut off first, so a dot
    // in its name is not taken for the separator. The parts are views: the string must outlive
    // them.
    if (auto at = e.find('@'); at != std::string_view::npos) {
      object = e.substr(at + 1);
      e = e.substr(0, at);
    }
    if (auto dot = e.find('.'); dot != std::string_view::npos) {
      cls = e.substr(0, dot);
      op = e.substr(dot + 1);
    }
  }
};

/// The first active object in creation order that has a component of the class (and the
/// name, if one is given): that component, the first of its class on the object.
Component* findTarget(const Scene& scene, const EventTarget& t) {
  if (!t.object.empty()) {
    for (Object* o : scene.everyNamed(t.object)) {
      if (!o->active()) continue;
      for (const auto& c : o->components())
        if (t.cls == c->className()) return c.get();
    }
    // A named object that is not found never falls back to another object with the class.
    return nullptr;
  }
  // Creation order is the order of serials; of one object's, the first attached comes first.
  Component* first = nullptr;
  for (Component* c : scene.componentsOfClass(t.cls))
    if (c->object().active() && (!first || c->object().serial() < first->object().serial()))
      first = c;
  return first;
}

}  // namespace

void UiButton::fields(FieldVisitor& v) {
  v.field("enabled", enabled);
  v.field("interactable", interactable);
  v.field("dimWhenLocked", dimWhenLocked);
  v.field("onPress", onPress);
  v.field("onRelease", onRelease);
  v.field("onClick", onClick);
  v.constant("slideGroup", slideGroup);
}

// Checks the form and the operation only; whether the named object exists shows when the event
// fires.
void UiButton::loadAssets(Assets&) {
  const std::pair<const char*, const std::vector<std::string>*> lists[] = {
      {"onPress", &onPress}, {"onRelease", &onRelease}, {"onClick", &onClick}};
  for (const auto& [field, events] : lists)
    for (const std::string& e : *events) {
      EventTarget t(e);
      if (t.cls.empty() || t.op.empty())
        throw AssetFieldError(field, "'" + e + "' is not \"Class.Operation[@Object Name]\"");
      if (!Registry::instance().hasOperation(t.cls, t.op))
        throw AssetFieldError(field, "'" + e + "': class '" + std::string(t.cls) +
                                         "' has no registered operation '" + std::string(t.op) +
                                         "'");
    }
}

void UiButton::onActiveChanged(bool active) {
  // The pointer's later release then finds nothing to remove and runs no event.
  if (!active) pointers_.clear();
}

bool UiButton::pressable() const { return enabled && interactable && object().active(); }

bool UiButton::heldBy(int pointer) const {
  return std::find(pointers_.begin(), pointers_.end(), pointer) != pointers_.end();
}

bool UiButton::press(int pointer) {
  if (!pressable()) return false;
  // A pointer pressing twice is listed twice and needs two releases, so dispatchPointers()
  // releases a held one before its next press.
  pointers_.push_back(pointer);
  ++presses_;
  run(onPress, "onPress");
  return true;
}

void UiButton::release(int pointer) {
  auto it = std::find(pointers_.begin(), pointers_.end(), pointer);
  if (it == pointers_.end()) return;
  pointers_.erase(it);
  if (object().active()) run(onRelease, "onRelease");
}

void UiButton::click() {
  // Asked again because onRelease, which runs just before in a dispatch, may have hidden or locked
  // the button.
  if (pressable()) run(onClick, "onClick");
}

// An event without a target is logged and the rest still run. Operations must not alter the list
// being walked.
void UiButton::run(const std::vector<std::string>& events, const char* field) {
  for (const std::string& e : events) {
    EventTarget t(e);
    Component* target = findTarget(scene(), t);
    if (!target || !Registry::instance().invoke(*target, t.op))
      Log::debug("UiButton '" + object().name() + "' " + field + ": no active target for '" + e +
                 "'");
  }
}

}  // namespace eng
