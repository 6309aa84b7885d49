#pragma once
// Reads an animation graph file (parameters, states with their clips, transitions) and checks
// that every name in it leads somewhere: states, parameters and sprite frames.
#include <functional>
#include <string>

#include "engine/anim/AnimGraph.h"
#include "engine/assets/JsonNode.h"

namespace eng {

class AnimGraphReader {
 public:
  /// Fails at `at` unless the sprite frame "sheet/frame" exists.
  using FrameCheck = std::function<void(const std::string& ref, const JsonNode& at)>;

  static AnimGraph read(const JsonNode& root, const FrameCheck& frames);

 private:
  static void readParameters(const JsonNode& n, AnimGraph& g);
  static AnimState readState(const JsonNode& n, const FrameCheck& frames);
  static AnimTransition readTransition(const JsonNode& n, const AnimGraph& g);
  static AnimCondition readCondition(const JsonNode& n, const AnimGraph& g);
  static int stateAt(const JsonNode& n, const AnimGraph& g);
};

}  // namespace eng
