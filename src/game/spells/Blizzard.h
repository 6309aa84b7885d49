#pragma once
// One ice shard of the hero's blizzard: it falls by its body's gravity through monsters and
// floating platforms (the monsters it passes are hurt and slowed) and breaks on the ground.
// One that misses every ground (cast past the field's end) melts far below the world.
#include "game/spells/HeroSpell.h"

namespace game {

class Blizzard : public HeroSpell {
  ENG_COMPONENT(Blizzard)
 public:
  /// Its power (10) is multiplied by the generator's power when the shard is made.
  Blizzard() : HeroSpell(SpellEffect::kBlizzard, 10) {}
  /// Kept for designers; the blizzard costs what its generator says.
  float manaConsum = 30;
  /// Below this height nothing lies any more: a shard that got there fell past every ground.
  static constexpr float kMeltBelow = -60;

  void fields(eng::FieldVisitor& v) override;
  /// Refuses a shard without a falling body and a trigger collider.
  void loadAssets(eng::Assets&) override;
  void frame() override;
  void onTriggerBegin(eng::Object& other) override;

 private:
  void BreakOnGround(const eng::Object& other);
};

}  // namespace game
