/*
 * Registers the power pickup; Pickup handles its touch and removal.
 */
#include "game/items/Item_Power.h"

#include "engine/core/Registry.h"

namespace game {

ENG_REGISTER(Item_Power);

}  // namespace game
