/*
 * Turns SDL events into engine input frames. handle() sorts each event by device; keys and pad
 * inputs become named inputs that pass through inputDown() and inputUp(), which count holders and
 * queue key and button changes, while mouse and fingers queue pointer events. poll() moves both
 * queues out and works out the axes from what is held at that moment. The held sets, counts and
 * pointer slots must stay in step, so that what went down comes up once, also when a pad is
 * removed or the focus is lost.
 */
#include "engine/input/SdlInput.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

// A stick or trigger counts as a held pad input ("pad leftx-") past the press point, and lets
// go only back under the release point, so a thumb resting near the edge does not flicker.
constexpr float kAxisPress = 0.5f;
// A push of 0.45 keeps an input held but does not start one.
constexpr float kAxisRelease = 0.4f;

// Changes just A to Z, whatever the locale; other bytes, such as those of UTF-8 letters, stay as
// they are.
std::string lowerAscii(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

std::string padName(const char* name) { return std::string(InputMap::kPadPrefix) + name; }

}  // namespace

SdlInput::SdlInput(const InputMap& map) {
  for (const InputMap::Axis& a : map.axes) {
    // Looked up once here; -1 means no pad axis, either because none is named or because SDL does
    // not know the name, and axisValue() then uses the held inputs alone.
    int pad = a.padAxis.empty() ? -1 : SDL_GameControllerGetAxisFromString(a.padAxis.c_str());
    axes_.push_back({a, pad});
  }
  for (const InputMap::Button& b : map.buttons) {
    // The size before the push is the index this button is about to get, so buttonsOf_ leads from
    // an input to places in buttonNames_ and buttonHolders_.
    for (const std::string& input : b.inputs) buttonsOf_[input].push_back(buttonNames_.size());
    buttonNames_.push_back(b.name);
  }
  buttonHolders_.assign(buttonNames_.size(), 0);
}

SdlInput::~SdlInput() {
  // After SDL_Quit the handles are gone already.
  if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return;
  for (auto& [id, pad] : pads_)
    if (pad.handle) SDL_GameControllerClose(pad.handle);
}

void SdlInput::setScreenSize(int w, int h) {
  // At least 1, so that a minimised window's 0 never becomes a divisor or a scale of nothing.
  screenW_ = std::max(w, 1);
  screenH_ = std::max(h, 1);
}

void SdlInput::setWindowSize(int w, int h) {
  windowW_ = std::max(w, 1);
  windowH_ = std::max(h, 1);
}

void SdlInput::handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      key(e.key);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      mouseButton(e.button);
      break;
    case SDL_MOUSEMOTION:
      mouseMotion(e.motion);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      finger(e.tfinger);
      break;
    case SDL_CONTROLLERDEVICEADDED:
      padAdded(e.cdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      padRemoved(e.cdevice.which);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      padButton(e.cbutton);
      break;
    case SDL_CONTROLLERAXISMOTION:
      padAxis(e.caxis);
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) releaseAll();
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      releaseAll();
      break;
    default:
      break;
  }
}

void SdlInput::poll(InputFrame& next) {
  next.changes = std::move(changes_);
  changes_.clear();
  next.pointers = std::move(pointers_);
  pointers_.clear();
  // Axes are sampled here, not queued: a stick pushed and let go between two polls leaves no trace
  // in the axis value.
  for (std::size_t i = 0; i < axes_.size(); ++i) next.axes[axes_[i].axis.name] = axisValue(i);
}

// --- keyboard and pointers ---------------------------------------------------------------

void SdlInput::key(const SDL_KeyboardEvent& e) {
  if (e.repeat) return;
  std::string name = lowerAscii(SDL_GetKeyName(e.keysym.sym));
  if (name.empty()) return;
  if (e.type == SDL_KEYDOWN) {
    // The set lets a key count once: a second down adds nothing, and an up for a key that
    // releaseAll() already let go is ignored.
    if (keys_.insert(name).second) inputDown(name);
  } else if (keys_.erase(name) > 0) {
    inputUp(name);
  }
}

void SdlInput::mouseButton(const SDL_MouseButtonEvent& e) {
  // SDL also reports every touch as a mouse; the finger events have it already.
  if (e.which == SDL_TOUCH_MOUSEID || e.button != SDL_BUTTON_LEFT) return;
  Vec2 at = mousePoint(e.x, e.y);
  if (e.type == SDL_MOUSEBUTTONDOWN) {
    mouseAt_ = at;
    pointer(0, PointerEvent::Kind::Down, at);
  } else if (mouseAt_) {
    mouseAt_.reset();
    pointer(0, PointerEvent::Kind::Up, at);
  }
}

