/*
 * Keeps no copy of the setting: Switch flips cameraShakeOn in the game state through a reference,
 * and Write reads it back into the texts, at setup and after each switch.
 */
#include "game/ui/ShakeSetting.h"

#include "engine/core/Object.h"
#include "engine/core/Registry.h"
#include "engine/ui/UiText.h"
#include "game/state/GameState.h"

namespace game {

ENG_REGISTER(ShakeSetting);
ENG_OPERATION(ShakeSetting, Switch);

namespace {

// Returns the first match, or null, in which case Write skips that text.
eng::UiText* TextNamed(const eng::Object& root, const char* name) {
  for (eng::UiText* t : root.getAllBeneath<eng::UiText>(true))
    if (t->object().name() == name) return t;
  return nullptr;
}

}  // namespace

void ShakeSetting::setup() { Write(); }

void ShakeSetting::Switch() {
  bool& on = GameState::of(scene()).cameraShakeOn;
  on = !on;
  Write();
}

void ShakeSetting::Write() {
  const bool on = GameState::of(scene()).cameraShakeOn;
  if (eng::UiText* t = TextNamed(object(), "ShakeState")) t->text = on ? "on" : "off";
  // The label names the opposite of the state: while shaking is "on", it reads "Turn off".
  if (eng::UiText* t = TextNamed(object(), "ShakeSwitchLabel"))
    t->text = on ? "Turn off" : "Turn on";
}

}  // namespace game
