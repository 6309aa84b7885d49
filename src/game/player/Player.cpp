/*
 * Runs the hero from three directions that meet in shared state: the frame step moves him, steps
 * his attack set and regenerates; the physics step drives and limits his speed; contacts and
 * triggers restore his jump, hand him pickups and start hits. A hit only sets flags and lowers
 * health. The frame step later notices that the hit animation has ended and chooses between dying
 * and a spell of blinking invincibility. The animator's parameters are read back as state too, so
 * they have to change together with the matching members. Setup must come before any step, since
 * the steps use its cached pointers unchecked.
 */
#include "game/player/Player.h"

#include <algorithm>
#include <stdexcept>

#include "engine/anim/AnimGraph.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Assets.h"
#include "engine/assets/DataError.h"
#include "engine/core/Object.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/input/Input.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMatrix.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Sprite.h"
#include "game/player/MageAttacks.h"
#include "game/state/Doorway.h"
#include "game/state/GameState.h"
#include "game/state/MonsterBlow.h"

namespace game {

// HitEnd hands "TurnOffInvincible" to callLater as a string, so the method, its registration here
// and that string have to keep the same name.
ENG_REGISTER(Player);
ENG_OPERATION(Player, TurnOffInvincible);
ENG_OPERATION(Player, OpenDoor);
ENG_OPERATION(Player, GetKeyFromPC);

namespace {

// Physics layers of the hero and of the floating platforms (Overview).
constexpr int kHeroLayer = 3, kFloatingLayer = 10;

// The animation states the hit reaction and dying wait on.
constexpr const char* kHitState = "Mage_Hit";
constexpr const char* kDeathState = "Mage_Death";

// The animation parameters the hero's steps and his attacks set.
struct AnimParameter {
  const char* name;
  bool isInt;
};
constexpr AnimParameter kAnimParameters[] = {
    {"isWalking", false}, {"isRunning", false}, {"isJumping", false}, {"isDeath", false},
    {"isHit", false},     {"isAttack", false},  {"JumpState", true},
};

constexpr float kSpikeImpulse = 20;

}  // namespace

Player::Player() : Player(std::make_unique<MageAttacks>()) {}

Player::Player(std::unique_ptr<HeroAttacks> attacks) : attacks_(std::move(attacks)) {}

void Player::fields(eng::FieldVisitor& v) {
  attacks_->fields(v);
  v.field("basicAttack", basicAttack);
  v.field("areaAttack", areaAttack);
  v.field("fireLevel", fireLevel);
  v.field("iceLevel", iceLevel);
  v.field("windLevel", windLevel);
  v.field("maxSpeed", maxSpeed);
  v.field("jumpSpeed", jumpSpeed);
  v.field("isRun", isRun);
  v.field("isAttack", isAttack);
  v.field("isDeath", isDeath);
  v.field("isActive", isActive);
  v.field("isInvincible", isInvincible);
  v.field("inPlatform", inPlatform);
  v.field("isAreaFire", isAreaFire);
  v.field("isAreaIce", isAreaIce);
  v.field("isAreaWind", isAreaWind);
  v.field("isFinalAttack", isFinalAttack);
  v.field("isCoreUp", isCoreUp);
  v.field("health", health);
  v.field("healthMax", healthMax);
  v.field("healthRegen", healthRegen);
  v.field("mana", mana);
  v.field("manaMax", manaMax);
  v.field("manaRegen", manaRegen);
  v.field("power", power);
  v.field("coin", coin);
  v.field("key_left", key_left);
  v.field("key_right", key_right);
  v.field("key_jump", key_jump);
  v.field("key_bAttack", key_bAttack);
  v.field("key_aFire", key_aFire);
  v.field("key_aIce", key_aIce);
  v.field("key_aWind", key_aWind);
  v.field("key_final", key_final);
}

void Player::loadAssets(eng::Assets& assets) {
  const eng::Object& o = object();
  const eng::Body* b = o.get<eng::Body>();
  bool solid = false;
  for (const eng::Collider* c : o.getAll<eng::Collider>()) solid = solid || !c->trigger;
  const eng::Animator* a = o.get<eng::Animator>();
  // The chain stops at the first thing missing, so the error names one part at a time; the Body is
  // tested for null before its type is read.
  const std::string missing = !b || b->type != eng::Body::kDynamic ? "a dynamic Body"
                              : !solid                             ? "a solid Collider"
                              : !o.get<eng::Sprite>()              ? "a Sprite"
                              : !a                                 ? "an Animator"
                                                                   : "";
  if (!missing.empty())
    throw std::invalid_argument(missing +
                                " on the hero's object: he walks, jumps, stands on the ground, "
                                "takes hits and shows himself with it");
  // The graph as its Animator names it, loaded or not yet: the Animator may come later.
  const eng::AnimGraph& graph = assets.animGraph(a->graphName);
  for (const AnimParameter& p : kAnimParameters) {
    const int i = graph.parameterIndex(p.name);
    const eng::AnimParameter::Type type =
        p.isInt ? eng::AnimParameter::Type::Int : eng::AnimParameter::Type::Bool;
    // A negative index means the graph has no such parameter. It is tested first, so that it never
    // indexes the list.
    if (i < 0 || graph.parameters[static_cast<std::size_t>(i)].type != type)
      throw std::invalid_argument(std::string("the ") + (p.isInt ? "int" : "bool") +
                                  " parameter '" + p.name + "' in the Animator's graph '" +
                                  graph.name + "': the hero's steps set it");
  }
  attacks_->loadAssets(assets);
}

void Player::usedAnimStates(std::vector<std::string>& out) const {
  attacks_->usedAnimStates(out);
  out.emplace_back(kHitState);
  out.emplace_back(kDeathState);
}

// Caches the components that loadAssets has checked for; the steps use these pointers without a
// null test.
void Player::setup() {
  eng::Object& o = object();
  body = o.get<eng::Body>();
  sprite = o.get<eng::Sprite>();
  anim = o.get<eng::Animator>();
  // The capsule; any collider of the hero if it has none of that shape.
  for (eng::Collider* c : o.getAll<eng::Collider>())
    if (c->shape == eng::Collider::kCapsule) {
      playerShape = c;
      break;
    }
  if (!playerShape) playerShape = o.get<eng::Collider>();
  // The coin field is also visited by fields(), but whatever it held is replaced here: the hero
  // starts with none.
  coin = 0;
  groundMask = eng::LayerMatrix::mask({"Platform", "PlatformFloating", "Monster"});
}

bool Player::Paused() const {
  const GameState& state = GameState::of(scene());
  return state.flag_home || state.shopOpen();
}

// --- frame step, Move, physics step, solid contacts -------------------------------------

void Player::frame() {
  if (Paused()) {
    const eng::Vec2 v = body->velocity();
    // Paused, he loses nine tenths of his horizontal speed each frame (3, 0.3, 0.03) but keeps the
    // vertical part, so a pause in mid-air does not stop his fall.
    body->setVelocity({v.x * 0.1f, v.y});
    return;
  }
  if (!isDeath && !isHit) {
    // Leftovers of a hit or a death before a retry.
    if (anim->getBool("isDeath")) anim->setBool("isDeath", false);
    if (anim->getBool("isHit")) anim->setBool("isHit", false);
    Move();
  }
  // Runs during a hit and while dying as well, when Move is skipped, because the ends of both
  // animations are detected in there.
  Action();
  // Action ends the hero's object at the end of dying: nothing more runs then.
  if (!object().activeSelf()) return;
  Regeneration();
}

void Player::Move() {
  const char* walk = isRun ? "isRunning" : "isWalking";
  if (key_left || key_right) {
    // Left wins when both keys are held; physicsStep resolves the drive the same way, so he faces
    // the way he is pushed.
    sprite->flipX = key_left;
    if (!jumpState) anim->setBool(walk, true);
  } else {
    anim->setBool(walk, false);
    const eng::Vec2 v = body->velocity();
    body->setVelocity({v.x * 0.1f, v.y});
  }
  // The request is cleared only when a jump is really made. One that arrives with no jump left
  // stays set until a landing refills jumpRestCount.
  if (key_jump && jumpRestCount >= 1) {
    key_jump = false;
    // Lets him rise through floating platforms. This switches the whole pair of layers, not one
    // platform, and stays off until physicsStep finds him clear of them while falling.
    eng::LayerMatrix::setCollision(kHeroLayer, kFloatingLayer, false);
    body->addImpulse({0, jumpSpeed});
    jumpState = true;
    anim->setBool("isJumping", true);
    anim->setBool("isRunning", false);
    anim->setBool("isWalking", false);
    anim->setInt("JumpState", 1);
    jumpRestCount -= 1;
    RaiseCue(scene(), Cue::audio_player_jump);
  }
}

// Pushes by a fixed impulse of 1 per step towards the held key, then cuts the horizontal speed to
// maxSpeed either way, leaving the vertical speed alone.
void Player::physicsStep() {
  if (Paused() || isDeath || isHit) return;
  const float d = key_left ? -1.0f : key_right ? 1.0f : 0.0f;
  body->addImpulse({d, 0});

  eng::Vec2 v = body->velocity();
  // JumpState goes from 1 at take-off to 2 near the top, 3 when falling and 0 on landing. With
  // jumpSpeed 5, state 2 covers vertical speeds from -0.01 up to just under 0.05; faster rising
  // leaves the state as it was.
  if (jumpState) {
    currentJumpSpeed = v.y;
    if (v.y < -0.01f)
      anim->setInt("JumpState", 3);
    else if (v.y < jumpSpeed * 0.01f)
      anim->setInt("JumpState", 2);
  }
  if (v.x > maxSpeed)
    body->setVelocity({maxSpeed, v.y});
  else if (v.x < -maxSpeed)
    body->setVelocity({-maxSpeed, v.y});

  // Floating platforms become solid again only on the way down and with all three probes clear.
  // The feet probe covers 0.25 to 0.75 below his position, the waist probe 0.2 to either side of
  // it.
  if (v.y < 0 && jumpState) {
    const eng::Vec3 p = object().position();
    eng::PhysicsWorld& world = scene().physics();
    const bool feet = world.rayHits({p.x, p.y - 0.25f}, {0, -1}, 0.5f, groundMask);
    const bool waist = world.rayHits({p.x - 0.2f, p.y}, {1, 0}, 0.4f, groundMask);
    // The two probes reach no higher than the waist: a platform across the chest or head
    // would close round the hero and hold him in the air, so that part must be clear too.
    const float head = HeadAbovePosition();
    // The test for head > 0 skips the upward probe when the collider's top is not above his
    // position, where there is no length to probe.
    const bool upper = head > 0 && world.rayHits({p.x, p.y}, {0, 1}, head, groundMask);
    if (!feet && !waist && !upper) eng::LayerMatrix::setCollision(kHeroLayer, kFloatingLayer, true);
  }
}

// A circle keeps its diameter in size.x, other shapes their height in size.y. An offset of 0.1 and
// a height of 1 give 0.6.
float Player::HeadAbovePosition() const {
  const float top = playerShape->shape == eng::Collider::kCircle ? playerShape->size.x / 2
                                                                 : playerShape->size.y / 2;
  return playerShape->offset.y + top;
}

void Player::onContactBegin(eng::Object& other) {
  const std::string& tag = other.tag();
  if (tag == "Platform" || tag == "PlatformFloating" || tag == "Monster") {
    const eng::Vec3 p = object().position();
    // A short level ray 0.5 below his position tells a landing from a bump against a side: without
    // a hit there, the touch gives back no jump. The ray tests layers and the condition above
    // tests tags, so it may hit something other than the object touched.
    if (scene().physics().rayHits({p.x - 0.25f, p.y - 0.5f}, {1, 0}, 0.5f, groundMask)) {
      jumpRestCount = maxJumpCount;
      anim->setInt("JumpState", 0);
      anim->setBool("isJumping", false);
      jumpState = false;
    }
  }
  // Outside the tag test, so every solid contact is checked for a pickup by its name.
  TakeSolidPickup(other.name());
}

void Player::TakeSolidPickup(const std::string& name) {
  if (name == "Item_Coin(Clone)" || name == "Item_Gold(Clone)") {
    const int gained = name == "Item_Coin(Clone)" ? 1 : 30;
    // coin is what he holds, while the tally counts the same gain separately; both have to be
    // raised together.
    coin += gained;
    GameState::of(scene()).tally.coins += gained;
    RaiseCue(scene(), Cue::audio_coin_take);
  } else if (name == "Item_Fire(Clone)" || name == "Item_Fire") {
    TakeGem(kFire, fireLevel);
  } else if (name == "Item_Ice(Clone)" || name == "Item_Ice") {
    TakeGem(kIce, iceLevel);
  } else if (name == "Item_Wind(Clone)" || name == "Item_Wind") {
    TakeGem(kWind, windLevel);
  }
}

// The level is the caller's own field, changed through the reference. A gem taken at level 1
// raises it to 2; the next one of that element leaves it at 2 and pays the coins, yet still
// selects the element.
void Player::TakeGem(int element, int& level) {
  basicAttack = element;
  if (level < 2)
    level += 1;
  else {
    coin += 100;
    GameState::of(scene()).tally.coins += 100;
  }
}

void Player::onContactStay(eng::Object& other) {
  if (body->velocity().y > 0 && other.tag() == "Platform") inPlatform = true;
}

void Player::onContactEnd(eng::Object& other) {
  if (other.tag() == "Platform") inPlatform = false;
}

// --- Action ------------------------------------------------------------------------------

void Player::Action() {
  if (anim->getBool("isDeath")) {
    // End of dying: the only part of Action while dying.
    if (isDeath && anim->normalizedTime() >= 1.0f && anim->isState(kDeathState)) {
      isActive = false;
      object().setActive(false);
    }
    return;
  }
  // Clears the walking flag left from before the speed upgrade, as Move touches only the running
  // one once isRun is set.
  if (isRun && anim->getBool("isWalking")) anim->setBool("isWalking", false);
  Blink();
  attacks_->Step(*this);
  HitEnd();
}

float Player::facing() const { return sprite->flipX ? -1.0f : 1.0f; }

eng::Vec2 Player::velocity() const { return body->velocity(); }

// Moves the opacity by 0.01 a frame between 0.5 and 1, about 50 frames each way. Between the
// limits animeInvincible keeps its sign, which is what remembers the direction.
void Player::Blink() {
  if (!isInvincible || isHit || isDeath) return;
  const float a = sprite->color.a;
  if (a >= 1)
    animeInvincible = -0.01f;
  else if (a <= 0.5f)
    animeInvincible = 0.01f;
  sprite->color = {1, 1, 1, a + animeInvincible};
}

void Player::HitEnd() {
  if (!(anim->getBool("isHit") && isHit && anim->normalizedTime() >= 1.0f &&
        anim->isState(kHitState)))
    return;
  anim->setBool("isHit", false);
  isHit = false;
  // Death is decided here and not at the blow, so a fatal hit still plays its reaction to the end
  // first.
  if (health <= 0) {
    anim->setBool("isDeath", true);
    isDeath = true;
    return;
  }
  sprite->color = {1, 1, 1, 0.5f};
  callLater("TurnOffInvincible", 3);
}

// --- damage, invincibility, regeneration, door -----------------------------------------

void Player::onTriggerBegin(eng::Object& other) {
  // Comes before the hit checks, so items are collected even while he is hurt or invincible.
  TakeTriggerPickup(other);
  if (isHit || isInvincible) return;
  if (other.tag() != "Monster_Effect") return;
  const MonsterBlow* blow = other.get<MonsterBlow>();
  if (!blow) return;
  const float damage = blow->power;
  // The upward push does not depend on damage: a spike blow with power 0 still throws him up
  // without starting a hit.
  if (blow->spike()) body->addImpulse({0, kSpikeImpulse});
  if (damage > 0) {
    anim->setBool("isHit", true);
    isHit = true;
    // Set from the blow itself, so it covers the reaction as well as the blinking time that HitEnd
    // starts afterwards.
    isInvincible = true;
    // Counts only health he really had, so it must run before the subtraction: damage 5 at health
    // 3 adds 3 to the tally, while health goes on to -2.
    GameState::of(scene()).tally.heroDamage += std::clamp(damage, 0.0f, std::max(health, 0.0f));
    health -= damage;
    RaiseCue(scene(), Cue::audio_player_hit);
  }
}

void Player::TakeTriggerPickup(const eng::Object& item) {
  if (item.tag() != "Item") return;
  const std::string& name = item.name();
  if (name == "Item_Area_Fire") isAreaFire = true;
  if (name == "Item_Area_Ice") isAreaIce = true;
  if (name == "Item_Area_Wind") isAreaWind = true;
  if (name == "Item_Speed") TakeSpeed();
  // Charges stop at 3: the last one is granted when he holds 2.
  if (name == "Item_Final" && isFinalAttack <= 2) isFinalAttack += 1;
  if (name == "Item_Power") power += 0.1f;
  if (name == "Item_HP") healthMax += 1;  // the current health follows by regeneration
  if (name == "Item_HP_Regen") healthRegen += 0.1f;
  if (name == "Item_MP") manaMax += 1;
  if (name == "Item_MP_Regen") manaRegen += 0.1f;
  if (name == "Item_Core") isCoreUp = true;
}

void Player::TakeSpeed() {
  // Keeps the factor from being applied twice: a maxSpeed of 2 becomes 3 once and stays there.
  if (isRun) return;
  maxSpeed *= 1.5f;
  isRun = true;
  // A hero already walking switches its gait at once; a standing one starts running later.
  if (body->velocity().x != 0) {
    anim->setBool("isWalking", false);
    anim->setBool("isRunning", true);
  }
}

void Player::TurnOffInvincible() {
  isInvincible = false;
  sprite->color = {1, 1, 1, 1};
}

void Player::Regeneration() {
  // Nothing regenerates at zero health or below, so a fatal blow cannot be healed away before
  // HitEnd looks at the health.
  if (health > 0) {
    regenTimer += deltaTime();
    if (regenTimer < 1) return;
    health += healthRegen;
    if (health > healthMax) health = healthMax;
    mana += manaRegen;
    if (mana > manaMax) mana = manaMax;
    // Starts again from 0 rather than carrying the rest over: a tick reached at 1.02 drops the
    // 0.02.
    regenTimer = 0;
  }
  if (health <= 0) regenTimer = 0;
}

void Player::onTriggerStay(eng::Object& other) {
  // Only remembers where the door leads; OpenDoor makes the move. The destination is kept after he
  // leaves the trigger, until another door replaces it.
  if (other.tag() != "Door") return;
  if (const Doorway* door = other.get<Doorway>())
    movingPosition = {door->movePosition_x, door->movePosition_y};
}

void Player::OpenDoor() {
  // Stops him first, so that he does not arrive with the speed he had at the door.
  body->setVelocity({0, 0});
  object().setPosition(eng::Vec3{movingPosition.x, movingPosition.y, 0});
}

// --- the keyboard --------------------------------------------------------------------------

void Player::GetKeyFromPC() {
  const eng::Input* in = scene().services().input;
  if (!in) return;
  const float h = in->axisRaw("Horizontal");
  if (h < 0) {
    key_left = true;
    key_right = false;
  } else {
    key_left = false;
    key_right = h > 0;
  }
  // Only ever raised here, since Move takes it down when it jumps. The bolt key below is
  // overwritten on each call and so lasts only for the press itself.
  if (in->buttonWentDown("Jump")) key_jump = true;
  key_bAttack = in->buttonWentDown("Fire1");
  key_aFire = in->keyHeld("1");
  key_aIce = in->keyHeld("2");
  key_aWind = in->keyHeld("3");
  key_final = in->buttonHeld("Fire3");
}

}  // namespace game
