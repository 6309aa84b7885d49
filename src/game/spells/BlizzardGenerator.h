#pragma once
// The hero's blizzard: placed high in front of the hero, it stays there and drops an ice
// shard at a random point up to 2.5 units to either side of itself every `step` seconds, for
// `duration` seconds.
#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"

namespace game {

class BlizzardGenerator : public eng::Behaviour {
  ENG_COMPONENT(BlizzardGenerator)
 public:
  /// The ice shard to drop (a Blizzard).
  eng::TemplateRef SingleBlizzard;
  /// Seconds since the generator began.
  float time_for_duration = 0;
  /// Seconds since the last shard.
  float time_for_single_blizzard = 0;
  /// Least interval between shards, seconds; time beyond it is dropped with each shard.
  float step = 0.25f;
  /// Seconds the generator lasts.
  float duration = 10;
  /// Factor on each shard's power; the hero sets it to its own power.
  float power = 0;
  /// Mana the blizzard costs; the hero reads it from the template.
  float manaConsum = 5;

  void fields(eng::FieldVisitor& v) override;
  /// Refuses a generator whose `SingleBlizzard` is missing or is no ice shard.
  void loadAssets(eng::Assets&) override;
  void frame() override;

 private:
  void Count();
  void DropShard();
  void EndWhenDone();
};

}  // namespace game
