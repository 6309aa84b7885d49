/*
 * Registers the fire ball with the engine; Boss1Magic does the rest.
 */
#include "game/boss/MonsterAttackBoss1Fire.h"

#include "engine/core/Registry.h"

namespace game {

ENG_REGISTER(MonsterAttackBoss1Fire);

}  // namespace game
