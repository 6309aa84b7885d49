#pragma once
// A coin, dropped by a defeated monster: it pops out, comes to rest on the first platform it
// touches and lies there until the hero walks into it (one coin).
#include "engine/core/Behaviour.h"

namespace eng {
class Body;
}

namespace game {

class Item_Coin : public eng::Behaviour {
  ENG_COMPONENT(Item_Coin)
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
