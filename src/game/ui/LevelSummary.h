#pragma once
// One line of a level's summary on the victory banner or the defeat panel: shown while its
// panel (the image of the object it hangs under) shows, it writes how the attempt at the
// level went from the game state's tally: the time, the monsters felled and the coins taken
// on the first line, the damage the hero and the Core took on the second. It keeps writing
// while it shows, so a coin taken under the banner is counted there.
#include <string>

#include "engine/core/Behaviour.h"

namespace eng {
class UiImage;
class UiText;
}  // namespace eng

namespace game {

struct LevelTally;

class LevelSummary : public eng::Behaviour {
  ENG_COMPONENT(LevelSummary)
 public:
  enum Line { kTimeLine = 0, kDamageLine = 1 };
  /// Which line it writes: "time" (time, felled, coins) or "damage" (the hero's and Core's).
  int line = kTimeLine;

  void fields(eng::FieldVisitor& v) override;
  /// Refuses an object without the text it writes or a parent without the panel's image.
  void loadAssets(eng::Assets&) override;
  void setup() override;
  void lateFrame() override;

  /// "Time 1:38 · 20 felled · 16 coins" or "Damage taken: hero 3.0 · Core 1.5".
  static std::string Text(const LevelTally& tally, int line);

 private:
  eng::UiText* text = nullptr;
  const eng::UiImage* panel = nullptr;
};

}  // namespace game
