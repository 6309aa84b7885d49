#pragma once
// The crystal the hero defends: monster blows and spikes lower its health; at 0 it vanishes
// in an explosion and the level is lost. It pulses in colour all the time, and a blow that
// hurts it flashes it white, then red, over the pulse, and sounds its cue.
#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"

namespace eng {
class Sprite;
}

namespace game {

class Core : public eng::Behaviour {
  ENG_COMPONENT(Core)
 public:
  float health = 10;
  /// Full health: what a retry restores and the HUD's bar measures against.
  float health_max = 10;
  /// Kept for designers; nothing reads it.
  float invincibleTime = 3;
  /// Seconds of the colour-pulse window, which also lets at most one spike hurt per window.
  float hitTime = 1;
  /// The explosion effect made when the health reaches 0.
  eng::TemplateRef explosion;
  /// Seconds of the flash a hurting blow shows: a white glare, then red fading back into
  /// the pulse.
  float flashTime = 0.25f;

  void fields(eng::FieldVisitor& v) override;
  /// Refuses a core without its sprite or its explosion template.
  void loadAssets(eng::Assets&) override;
  void setup() override;
  void frame() override;
  void onTriggerStay(eng::Object& other) override;

  /// The core's own sprite (hidden once destroyed, shown again by a retry).
  eng::Sprite* coreSprite() const { return sprite; }
  /// The pulse's colour this frame, which the sprite shows whenever no flash is on.
  eng::Color pulseColor() const { return pulse; }
  /// A hit's flash is showing.
  bool flashing() const { return flashAge >= 0; }

 private:
  float accTime = 0;
  float animeColor = 0.01f;
  bool isSpike = false;
  eng::Sprite* sprite = nullptr;
  /// The pulse runs on its own colour, so that a flash drawn over it leaves it undisturbed.
  eng::Color pulse{1, 1, 1, 1};
  /// Seconds since the last hurting blow while its flash shows; below 0 when none does.
  float flashAge = -1;
  /// The sprite's colour `flashAge` seconds into a flash.
  eng::Color FlashColor() const;
};

}  // namespace game
