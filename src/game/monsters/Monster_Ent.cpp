/*
 * Gives the Ent its table of numbers and its own decision step. Each step runs one branch picked
 * by the state flags, then handles hits, ice and wind whichever branch ran. Since a hit lowers no
 * state flag, searching is a flag that overlaps standing, walking and attacking, and each of these
 * has its own way to search.
 */
#include "game/monsters/Monster_Ent.h"

#include "engine/core/Registry.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"

namespace game {

ENG_REGISTER(Monster_Ent);
ENG_OPERATION(Monster_Ent, TurnOffFirewall);
ENG_OPERATION(Monster_Ent, DropCoin);

namespace {
constexpr float kFalling = 0.1f;
}

const GroundKind Monster_Ent::kKind{
    .searchRightFrom = {-0.2f, -0.5f},
    .searchLeftFrom = {-0.2f, -0.5f},
    .idleFront = {{-0.2f, -0.5f}, 1.5f},
    .walkFront = {{-0.2f, -0.5f}, 1.5f},
    .groundCheck = {{-0.3f, -1.1f}, 0.4f},
    .groundDir = {1, 0},
    .airborneLength = 0.9f,
    .landing = {{-0.2f, -0.2f}, 0.9f},
    .dyingLanding = {{-0.2f, -0.2f}, 0.9f},
    .hitState = nullptr,
    .attackState = "Monster_Ent_Attack",
    .afterDeathState = "Monster_Ent_After_Death",
    .attackReach = 1.3f,
    .attackDrop = -0.4f,
    .iceR = 0.5f,
    .iceG = 0.5f,
    .iceB = 2,
    .elements = kEntElements,
    .coins = kEntCoins,
    .speed = 1,
    .barHeight = 0.7f,
    .sort = MonsterSort::kHeavy,
    .logsWind = false,
};

void Monster_Ent::AttackField(eng::FieldVisitor& v) { v.field("attack_melee", attack_melee); }

void Monster_Ent::CheckAttack() const { CheckMelee("attack_melee", attack_melee); }

void Monster_Ent::SpawnAttack(eng::Vec3 at, float) { SpawnMelee(attack_melee, at); }

// Clears the list of flags the ground monsters' intake supplies; the null entries are skipped when
// a hit is marked, so the Ent keeps its current state.
MonsterIntake Monster_Ent::Intake() {
  MonsterIntake m = GroundMonster::Intake();
  m.lowered = {};
  return m;
}

// The order of the tests decides which flag wins when several are up: idle, then death, then
// attack, then walking. With none of them up the Ent falls back to idle and acts on that in the
// next step.
void Monster_Ent::SetFlags() {
  if (flag_idle) {
    if (flag_find) {
      SearchStanding();
    } else if (flag_follow) {
      flag_idle = false;
      flag_walk = true;
    } else {
      LookAhead();
    }
  } else if (flag_death) {
    Dying();
  } else if (flag_attack) {
    AttackingOrSearching();
  } else if (!flag_walk) {
    flag_idle = true;
  } else if (flag_find) {
    SearchOnTheMove();
  } else if (flag_follow) {
    Chase();
  } else {
    WalkToMiddle();
  }
  // Hits come after the branch, so a death or a search begun here shapes the next step's choice,
  // not this one's.
  Hit();
  Ice();
  WindLanding();
}

void Monster_Ent::AttackingOrSearching() {
  if (!flag_find) {
    Attacking();
    return;
  }
  // Dropping the attack sets no new state unless the search has run out. If flag_walk is down as
  // well, the next step finds no state and makes the Ent idle, where the search goes on.
  flag_attack = false;
  flag_attack_did = false;
  time_find += deltaTime();
  if (time_find > time_find_max) {
    time_find = 0;
    flag_find = false;
    flag_idle = true;
  } else if (SeesHero()) {
    time_find = 0;
    flag_find = false;
    flag_follow = true;
  }
}

// Runs only while flag_walk is up and leaves it up, so a search that runs out goes back to walking
// to the middle, and one that finds the hero goes over to the chase.
void Monster_Ent::SearchOnTheMove() {
  time_find += deltaTime();
  if (time_find > time_find_max) {
    time_find = 0;
    flag_find = false;
  } else if (SeesHero()) {
    time_find = 0;
    flag_find = false;
    flag_follow = true;
  }
}

void Monster_Ent::Hit() {
  if (!flag_hit) return;
  if (health <= 0) {
    coll->setEnabled(false);
    // A body still carried by wind is not made static, since that would stop it in mid-air.
    if (!flag_wind) body->setStatic(true);
    // Idle must be lowered because SetFlags() tests it before death. A raised flag_attack may
    // stay, as death is tested ahead of it.
    flag_idle = false;
    flag_hit = false;
    flag_walk = false;
    flag_death = true;
  } else {
    flag_hit = false;
    // In the air the search is put off; WindLanding() begins it once the Ent is down.
    if (!flag_wind) BeginSearch();
  }
}

void Monster_Ent::WindLanding() {
  if (!flag_wind) {
    speed_wind = 1;
    return;
  }
  // Both flags stay up once raised, so a landing counts only after the Ent has left the ground and
  // then stopped rising. Without the first, a throw would end in the step it began, with the
  // ground still underfoot.
  if (!GroundJustBelow()) flag_wind_up = true;
  if (body->velocity().y < kFalling && flag_wind_up) flag_wind_down = true;
  if (flag_wind_up && flag_wind_down && Landed(kind().landing)) {
    LowerWind();
    BeginSearch();
  }
}

}  // namespace game
