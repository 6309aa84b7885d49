#pragma once
// An animation graph (asset): parameters, states with clips, and transitions between them.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

struct AnimClip {
  /// Sprite frames ("sheet/frame"), shown evenly over the clip's length.
  std::vector<std::string> frames;
  /// Seconds the clip lasts at speed 1; normalised time is time in state / length.
  float length = 1.0f;
  bool loop = true;
};

struct AnimState {
  std::string name;
  AnimClip clip;
  /// Play-speed multiplier of the state.
  float speed = 1.0f;
};

struct AnimParameter {
  enum class Type { Bool, Int };
  std::string name;
  Type type = Type::Bool;
  int defaultValue = 0;  ///< bools: 0 or 1
};

struct AnimCondition {
  enum class Op { IsTrue, IsFalse, Equals, NotEquals, Greater, Less };
  int parameter = 0;  ///< index into AnimGraph::parameters
  Op op = Op::IsTrue;
  int value = 0;  ///< compared with int parameters
};

struct AnimTransition {
  static constexpr int kAnyState = -1;
  int from = kAnyState;  ///< state index, or kAnyState
  int to = 0;
  /// All must hold.
  std::vector<AnimCondition> conditions;
  /// If set, the transition also waits until the normalised time reaches it.
  std::optional<float> exitTime;
};

struct AnimGraph {
  std::string name;
  std::vector<AnimParameter> parameters;
  std::vector<AnimState> states;
  std::vector<AnimTransition> transitions;
  int entryState = 0;

  /// Index of the named state or parameter, or -1.
  int stateIndex(std::string_view n) const {
    for (std::size_t i = 0; i < states.size(); ++i)
      if (states[i].name == n) return static_cast<int>(i);
    return -1;
  }
  int parameterIndex(std::string_view n) const {
    for (std::size_t i = 0; i < parameters.size(); ++i)
      if (parameters[i].name == n) return static_cast<int>(i);
    return -1;
  }
};

}  // namespace eng
