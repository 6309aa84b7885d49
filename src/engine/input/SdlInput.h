#pragma once
// The input back end of a real device: keyboard, mouse, touch fingers and gamepads, read from
// SDL events and turned into keys, named axes and buttons (from the input mapping) and pointer
// events. The app's event pump hands every event to handle(); each frame's poll() gives what
// changed since the previous one.
#include <SDL.h>

#include <array>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/input/InputBackend.h"
#include "engine/input/InputMap.h"

namespace eng {

class SdlInput : public InputBackend {
 public:
  explicit SdlInput(const InputMap& map);
  /// Closes the gamepads it opened; destroy it before SDL_Quit.
  ~SdlInput() override;
  SdlInput(const SdlInput&) = delete;
  SdlInput& operator=(const SdlInput&) = delete;

  /// The drawing surface in pixels: pointer positions are given in it from the lower-left.
  void setScreenSize(int w, int h);
  /// The window in SDL's window units when they differ from pixels (high-density screens);
  /// mouse positions are scaled from it. Until set, the same as the screen.
  void setWindowSize(int w, int h);

  /// Takes one event; events of no interest are ignored. Losing the window's focus lets go
  /// of everything held, as no up will come for it.
  void handle(const SDL_Event& e);
  void poll(InputFrame& next) override;

 private:
  using Kind = InputFrame::Change::Kind;
  /// A gamepad, or only the events seen from one (events can name a pad never opened here).
  struct Pad {
    SDL_GameController* handle = nullptr;
    std::set<std::string> held;
    std::array<float, SDL_CONTROLLER_AXIS_MAX> axes{};
  };
  struct Finger {
    SDL_TouchID touch;
    SDL_FingerID finger;
    Vec2 at;
  };

  void key(const SDL_KeyboardEvent& e);
  void mouseButton(const SDL_MouseButtonEvent& e);
  void mouseMotion(const SDL_MouseMotionEvent& e);
  void finger(const SDL_TouchFingerEvent& e);
  void padAdded(int deviceIndex);
  void padRemoved(SDL_JoystickID id);
  void padButton(const SDL_ControllerButtonEvent& e);
  void padAxis(const SDL_ControllerAxisEvent& e);
  void releaseAll();

  /// One more (or one fewer) device holds `input`; the first down and the last up count.
  void inputDown(const std::string& input);
  void inputUp(const std::string& input);
  void setPadHeld(Pad& pad, const std::string& input, bool on);
  void pointer(int id, PointerEvent::Kind kind, Vec2 at);
  Vec2 mousePoint(int x, int y) const;
  float axisValue(std::size_t axis) const;

  struct AxisBinding {
    InputMap::Axis axis;
    int padAxis = -1;  // SDL_GameControllerAxis, or -1
  };
  std::vector<AxisBinding> axes_;
  std::vector<std::string> buttonNames_;
  std::map<std::string, std::vector<std::size_t>, std::less<>> buttonsOf_;  // input -> buttons
  std::vector<int> buttonHolders_;

  std::map<std::string, int, std::less<>> holders_;  // input -> devices holding it
  std::set<std::string> keys_;
  std::map<SDL_JoystickID, Pad> pads_;
  std::vector<std::optional<Finger>> fingers_;  // pointer id - 1 -> finger
  std::optional<Vec2> mouseAt_;                 // set while the left button is down

  int screenW_ = 1280, screenH_ = 720;
  int windowW_ = 0, windowH_ = 0;  // 0: as the screen

  std::vector<InputFrame::Change> changes_;
  std::vector<PointerEvent> pointers_;
};

}  // namespace eng
