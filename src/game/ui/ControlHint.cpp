/*
 * Notices the first use of on-screen buttons by comparing their press counts from frame to frame,
 * and sets how much of the hint is drawn from that. setup() collects the buttons, their starting
 * counts and the words for their keys; frame() updates the state and Draw() puts it on screen.
 * Which buttons were used, and whether keys were, is kept in GameState, so hints share it: a key
 * press noticed by one hint adds the key names to the others.
 */
#include "game/ui/ControlHint.h"

#include <algorithm>
#include <stdexcept>

#include "engine/assets/Assets.h"
#include "engine/core/Object.h"
#include "engine/core/Range.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/input/InputMap.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "game/state/GameState.h"

namespace game {

ENG_REGISTER(ControlHint);

void ControlHint::fields(eng::FieldVisitor& v) {
  v.field("buttons", buttons);
  v.field("label", label);
  v.field("keysWidth", keysWidth, eng::Range::atLeast(0));
  v.field("fadeTime", fadeTime, eng::Range::atLeast(0));
  v.field("used", used);
  v.field("shown", shown, eng::Range{0, 1});
}

void ControlHint::loadAssets(eng::Assets&) {
  // An empty list needs its own test, since any_of finds nothing in it.
  if (buttons.empty() ||
      std::any_of(buttons.begin(), buttons.end(), [](const std::string& b) { return b.empty(); }))
    throw std::invalid_argument("buttons: the names of the controls' buttons, none empty");
}

std::string ControlHint::missingInScene(const eng::Scene& scene) const {
  if (!object().get<eng::UiRect>()) return "a UiRect on the hint \"" + label + "\"'s object";
  if (object().getAllBeneath<eng::UiText>().empty())
    return "a UiText beneath the hint \"" + label + "\", its words";
  for (const std::string& name : buttons) {
    const eng::Object* o = scene.find(name);
    if (!o || !o->get<eng::UiButton>())
      return "a button named \"" + name + "\" for the hint \"" + label + "\"";
  }
  return {};
}

void ControlHint::setup() {
  rect_ = object().get<eng::UiRect>();
  label_.Take(object());
  // Read before the first Draw(), which may widen the rect, so that the hint can return to this
  // width.
  width_ = rect_->width();
  for (const std::string& name : buttons) {
    eng::Object* o = scene().find(name);
    eng::UiButton* b = o ? o->get<eng::UiButton>() : nullptr;
    if (!b) continue;
    buttons_.push_back(b);
    // Starting from the present count keeps earlier presses from being taken for new ones.
    presses_.push_back(b->presses());
  }
  if (const eng::Assets* assets = scene().services().assets) {
    const eng::InputMap map = eng::InputMap::read(*assets);
    for (const std::string& name : buttons) {
      std::string words;  // the first key of each: the help lists them all
      for (const eng::InputMap::Control& c : map.controls) {
        if (c.button != name) continue;
        for (const std::string& in : c.inputs) {
          // Pad inputs are left out of both the words and keys_, so a press from a pad alone does
          // not bring up the key names.
          if (in.starts_with(eng::InputMap::kPadPrefix)) continue;
          keys_.push_back(in);
          if (words.empty()) words = eng::InputMap::label(in);
        }
      }
      // "Left" and then "Right" give "Left / Right"; a button without a keyboard key adds neither
      // a word nor a separator.
      if (!words.empty()) keyWords_ += (keyWords_.empty() ? "" : " / ") + words;
    }
  }
  Draw();
}

void ControlHint::frame() {
  GameState& state = GameState::of(scene());
  std::vector<std::string>& usedButtons = state.hintButtonsUsed;
  bool pressable = false;
  for (std::size_t i = 0; i < buttons_.size(); ++i) {
    eng::UiButton& b = *buttons_[i];
    pressable = pressable || b.pressable();
    // Only a difference matters, so several presses between two frames count as one use.
    if (b.presses() == presses_[i]) continue;
    presses_[i] = b.presses();
    if (std::find(usedButtons.begin(), usedButtons.end(), buttons[i]) == usedButtons.end())
      usedButtons.push_back(buttons[i]);
    const eng::Input* input = scene().services().input;
    // The count does not tell where a press came from, so one of this hint's keys being down, or
    // having just gone down, is taken as the sign of the keyboard.
    if (input && std::any_of(keys_.begin(), keys_.end(), [&](const std::string& k) {
          return input->keyHeld(k) || input->keyWentDown(k);
        }))
      state.hintKeysUsed = true;
  }
  // Worked out from the shared list, so presses made before a scene change still count.
  used =
      !buttons_.empty() && std::all_of(buttons.begin(), buttons.end(), [&](const std::string& b) {
        return std::find(usedButtons.begin(), usedButtons.end(), b) != usedButtons.end();
      });
  // Off its level, or with no button pressable, the hint vanishes without a fade. Once used, it
  // can only lose strength, so it does not return: with fadeTime 0.5, a frame of 0.1 seconds takes
  // off 0.2.
  if (state.gameLevel != kHintLevel || !pressable)
    shown = 0;
  else if (!used)
    shown = 1;
  else
    shown = fadeTime > 0 ? std::max(0.0f, shown - deltaTime() / fadeTime) : 0;
  Draw();
}

void ControlHint::Draw() {
  const bool keys = GameState::of(scene()).hintKeysUsed && !keyWords_.empty();
  label_.text().text = keys ? label + ": " + keyWords_ : label;
  // A keysWidth of 0 keeps the layout's width even while the keys are named.
  rect_->setWidth(keys && keysWidth > 0 ? keysWidth : width_);
  label_.Show(shown);
}

}  // namespace game
