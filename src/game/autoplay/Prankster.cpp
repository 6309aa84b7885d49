#include "game/autoplay/Prankster.h"

#include <algorithm>
#include <vector>

#include "game/core/Door.h"

namespace game {

namespace {

// Texts and buttons looked up on every look.
const ViewName kExitButton{"ButtonExit"}, kRetryButton{"ButtonRetry"};

// The answers to home's question.
constexpr const char* kYes = "ButtonHomeYes";
constexpr const char* kNo = "ButtonHomeNo";
// The start screen's Quit would end the run it watches.
constexpr const char* kQuit = "ButtonQuit";
// Seconds the question stays open before the answer, at least and at most.
constexpr double kAnswerAfter[] = {0.2, 2.5};
// Shares of the presses that are taps and short holds; the rest are long holds. A short hold
// lasts a few frames, a long one seconds.
constexpr double kTaps = 0.5, kShortHolds = 0.3;
constexpr double kShortHold[] = {0.03, 0.25}, kLongHold[] = {0.5, 4.0};

}  // namespace

Prankster::Prankster(std::uint64_t seed, eng::InputBackend& under)
    : under_(under), dice_(seed * 0xD1B54A32D192ED03ull + 0x9a4c) {}

double Prankster::Uniform(double lo, double hi) {
  return std::uniform_real_distribution<double>(lo, hi)(dice_);
}

void Prankster::poll(eng::InputFrame& next) {
  under_.poll(next);
  for (const eng::PointerEvent& e : fingers_.take(polls_++)) next.pointers.push_back(e);
}

void Prankster::look(const ScreenView& view) {
  // The screens between fights (the start screen, the shop, the defeat panel) show for
  // moments only: on one, the next press comes soon.
  const bool menu =
      view.scene != "PlayScene" || view.pressable(kExitButton) || view.pressable(kRetryButton);
  if (view.scene != scene_ || menu != menu_) {
    if (view.scene != scene_) {
      fingers_.liftAll();
      liftAt_.clear();
      answerAt_.reset();
      doorShown_ = false;
      scene_ = view.scene;
    }
    menu_ = menu;
    next_ = view.time + Gap();
  }
  LiftHolds(view.time);
  // Home's question, answered a moment after it shows, whoever asked it.
  if (view.pressable(kNo)) {
    if (!answerAt_) {
      answerAt_ = view.time + Uniform(kAnswerAfter[0], kAnswerAfter[1]);
    } else if (view.time >= *answerAt_) {
      Press(view, Roll(yesChance) ? kYes : kNo);
      answerAt_.reset();
    }
  } else {
    answerAt_.reset();
  }
  const bool door = view.pressable(Door::kButtonName) != nullptr;
  if (door && !doorShown_ && Roll(doorChance)) Press(view, Door::kButtonName);
  doorShown_ = door;
  if (view.time < next_) return;
  next_ = view.time + Gap();
  PressAny(view);
}

double Prankster::Gap() {
  return std::exponential_distribution<double>(1.0 / (menu_ ? menuGap : meanGap))(dice_);
}

void Prankster::PressAny(const ScreenView& view) {
  std::vector<std::string> pressable;
  for (const auto& [name, button] : view.buttons)
    if (button.pressable && name != kYes && name != kNo && name != kQuit && !fingers_.holding(name))
      pressable.push_back(name);
  if (pressable.empty()) return;
  // In a fixed order, so that the dice pick the same button however the view keeps them.
  std::sort(pressable.begin(), pressable.end());
  const auto pick = std::uniform_int_distribution<std::size_t>(0, pressable.size() - 1)(dice_);
  Press(view, pressable[pick]);
}

void Prankster::Press(const ScreenView& view, const std::string& button) {
  if (fingers_.holding(button)) return;
  const double kind = Uniform(0, 1);
  bool pressed = false;
  if (kind < kTaps) {
    pressed = fingers_.tap(view, button);
  } else {
    const double* range = kind < kTaps + kShortHolds ? kShortHold : kLongHold;
    pressed = fingers_.hold(view, button);
    if (pressed) liftAt_[button] = view.time + Uniform(range[0], range[1]);
  }
  if (pressed) ++presses_[button];
}

void Prankster::LiftHolds(double now) {
  for (auto it = liftAt_.begin(); it != liftAt_.end();) {
    if (now < it->second) {
      ++it;
      continue;
    }
    fingers_.lift(it->first);
    it = liftAt_.erase(it);
  }
}

}  // namespace game
