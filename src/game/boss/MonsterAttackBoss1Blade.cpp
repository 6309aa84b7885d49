/*
 * Registers the blade with the engine; its behaviour comes from Boss1Magic.
 */
#include "game/boss/MonsterAttackBoss1Blade.h"

#include "engine/core/Registry.h"

namespace game {

ENG_REGISTER(MonsterAttackBoss1Blade);

}  // namespace game
