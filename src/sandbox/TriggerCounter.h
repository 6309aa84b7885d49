#pragma once
// A trigger zone that counts and logs what passes through it: the trigger sandbox scene.
#include "engine/core/Behaviour.h"

namespace sandbox {

class TriggerCounter : public eng::Behaviour {
  ENG_COMPONENT(TriggerCounter)
 public:
  int begins = 0;
  int stays = 0;  // one per physics step per object inside
  int ends = 0;

  void onTriggerBegin(eng::Object& other) override;
  void onTriggerStay(eng::Object& other) override;
  void onTriggerEnd(eng::Object& other) override;
};

}  // namespace sandbox
