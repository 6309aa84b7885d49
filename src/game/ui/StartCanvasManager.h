#pragma once
// The start screen's canvas: the title with its play button, then the hero selection with
// three hero buttons and the start button. Each frame it shows the screen that is current,
// lights the chosen hero's portrait and lets the start button work once a hero is chosen;
// starting stores the chosen hero in the game state, where the round controller reads it.
#include <cstddef>
#include <string>

#include "engine/core/Behaviour.h"

namespace eng {
class Scene;
}

namespace game {

class StartCanvasManager : public eng::Behaviour {
  ENG_COMPONENT(StartCanvasManager)
 public:
  /// The hero selection is shown instead of the title.
  bool startScene_Selection = false;
  /// Chosen hero: 0 none; 1, 2, 3 for hero buttons 1, 2, 3 (the mage is 2), numbered as HeroChoice.
  int selectedHero = 0;

  /// Elements of the canvas, by their place in its depth-first lists.
  static constexpr std::size_t kFirstSelectionImage = 4, kFirstSelectionButton = 1,
                               kFirstSelectionText = 2;
  static constexpr std::size_t kStartButton = 4;
  /// Hero button h (1 to 3) carries its portrait as image kPortraitImage[h - 1].
  static constexpr std::size_t kPortraitImage[] = {5, 7, 9};

  void fields(eng::FieldVisitor& v) override;
  /// The play button, the three hero buttons and the start button are all there, each large
  /// enough for a finger.
  std::string missingInScene(const eng::Scene& scene) const override;
  void setup() override;
  void frame() override;

  /// The manager on the scene's object named "Canvas", or null.
  static StartCanvasManager* find(const eng::Scene& scene);
  /// The start button: the hero chosen on `scene`'s canvas becomes the game state's
  /// `chosenHero` (with none chosen it stays as it was), and the play field loads next.
  static void StartPlay(eng::Scene& scene);

 private:
  void LogElements() const;
  void ShowTitle() const;
  void ShowSelection() const;
  void MarkChosenHero() const;
};

}  // namespace game
