#pragma once
// Copies a scene's screen into a ScreenView once a frame. The scene is only read: the reader
// holds it as const and hands out plain values.
#include <vector>

#include "game/autoplay/ScreenView.h"

namespace eng {
class Object;
class Scene;
}  // namespace eng

namespace game {

class ScreenReader {
 public:
  /// What `scene` shows now.
  ScreenView read(const eng::Scene& scene);

 private:
  /// Finds the user-interface objects again when another scene is on (they live as long as
  /// their scene, so one look per scene is enough).
  void findUi(const eng::Scene& scene);

  const eng::Scene* uiOf_ = nullptr;
  double uiTime_ = 0;
  std::vector<const eng::Object*> buttons_, texts_;
  std::vector<SeenLedge> ledges_;
};

}  // namespace game
