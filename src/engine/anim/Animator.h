#pragma once
// Plays an animation graph on its object: bool and int parameters by name, the current state
// and its normalised time, and the frame shown by the Sprite on the same object. The scene
// advances it once a frame, after the frame steps and delayed calls.
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimGraph.h"
#include "engine/core/Component.h"

namespace eng {

class Animator : public Component {
  ENG_COMPONENT(Animator)
 public:
  /// Name of the graph, anim/<graph>.json. Required when loaded from data.
  std::string graphName;

  void fields(FieldVisitor& v) override { v.field("graph", graphName); }
  void loadAssets(Assets& assets) override;
  void onAttach() override;
  void onDetach() override;

  /// Plays `g` from its entry state with its parameters at their defaults (null: nothing).
  void setGraph(const AnimGraph* g);
  const AnimGraph* graph() const { return graph_; }

  /// Parameters by name. An unknown name or the wrong kind is logged once and ignored:
  /// setters do nothing, getters give false / 0.
  void setBool(std::string_view name, bool v);
  bool getBool(std::string_view name) const;
  void setInt(std::string_view name, int v);
  int getInt(std::string_view name) const;

  /// Name of the current state; empty without a graph.
  const std::string& stateName() const;
  bool isState(std::string_view name) const { return graph_ && stateName() == name; }
  /// Seconds of the clip played in the current state (frame time × state speed).
  float timeInState() const { return time_; }
  /// Time in state / clip length; keeps growing past 1, also for looping clips.
  float normalizedTime() const;
  /// The current state is `name` and has played its clip through at least once.
  bool playedThrough(std::string_view name) const {
    return isState(name) && normalizedTime() >= 1.0f;
  }

  /// Advances the current state, takes at most one transition and sets the Sprite's frame.
  void advance(float dt);

 private:
  int paramIndex(std::string_view name, AnimParameter::Type type) const;
  bool holds(const AnimTransition& t) const;
  const AnimTransition* pickTransition() const;
  void enter(int state);
  void showFrame();
  /// Keeps the times, from now, over which the clip goes on showing the frame shown now.
  void keepStepOf(const AnimClip& clip);

  const AnimGraph* graph_ = nullptr;
  std::vector<int> params_;
  int state_ = 0;
  float time_ = 0;
  int shownState_ = -1, shownFrame_ = -1;  // what the Sprite was last given
  float shownFrom_ = 0, shownUntil_ = 0;   // the times in state it stays right for
  mutable std::vector<std::string> warned_;
};

}  // namespace eng
