#pragma once
// The flourish of a kill: in the frame a monster's health first reaches 0, a short burst
// (its own template, a puff that plays once and goes) pops where it stands. It watches the
// monster's vitals, so every way a monster dies (a bolt, the fire wall, the beam) shows it.
#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"

namespace game {

class MonsterBase;

class KillBurst : public eng::Behaviour {
  ENG_COMPONENT(KillBurst)
 public:
  /// The burst made at the kill.
  eng::TemplateRef burst;
  /// How far above the monster's position the burst appears.
  float burst_rise = 0.3f;

  void fields(eng::FieldVisitor& v) override;
  /// Refuses a burst on an object that is no monster, or one without its burst template.
  void loadAssets(eng::Assets&) override;
  void setup() override;
  void frame() override;

 private:
  const MonsterBase* monster_ = nullptr;
  bool alive_ = true;
};

}  // namespace game
