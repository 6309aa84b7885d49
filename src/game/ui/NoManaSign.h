#pragma once
// The short sign over the hero when an area spell's button is pressed without the mana to
// pay for it: its text (from its template) rises a little, fades and is gone after
// `lifetime` seconds. Texts beneath it, such as a dark shadow that keeps it readable on any
// ground, show the same words. Its template also carries the dull sound it makes as it
// appears.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace eng {
class WorldText;
}

namespace game {

class NoManaSign : public eng::Behaviour {
  ENG_COMPONENT(NoManaSign)
 public:
  /// Seconds the sign shows.
  float lifetime = 1;
  /// Seconds at the end over which it fades out.
  float fadeTime = 0.35f;
  /// Rising speed, units per second.
  float riseSpeed = 0.5f;

  void fields(eng::FieldVisitor& v) override;
  /// Refuses a template without the world text it shows.
  void loadAssets(eng::Assets&) override;
  void setup() override;
  void frame() override;

 private:
  /// Its own text first, then those beneath it, with their colours from the template; only
  /// the alphas change.
  std::vector<eng::WorldText*> texts;
  std::vector<eng::Color> colors;
  float age = 0;
};

}  // namespace game
