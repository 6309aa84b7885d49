/*
 * Turns the held state of keys and pad inputs into presses and releases of on-screen buttons.
 * update() keeps one on/off flag per control and, when that flag changes, builds a ControlAction
 * and hands it to apply(), which finds the button by name and acts on it. Because apply() needs
 * only the scene and the action, recorded actions can go through the same path without an Input.
 */
#include "engine/input/ControlBridge.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/UiButton.h"

namespace eng {

namespace {

UiButton* buttonNamed(const Scene& scene, const std::string& name) {
  Object* o = scene.find(name);
  return o ? o->get<UiButton>() : nullptr;
}

}  // namespace

ControlBridge::ControlBridge(std::vector<InputMap::Control> controls) {
  for (InputMap::Control& c : controls) bindings_.push_back({std::move(c)});
}

bool ControlBridge::apply(Scene& scene, const ControlAction& a) {
  UiButton* button = buttonNamed(scene, a.button);
  if (!button) return false;
  if (a.kind == ControlAction::Kind::Press) return button->press(a.pointer);
  // Only a button this control pressed: not one of a scene loaded since, nor one a finger
  // holds.
  if (!button->heldBy(a.pointer)) return false;
  button->release(a.pointer);
  button->click();
  return true;
}

void ControlBridge::update(Scene& scene, const Input& input, std::vector<ControlAction>* done) {
  for (std::size_t i = 0; i < bindings_.size(); ++i) {
    Binding& b = bindings_[i];
    const std::vector<std::string>& inputs = b.control.inputs;
    auto any = [&](bool (Input::*test)(std::string_view) const) {
      return std::any_of(inputs.begin(), inputs.end(),
                         [&](const std::string& in) { return (input.*test)(in); });
    };
    const bool held = any(&Input::keyHeld);
    const int pointer = kFirstPointer + static_cast<int>(i);
    auto act = [&](ControlAction::Kind kind) {
      ControlAction a{kind, b.control.button, pointer};
      if (apply(scene, a) && done) done->push_back(std::move(a));
    };
    // The went-down test catches a tap within one frame, when `held` is already false: the flag
    // goes on here and off again in the block below, so both actions happen in this order.
    if (!b.on && (held || any(&Input::keyWentDown))) {
      // Set whether or not the press reached a button, so a held key tries once and not again on
      // each frame.
      b.on = true;
      act(ControlAction::Kind::Press);
    }
    if (b.on && !held) {
      b.on = false;
      act(ControlAction::Kind::Release);
    }
  }
}

}  // namespace eng
