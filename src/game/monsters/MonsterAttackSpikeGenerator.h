#pragma once
// An orc's row of ground spikes: placed in front of the orc, it raises one spike every
// `time_max` seconds, each a unit further in the direction `dir_spike`, five in all, then goes.
#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"

namespace game {

class MonsterAttackSpikeGenerator : public eng::Behaviour {
  ENG_COMPONENT(MonsterAttackSpikeGenerator)
 public:
  /// The spike to raise (a MonsterAttackSpike).
  eng::TemplateRef spike;
  /// Direction of the row: +1 right, -1 left; the orc sets it to its facing.
  float dir_spike = 1;
  /// Damage given to each spike; the orc sets it to its own power.
  float spikePower = 0;

  void fields(eng::FieldVisitor& v) override;
  /// Refuses a generator whose `spike` is missing or is no spike.
  void loadAssets(eng::Assets&) override;
  void frame() override;

 private:
  void RaiseSpike();

  /// Seconds since the last spike, or since the generator was placed.
  float time = 0;
  /// Seconds between spikes.
  float time_max = 0.25f;
  /// Spikes raised so far; the fifth is the last.
  float count_spike = 0;
};

}  // namespace game
