/*
 * Adds a dash to the ground monster through its hooks. A ray looks for the hero, its result sets
 * the dash flag and speed factor together, and the flag in turn drives the dust puffs and the
 * alert mark. The rest of the behaviour comes from the shared ground code and the table below.
 */
#include "game/monsters/Monster_Goblin_Red.h"

#include "engine/assets/DataError.h"
#include "engine/core/Object.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"

namespace game {

ENG_REGISTER(Monster_Goblin_Red);
ENG_OPERATION(Monster_Goblin_Red, TurnOffFirewall);
ENG_OPERATION(Monster_Goblin_Red, DropCoin);

namespace {
constexpr float kDashSpeed = 2;
constexpr float kDashLength = 6;
constexpr eng::Vec2 kDashRight{0.2f, 0}, kDashLeft{-0.2f, 0};
/// The dust puff appears this far below the goblin's position.
constexpr float kDustDrop = 0.5f;
}  // namespace

// Matches the plain goblin's table except for iceR, the elements, the coins, the speed and
// logsWind. The three state names are the plain goblin's too, so the animation graph used must
// have states with those names.
const GroundKind Monster_Goblin_Red::kKind{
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
    .iceR = 0.2f,
    .iceG = 0.5f,
    .iceB = 2,
    .elements = kGoblinRedElements,
    .coins = kGoblinRedCoins,
    .speed = 2,
    .barHeight = 0.6f,
    .sort = MonsterSort::kLight,
    .logsWind = true,
};

void Monster_Goblin_Red::fields(eng::FieldVisitor& v) {
  GroundMonster::fields(v);
  v.field("dust", dust);
}

// WhileWalking() spawns the puff without testing the template, so a missing one has to be refused
// here.
void Monster_Goblin_Red::loadAssets(eng::Assets& assets) {
  GroundMonster::loadAssets(assets);
  if (!dust) throw eng::AssetFieldError("dust", "a dust puff template: \"@dust\"");
}

void Monster_Goblin_Red::AttackField(eng::FieldVisitor& v) {
  v.field("attack_melee", attack_melee);
}

void Monster_Goblin_Red::CheckAttack() const { CheckMelee("attack_melee", attack_melee); }

void Monster_Goblin_Red::SpawnAttack(eng::Vec3 at, float) { SpawnMelee(attack_melee, at); }

// The one place in this class that changes the flag and the factor after construction, which keeps
// them in agreement: DashFactor() reads one and Alerted() the other.
void Monster_Goblin_Red::SetDash(bool on) {
  flag_dash = on;
  speed_dash = on ? kDashSpeed : 1;
}

// Sets the dash anew on each call, so a ray that misses the hero also ends a dash under way.
bool Monster_Goblin_Red::DashAhead() {
  // Straight ahead only: a hero behind it does not turn it round.
  SetDash(HeroAhead());
  return flag_dash;
}

// The ray starts 0.2 to the side the goblin faces and tests against playerMask only. A facing of
// exactly 0 would take the left start and give the ray no direction.
bool Monster_Goblin_Red::HeroAhead() const {
  const float f = facing();
  return Ray(f > 0 ? kDashRight : kDashLeft, {f, 0}, kDashLength, playerMask);
}

// The clock stands still outside a dash and is not reset, so time left over from one dash counts
// toward the first puff of the next.
void Monster_Goblin_Red::WhileWalking() {
  if (!flag_dash) return;
  time_dust += deltaTime();
  // The excess is dropped, not carried over: with frames of 0.03 s the seventh, at 0.21, makes the
  // puff and the count restarts from 0.
  if (time_dust > time_dust_max) {
    time_dust = 0;
    scene().spawn(dust, object().position() - eng::Vec3{0, kDustDrop, 0}, 0);
  }
}

}  // namespace game
