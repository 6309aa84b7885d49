/*
 * Registers Wind1 with the engine; its numbers sit in the constructor.
 */
#include "game/spells/Wind1.h"

#include "engine/core/Registry.h"

namespace game {

ENG_REGISTER(Wind1);

}  // namespace game
