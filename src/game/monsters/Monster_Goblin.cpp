/*
 * Describes the goblin to the shared ground monster code through one constant table and three
 * attack hooks. It has no decision step of its own, so its behaviour differs from other ground
 * kinds only by these.
 */
#include "game/monsters/Monster_Goblin.h"

#include "engine/core/Registry.h"
#include "game/monsters/MonsterAttackMelee.h"

namespace game {

ENG_REGISTER(Monster_Goblin);
// These names are looked up as text: TakeFirewallHit() schedules "TurnOffFirewall" and
// DropNextCoin() schedules "DropCoin", so renaming either method means changing the matching call
// too.
ENG_OPERATION(Monster_Goblin, TurnOffFirewall);
ENG_OPERATION(Monster_Goblin, DropCoin);

const GroundKind Monster_Goblin::kKind{
    .searchRightFrom = {0.2f, 0},
    .searchLeftFrom = {-0.2f, 0},
    .idleFront = {{0, 0}, 1},
    .walkFront = {{0, 0}, 1},
    .groundCheck = {{0, 0}, 0.5f},
    .groundDir = {0, -1},
    .airborneLength = 0.5f,
    .landing = {{0, 0}, 0.5f},
    .dyingLanding = {{0, 0}, 0.3f},
    .hitState = "Monster_Goblin_Hit",
    .attackState = "Monster_Goblin_Attack",
    .afterDeathState = "Monster_Goblin_After_Death",
    .attackReach = 1,
    .attackDrop = 0,
    .iceR = 0.5f,
    .iceG = 0.5f,
    .iceB = 2,
    .elements = kGoblinElements,
    .coins = kGoblinCoins,
    .speed = 1.5f,
    .barHeight = 0.6f,
    .sort = MonsterSort::kLight,
    .logsWind = false,
};

void Monster_Goblin::AttackField(eng::FieldVisitor& v) { v.field("attack_melee", attack_melee); }

void Monster_Goblin::CheckAttack() const { CheckMelee("attack_melee", attack_melee); }

// The second argument goes unused, as the blow is placed by the point alone.
void Monster_Goblin::SpawnAttack(eng::Vec3 at, float) { SpawnMelee(attack_melee, at); }

}  // namespace game
