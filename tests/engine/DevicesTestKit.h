#pragma once
// Device events made in code for the input back end tests: what SDL's event pump would hand
// over for keys, mouse, fingers and gamepads, with no display or device present.
#include <SDL.h>

#include <string>

#include "engine/assets/Assets.h"
#include "engine/input/Input.h"
#include "engine/input/InputMap.h"

namespace devices_test {

inline eng::InputMap realMap() { return eng::InputMap::read(eng::Assets(SPELLWARD_SOURCE_ASSETS)); }

inline SDL_Event keyEvent(bool down, SDL_Keycode sym, bool repeat = false) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.repeat = repeat ? 1 : 0;
  e.key.keysym.sym = sym;
  return e;
}

/// `x`, `y` normalised, from the top-left as SDL gives them.
inline SDL_Event fingerEvent(Uint32 type, SDL_TouchID touch, SDL_FingerID finger, float x,
                             float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = touch;
  e.tfinger.fingerId = finger;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

/// Window units from the top-left; `which` is SDL_TOUCH_MOUSEID for a mouse made from a touch.
inline SDL_Event mouseButtonEvent(bool down, Uint32 which, int x, int y,
                                  Uint8 button = SDL_BUTTON_LEFT) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.which = which;
  e.button.button = button;
  e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.button.x = x;
  e.button.y = y;
  return e;
}

inline SDL_Event mouseMotionEvent(Uint32 which, int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.which = which;
  e.motion.state = SDL_BUTTON_LMASK;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

inline SDL_Event padButtonEvent(bool down, SDL_JoystickID pad, SDL_GameControllerButton b) {
  SDL_Event e{};
  e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
  e.cbutton.which = pad;
  e.cbutton.button = static_cast<Uint8>(b);
  e.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
  return e;
}

/// `value` -1..1, sent as SDL's -32768..32767.
inline SDL_Event padAxisEvent(SDL_JoystickID pad, SDL_GameControllerAxis a, float value) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERAXISMOTION;
  e.caxis.which = pad;
  e.caxis.axis = static_cast<Uint8>(a);
  e.caxis.value = static_cast<Sint16>(value * 32767.0f);
  return e;
}

/// "H", "D", "U" for held, went down, went up, "-" for each that is not.
inline std::string buttonState(const eng::Input& in, const std::string& name) {
  return std::string(in.buttonHeld(name) ? "H" : "-") + (in.buttonWentDown(name) ? "D" : "-") +
         (in.buttonWentUp(name) ? "U" : "-");
}
inline std::string keyState(const eng::Input& in, const std::string& name) {
  return std::string(in.keyHeld(name) ? "H" : "-") + (in.keyWentDown(name) ? "D" : "-") +
         (in.keyWentUp(name) ? "U" : "-");
}

}  // namespace devices_test