void SdlInput::mouseMotion(const SDL_MouseMotionEvent& e) {
  // Moves are passed on just while the left button is down, so there is no hovering.
  if (e.which == SDL_TOUCH_MOUSEID || !mouseAt_) return;
  mouseAt_ = mousePoint(e.x, e.y);
  pointer(0, PointerEvent::Kind::Move, *mouseAt_);
}

void SdlInput::finger(const SDL_TouchFingerEvent& e) {
  // Where SDL copies the mouse to touches, the mouse events have it already.
  if (e.touchId == SDL_MOUSE_TOUCHID) return;
  // SDL gives touches as 0 to 1 from the top left, so y is turned over: 0.25 on a screen 720 high
  // becomes 540.
  const Vec2 at{e.x * static_cast<float>(screenW_), (1.0f - e.y) * static_cast<float>(screenH_)};
  auto same = [&](const std::optional<Finger>& f) {
    return f && f->touch == e.touchId && f->finger == e.fingerId;
  };
  auto it = std::find_if(fingers_.begin(), fingers_.end(), same);
  if (e.type == SDL_FINGERDOWN) {
    // A finger already down lost its up: it keeps its id and goes down again.
    if (it == fingers_.end()) it = std::find(fingers_.begin(), fingers_.end(), std::nullopt);
    // A finger's id is its slot plus 1, as 0 is the mouse. Free slots are reused before the list
    // grows, and a slot is emptied rather than erased so that the other fingers keep their ids.
    if (it == fingers_.end()) it = fingers_.insert(fingers_.end(), std::nullopt);
    *it = Finger{e.touchId, e.fingerId, at};
    pointer(static_cast<int>(it - fingers_.begin()) + 1, PointerEvent::Kind::Down, at);
    return;
  }
  if (it == fingers_.end()) return;
  const int id = static_cast<int>(it - fingers_.begin()) + 1;
  (*it)->at = at;
  if (e.type == SDL_FINGERMOTION) {
    pointer(id, PointerEvent::Kind::Move, at);
  } else {
    it->reset();
    pointer(id, PointerEvent::Kind::Up, at);
  }
}

void SdlInput::pointer(int id, PointerEvent::Kind kind, Vec2 at) {
  PointerEvent p;
  p.id = id;
  p.kind = kind;
  p.screen = at;
  pointers_.push_back(p);
}

Vec2 SdlInput::mousePoint(int x, int y) const {
  // The centre of the pixel under the mouse, counted from the lower-left.
  float sx = windowW_ ? static_cast<float>(screenW_) / static_cast<float>(windowW_) : 1.0f;
  float sy = windowH_ ? static_cast<float>(screenH_) / static_cast<float>(windowH_) : 1.0f;
  // With a 640x360 window on a 1280x720 screen the scale is 2, and the top left pixel (0, 0) gives
  // (1, 719).
  return {(static_cast<float>(x) + 0.5f) * sx,
          static_cast<float>(screenH_) - (static_cast<float>(y) + 0.5f) * sy};
}

// --- gamepads ------------------------------------------------------------------------------

void SdlInput::padAdded(int deviceIndex) {
  SDL_GameController* gc = SDL_GameControllerOpen(deviceIndex);
  if (!gc) return;
  // SDL's added event carries a device index, but its later events carry the instance id, so pads
  // are kept under the latter.
  Pad& pad = pads_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(gc))];
  // Opening a pad twice only counts up SDL's reference; keep one.
  if (pad.handle)
    SDL_GameControllerClose(gc);
  else
    pad.handle = gc;
}

void SdlInput::padRemoved(SDL_JoystickID id) {
  auto it = pads_.find(id);
  if (it == pads_.end()) return;
  // Released before the entry goes, or these inputs would stay counted in holders_ with nothing
  // left to let them go.
  for (const std::string& input : it->second.held) inputUp(input);
  if (it->second.handle) SDL_GameControllerClose(it->second.handle);
  pads_.erase(it);
}

void SdlInput::padButton(const SDL_ControllerButtonEvent& e) {
  const char* name =
      SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(e.button));
  if (!name) return;
  // pads_[] makes an entry without a handle if the pad has none yet, which is why a handle is
  // tested before it is closed.
  setPadHeld(pads_[e.which], padName(name), e.type == SDL_CONTROLLERBUTTONDOWN);
}

