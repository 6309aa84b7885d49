#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"
#include "engine/render/Sprite.h"

namespace eng {

ENG_REGISTER(Animator);

namespace {

/// Frame steps of the clip played after `t` seconds: `t` over the length of one frame, rounded
/// down. It never falls as `t` grows.
double stepsAt(const AnimClip& clip, float t) {
  const auto n = static_cast<double>(clip.frames.size());
  // Clamped far beyond any clip's play (a day at 1000 frames a second) so it fits an integer.
  return std::clamp(std::floor(static_cast<double>(t) / clip.length * n), -1e12, 1e12);
}

/// Whether the frame shown depends on the time at all.
bool moves(const AnimClip& clip) { return clip.frames.size() > 1 && !(clip.length <= 0); }

/// Index of the clip's frame shown after `t` seconds of play.
int frameAt(const AnimClip& clip, float t) {
  const int n = static_cast<int>(clip.frames.size());
  if (!moves(clip)) return clip.loop || n == 0 ? 0 : n - 1;
  const double at = stepsAt(clip, t);
  if (!clip.loop) return static_cast<int>(std::clamp(at, 0.0, static_cast<double>(n - 1)));
  const long long i = static_cast<long long>(at) % n;
  return static_cast<int>(i < 0 ? i + n : i);
}

/// The latest time from `t` on that is still in the frame step `t` is in: as steps never fall
/// as time grows, every time from `t` up to it shows the frame `t` shows. `t` itself when that
/// cannot be told quickly.
float lastTimeInStep(const AnimClip& clip, float t) {
  const double step = stepsAt(clip, t);
  const double next = step + 1;
  float last = static_cast<float>(next * clip.length / static_cast<double>(clip.frames.size()));
  // That guess lands within a few floats of where the next step begins; come down below it.
  for (int tries = 0; tries < 8; ++tries) {
    if (stepsAt(clip, last) < next) return last > t ? last : t;
    last = std::nextafter(last, -std::numeric_limits<float>::infinity());
  }
  return t;
}

bool conditionHolds(const AnimCondition& c, int v) {
  switch (c.op) {
    case AnimCondition::Op::IsTrue:
      return v != 0;
    case AnimCondition::Op::IsFalse:
      return v == 0;
    case AnimCondition::Op::Equals:
      return v == c.value;
    case AnimCondition::Op::NotEquals:
      return v != c.value;
    case AnimCondition::Op::Greater:
      return v > c.value;
    case AnimCondition::Op::Less:
      return v < c.value;
  }
  return false;
}

}  // namespace

void Animator::loadAssets(Assets& assets) {
  if (graphName.empty()) throw AssetFieldError("graph", "an Animator needs an animation graph");
  try {
    setGraph(&assets.animGraph(graphName));
  } catch (const std::exception& e) {
    throw AssetFieldError("graph", "animation graph '" + graphName + "': " + e.what());
  }
}

void Animator::onAttach() { scene().addAnimator(this); }
void Animator::onDetach() { scene().removeAnimator(this); }

void Animator::setGraph(const AnimGraph* g) {
  graph_ = g;
  params_.clear();
  warned_.clear();
  shownState_ = shownFrame_ = -1;
  shownFrom_ = shownUntil_ = 0;
  time_ = 0;
  state_ = 0;
  if (!g) return;
  for (const AnimParameter& p : g->parameters) params_.push_back(p.defaultValue);
  const int n = static_cast<int>(g->states.size());
  state_ = g->entryState >= 0 && g->entryState < n ? g->entryState : 0;
}

int Animator::paramIndex(std::string_view name, AnimParameter::Type type) const {
  const int i = graph_ ? graph_->parameterIndex(name) : -1;
  if (i >= 0 && graph_->parameters[i].type == type) return i;
  // Game code sets parameters every frame: one line per name is enough to find the slip.
  if (std::find(warned_.begin(), warned_.end(), name) == warned_.end()) {
    warned_.emplace_back(name);
    const char* kind = type == AnimParameter::Type::Bool ? "bool" : "int";
    Log::debug("Animator of '" + object().name() + "': graph '" +
               (graph_ ? graph_->name : std::string("(none)")) + "' has no " + kind +
               " parameter '" + std::string(name) + "'");
  }
  return -1;
}

void Animator::setBool(std::string_view name, bool v) {
  if (int i = paramIndex(name, AnimParameter::Type::Bool); i >= 0) params_[i] = v ? 1 : 0;
}
bool Animator::getBool(std::string_view name) const {
  const int i = paramIndex(name, AnimParameter::Type::Bool);
  return i >= 0 && params_[i] != 0;
}
void Animator::setInt(std::string_view name, int v) {
  if (int i = paramIndex(name, AnimParameter::Type::Int); i >= 0) params_[i] = v;
}
int Animator::getInt(std::string_view name) const {
  const int i = paramIndex(name, AnimParameter::Type::Int);
  return i >= 0 ? params_[i] : 0;
}

const std::string& Animator::stateName() const {
  static const std::string kNone;
  return graph_ && !graph_->states.empty() ? graph_->states[state_].name : kNone;
}

float Animator::normalizedTime() const {
  if (!graph_ || graph_->states.empty()) return 0;
  const float length = graph_->states[state_].clip.length;
  return length > 0 ? time_ / length : 1.0f;  // a clip without length is over at once
}

bool Animator::holds(const AnimTransition& t) const {
  const int n = static_cast<int>(graph_->states.size());
  if (t.to < 0 || t.to >= n) return false;
  for (const AnimCondition& c : t.conditions) {
    if (c.parameter < 0 || c.parameter >= static_cast<int>(params_.size())) return false;
    if (!conditionHolds(c, params_[c.parameter])) return false;
  }
  return !t.exitTime || normalizedTime() >= *t.exitTime;
}

const AnimTransition* Animator::pickTransition() const {
  // An "any" transition into the current state would restart it every frame: skip it.
  for (const AnimTransition& t : graph_->transitions)
    if (t.from == AnimTransition::kAnyState && t.to != state_ && holds(t)) return &t;
  for (const AnimTransition& t : graph_->transitions)
    if (t.from == state_ && holds(t)) return &t;
  return nullptr;
}

void Animator::enter(int state) {
  state_ = state;
  time_ = 0;
}

void Animator::advance(float dt) {
  if (!graph_ || graph_->states.empty()) return;
  time_ += dt * graph_->states[state_].speed;
  if (const AnimTransition* t = pickTransition()) enter(t->to);
  showFrame();
}

void Animator::showFrame() {
  // Within one frame step the frame shown stays as it is (kept only for a clip with frames).
  if (state_ == shownState_ && time_ >= shownFrom_ && time_ <= shownUntil_) return;
  const AnimClip& clip = graph_->states[state_].clip;
  if (clip.frames.empty()) return;
  const int i = frameAt(clip, time_);
  if (state_ == shownState_ && i == shownFrame_) {
    keepStepOf(clip);
    return;
  }
  Sprite* sprite = object().get<Sprite>();
  if (!sprite) return;
  sprite->setFrame(clip.frames[i]);
  shownState_ = state_;
  shownFrame_ = i;
  keepStepOf(clip);
}

void Animator::keepStepOf(const AnimClip& clip) {
  shownFrom_ = time_;
  shownUntil_ = moves(clip) ? lastTimeInStep(clip, time_) : std::numeric_limits<float>::infinity();
}

}  // namespace eng
