#pragma once
// Copies a scene's screen into a ScreenView once a frame. The scene is only read: the reader
// holds it as const and hands out plain values.
#include <string>
#include <vector>

#include "game/autoplay/ScreenView.h"

namespace eng {
class Object;
class Scene;
class UiButton;
class UiRect;
class UiText;
}  // namespace eng

namespace game {

class ScreenReader {
 public:
  /// What `scene` shows now.
  ScreenView read(const eng::Scene& scene);

 private:
  /// An on-screen button and where its centre was last seen.
  struct ButtonSlot {
    const eng::Object* object;
    const eng::UiButton* button;
    const eng::UiRect* rect;
    eng::Vec2 centre;
  };
  /// A text element and its key in ScreenView::texts.
  struct TextSlot {
    const eng::Object* object;
    const eng::UiText* text;
    std::string key;
  };

  /// Finds the user-interface objects again when another scene is on (they live as long as
  /// their scene, so one look per scene is enough).
  void findUi(const eng::Scene& scene);
  /// Where the buttons are. They stay put, but the screen may be resized: measured again every
  /// few looks.
  void placeButtons();

  const eng::Scene* uiOf_ = nullptr;
  double uiTime_ = 0;
  int looksSincePlaced_ = 0;
  std::vector<ButtonSlot> buttons_;
  std::vector<TextSlot> texts_;
  std::vector<SeenLedge> ledges_;
};

}  // namespace game
