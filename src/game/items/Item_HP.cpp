/*
 * Registers the health pickup; Pickup handles its touch and removal.
 */
#include "game/items/Item_HP.h"

#include "engine/core/Registry.h"

namespace game {

ENG_REGISTER(Item_HP);

}  // namespace game
