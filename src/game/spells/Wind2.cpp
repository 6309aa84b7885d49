/*
 * Registers Wind2 with the engine; its numbers sit in the constructor.
 */
#include "game/spells/Wind2.h"

#include "engine/core/Registry.h"

namespace game {

ENG_REGISTER(Wind2);

}  // namespace game
