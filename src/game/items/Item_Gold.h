#pragma once
// A gold bar, dropped by the boss: it pops out, comes to rest on the first platform it
// touches and lies there until the hero walks into it (thirty coins).
#include "engine/core/Behaviour.h"

namespace eng {
class Body;
}

namespace game {

class Item_Gold : public eng::Behaviour {
  ENG_COMPONENT(Item_Gold)
 public:
  /// Refuses a template without the body and solid collider it falls and lies with.
  void loadAssets(eng::Assets& assets) override;
  void setup() override;
  void onContactBegin(eng::Object& other) override;
  /// Every physics step on a platform: the sideways speed of the drop dies away.
  void onContactStay(eng::Object& other) override;

 private:
  eng::Body* body = nullptr;
};

}  // namespace game