void SdlInput::padAxis(const SDL_ControllerAxisEvent& e) {
  if (e.axis >= SDL_CONTROLLER_AXIS_MAX) return;
  const auto axis = static_cast<SDL_GameControllerAxis>(e.axis);
  // SDL's range reaches -32768, which would come out just below -1.
  const float v = std::clamp(static_cast<float>(e.value) / 32767.0f, -1.0f, 1.0f);
  Pad& pad = pads_[e.which];
  pad.axes[e.axis] = v;
  const std::string base = padName(SDL_GameControllerGetStringForAxis(axis));
  // Each axis feeds two inputs, one per direction. A value of -20000 is -0.61, which presses the
  // "-" input; at -14000 (-0.43) it is still held, and at -12000 (-0.37) it is let go.
  for (const auto& [input, pushed] : {std::pair{base + "-", -v}, std::pair{base + "+", v}}) {
    const float needed = pad.held.contains(input) ? kAxisRelease : kAxisPress;
    setPadHeld(pad, input, pushed >= needed);
  }
}

void SdlInput::setPadHeld(Pad& pad, const std::string& input, bool on) {
  if (on) {
    if (pad.held.insert(input).second) inputDown(input);
  } else if (pad.held.erase(input) > 0) {
    inputUp(input);
  }
}

// --- what the inputs add up to -------------------------------------------------------------

void SdlInput::releaseAll() {
  // Events for the releases may never arrive once the focus is gone, so everything held is let go
  // here. If they do arrive later, they find nothing held and are dropped.
  for (const std::string& k : keys_) inputUp(k);
  keys_.clear();
  for (auto& [id, pad] : pads_) {
    for (const std::string& input : pad.held) inputUp(input);
    pad.held.clear();
    pad.axes.fill(0.0f);
  }
  for (std::size_t i = 0; i < fingers_.size(); ++i)
    if (fingers_[i]) pointer(static_cast<int>(i) + 1, PointerEvent::Kind::Up, fingers_[i]->at);
  fingers_.clear();
  if (mouseAt_) pointer(0, PointerEvent::Kind::Up, *mouseAt_);
  mouseAt_.reset();
}

void SdlInput::inputDown(const std::string& input) {
  // Two counts are kept: holders_ for one input held on several pads, and buttonHolders_ for one
  // button bound to several inputs. With two of a button's inputs down, ButtonDown comes with the
  // first and ButtonUp when the second is let go.
  if (++holders_[input] > 1) return;
  changes_.push_back({Kind::KeyDown, input});
  if (auto it = buttonsOf_.find(input); it != buttonsOf_.end())
    for (std::size_t b : it->second)
      if (++buttonHolders_[b] == 1) changes_.push_back({Kind::ButtonDown, buttonNames_[b]});
}

void SdlInput::inputUp(const std::string& input) {
  auto held = holders_.find(input);
  if (held == holders_.end() || --held->second > 0) return;
  // The entry must go at zero, because axisValue() takes any entry in holders_ as held.
  holders_.erase(held);
  changes_.push_back({Kind::KeyUp, input});
  if (auto it = buttonsOf_.find(input); it != buttonsOf_.end())
    for (std::size_t b : it->second)
      if (--buttonHolders_[b] == 0) changes_.push_back({Kind::ButtonUp, buttonNames_[b]});
}

float SdlInput::axisValue(std::size_t i) const {
  const AxisBinding& b = axes_[i];
  auto pushed = [this](const std::vector<std::string>& inputs) {
    return std::any_of(inputs.begin(), inputs.end(),
                       [this](const std::string& in) { return holders_.contains(in); });
  };
  const bool up = pushed(b.axis.positive), down = pushed(b.axis.negative);
  // Held inputs win over the stick, and opposite ones cancel out to 0.
  if (up || down || b.padAxis < 0) return (up ? 1.0f : 0.0f) - (down ? 1.0f : 0.0f);
  // Of several pads, the one pushed furthest.
  float best = 0.0f;
  for (const auto& [id, pad] : pads_) {
    const float v = pad.axes[static_cast<std::size_t>(b.padAxis)];
    if (std::fabs(v) > std::fabs(best)) best = v;
  }
  // Past the dead zone the value is passed on unscaled, so it jumps from 0 straight to at least
  // the dead zone's size.
  return std::fabs(best) < b.axis.deadZone ? 0.0f : best;
}

}  // namespace eng
