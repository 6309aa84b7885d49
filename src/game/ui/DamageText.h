#pragma once
// The floating number over a monster or the boss at every damaging contact: it shows the
// damage with one decimal ("Critical!" for the final beam's 0), starts `lift` above where the
// monster made it (over a monster's floating bar, or on the boss's chest, well under his
// high bar), rises `rise` more, slowing as it goes, fades and is gone after a second.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace eng {
class WorldText;
}

namespace game {

class DamageText : public eng::Behaviour {
  ENG_COMPONENT(DamageText)
 public:
  /// The damage to show, set by whoever made the copy; exactly 0 shows "Critical!".
  float dmg = 0;
  /// How far above the place it was made it starts, world units.
  float lift = 1.0f;
  /// How far it rises over its second, world units: quickly at first, then ever slower.
  float rise = 0.3f;

  void fields(eng::FieldVisitor& v) override;
  /// Refuses a template without the world text it writes.
  void loadAssets(eng::Assets&) override;
  void setup() override;
  void frame() override;

  /// Removes the text; reached by the delayed call its setup asks for.
  void DestroyDmgTxt();

 private:
  void ShowDamage();
  void Rise();
  void Fade();

  /// Where it started, and for how long it has been shown.
  eng::Vec3 origin;
  float age = 0;
  /// Share of the remaining alpha lost per second.
  float colorSpeed = 2;
  eng::WorldText* tmp = nullptr;
  /// The text's colour from the template; only its alpha changes.
  eng::Color txtColor;
};

}  // namespace game
