#pragma once
// What the hero reads of a door he stands in: where he comes out. The play field's doors
// (Door) are Doorways; each lists `movePosition_x` and `movePosition_y` among its own fields.
//
// Found on a door's object with `object.get<Doorway>()`.
#include "engine/core/Behaviour.h"

namespace game {

class Doorway : public eng::Behaviour {
 public:
  /// Where the hero comes out.
  float movePosition_x = 0, movePosition_y = 0;

 protected:
  Doorway() = default;
};

}  // namespace game
