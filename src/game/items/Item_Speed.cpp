/*
 * Registers the speed pickup; Pickup handles its touch and removal.
 */
#include "game/items/Item_Speed.h"

#include "engine/core/Registry.h"

namespace game {

ENG_REGISTER(Item_Speed);

}  // namespace game
