#include "game/player/Player.h"

#include <cmath>
#include <string_view>

#include "engine/anim/Animator.h"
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
#include "game/flow/GameManager.h"
#include "game/spells/Bolt.h"

namespace game {

ENG_REGISTER(Player);
ENG_OPERATION(Player, TurnOffInvincible);
ENG_OPERATION(Player, OpenDoor);
ENG_OPERATION(Player, GetKeyFromPC);

namespace {

// Physics layers of the hero and of the floating platforms (Overview).
constexpr int kHeroLayer = 3, kFloatingLayer = 10;

// The animation states the attack cycle, the hit reaction and dying wait on.
constexpr const char* kAttackStates[] = {"Mage_Attack", "Mage_WalkAttack", "Mage_RunAttack"};
constexpr const char* kHitState = "Mage_Hit";
constexpr const char* kDeathState = "Mage_Death";

// The monsters' attack objects that hurt the hero, by copy name, with the behaviour whose
// `power` is the damage.
struct HurtingObject {
  std::string_view name;
  std::string_view behaviour;
};
constexpr HurtingObject kHurting[] = {
    {"MonsterAttack_Melee(Clone)", "MonsterAttackMelee"},
    {"MonsterAttack_Melee_Ent(Clone)", "MonsterAttackMelee"},
    {"MonsterAttack_Melee_Boss1(Clone)", "MonsterAttackMelee"},
    {"MonsterAttackSpike(Clone)", "MonsterAttackSpike"},
    {"MonsterAttackImpFire(Clone)", "MonsterAttackImpFire"},
    {"MonsterAttackBossBlade(Clone)", "MonsterAttackBoss1Blade"},
    {"MonsterAttackBossFire(Clone)", "MonsterAttackBoss1Fire"},
    {"MonsterAttackBossLightning(Clone)", "MonsterAttackBoss1Lightning"},
};
constexpr std::string_view kSpike = "MonsterAttackSpike(Clone)";
// How far above the hero's position the not-enough-mana sign appears: clear of his bar.
constexpr float kSignHeight = 1.6f;
constexpr float kSpikeImpulse = 20;

/// Finds the float field `name` of one component through its field list.
class FloatFinder : public eng::FieldVisitorBase {
 public:
  explicit FloatFinder(const char* name) : name_(name) {}
  using eng::FieldVisitorBase::field;
  void field(const char* name, float& v) override {
    if (!found && name_ == name) found = &v;
  }
  float* found = nullptr;

 private:
  std::string_view name_;
};

float* FloatFieldOf(eng::Component& c, const char* name) {
  FloatFinder f(name);
  c.fields(f);
  return f.found;
}

/// The float field `name` of a behaviour on `o`, found by name so the hero needs no header of
/// the spells, monster attacks and door it reads: the one of the component of class
/// `preferred` if there is one, else of the first component that has such a field; null if
/// none has.
float* FloatField(const eng::Object& o, const char* name, std::string_view preferred = {}) {
  if (!preferred.empty())
    for (const auto& c : o.components())
      if (c->className() == preferred)
        if (float* f = FloatFieldOf(*c, name)) return f;
  for (const auto& c : o.components())
    if (float* f = FloatFieldOf(*c, name)) return f;
  return nullptr;
}

/// A spell the hero casts from a template: its field, the behaviour its template's object
/// must carry (by class name; null: any bolt) and what it is, for messages.
struct Cast {
  const char* field;
  eng::TemplateRef Player::*templ;
  const char* behaviour;
  const char* what;
};
constexpr Cast kCasts[] = {
    {"fire1", &Player::fire1, nullptr, "the fire bolt"},
    {"fire2", &Player::fire2, nullptr, "the fire bolt of level 2"},
    {"ice1", &Player::ice1, nullptr, "the ice bolt"},
    {"ice2", &Player::ice2, nullptr, "the ice bolt of level 2"},
    {"wind1", &Player::wind1, nullptr, "the wind bolt"},
    {"wind2", &Player::wind2, nullptr, "the wind bolt of level 2"},
    {"firewall1", &Player::firewall1, "Firewall", "the fire wall's left piece"},
    {"firewall2", &Player::firewall2, "Firewall", "the fire wall's centre piece"},
    {"firewall3", &Player::firewall3, "Firewall", "the fire wall's right piece"},
    {"blizzard", &Player::blizzard, "BlizzardGenerator", "the blizzard"},
    {"tornado", &Player::tornado, "Tornado", "the tornado"},
    {"final", &Player::final, "Laser", "the final beam"},
};

bool HasClass(const eng::Object& o, std::string_view className) {
  for (const auto& c : o.components())
    if (c->className() == className) return true;
  return false;
}

/// The cost of a spell held in `tpl`, read from its template: false if there is no template
/// or it carries no `manaConsum`.
bool CostOf(const eng::TemplateRef& tpl, const char* spellClass, float& cost) {
  if (!tpl) return false;
  const float* f = FloatField(tpl.tpl->root(), "manaConsum", spellClass);
  if (!f) return false;
  cost = *f;
  return true;
}

}  // namespace

void Player::fields(eng::FieldVisitor& v) {
  v.field("fire1", fire1);
  v.field("fire2", fire2);
  v.field("ice1", ice1);
  v.field("ice2", ice2);
  v.field("wind1", wind1);
  v.field("wind2", wind2);
  v.field("firewall1", firewall1);
  v.field("firewall2", firewall2);
  v.field("firewall3", firewall3);
  v.field("blizzard", blizzard);
  v.field("tornado", tornado);
  v.field("final", final);
  v.field("noManaSign", noManaSign);
  v.field("fireSpeed", fireSpeed);
  v.field("iceSpeed", iceSpeed);
  v.field("windSpeed", windSpeed);
  v.field("finalSpeed", finalSpeed);
  v.field("timeBlizzard", timeBlizzard);
  v.field("tickBlizzard", tickBlizzard);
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

void Player::loadAssets(eng::Assets&) {
  for (const Cast& c : kCasts) {
    const eng::TemplateRef& ref = this->*c.templ;
    const char* needed = c.behaviour ? c.behaviour : "Bolt";
    const std::string expected =
        std::string("the template of ") + c.what + ", with a " + needed + " on its object";
    if (!ref) throw eng::AssetFieldError(c.field, expected + ", but the field names none");
    const eng::Object& o = ref.tpl->root();
    if (c.behaviour ? !HasClass(o, c.behaviour) : !o.get<Bolt>())
      throw eng::AssetFieldError(c.field,
                                 expected + ", but template \"" + ref.tpl->name + "\" has none");
  }
}

void Player::usedAnimStates(std::vector<std::string>& out) const {
  for (const char* s : kAttackStates) out.emplace_back(s);
  out.emplace_back(kHitState);
  out.emplace_back(kDeathState);
}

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
  coin = 0;
  groundMask = eng::LayerMatrix::mask({"Platform", "PlatformFloating", "Monster"});
}

bool Player::Paused() const {
  if (GameManager::flag_home) return true;
  const GameManager* gm = GameManager::find(scene());
  return gm && gm->current_phase == GameManager::kPhaseReady;
}

// --- frame step, Move, physics step, solid contacts -------------------------------------

void Player::frame() {
  if (Paused()) {
    if (body) {
      eng::Vec2 v = body->velocity();
      body->setVelocity({v.x * 0.1f, v.y});
    }
    return;
  }
  if (!isDeath && !isHit) {
    // Leftovers of a hit or a death before a retry.
    if (anim && anim->getBool("isDeath")) anim->setBool("isDeath", false);
    if (anim && anim->getBool("isHit")) anim->setBool("isHit", false);
    Move();
  }
  Action();
  // Action ends the hero's object at the end of dying: nothing more runs then.
  if (!object().activeSelf()) return;
  Regeneration();
}

void Player::Move() {
  const char* walk = isRun ? "isRunning" : "isWalking";
  if (key_left || key_right) {
    if (sprite) sprite->flipX = key_left;
    if (!jumpState && anim) anim->setBool(walk, true);
  } else {
    if (anim) anim->setBool(walk, false);
    if (body) {
      eng::Vec2 v = body->velocity();
      body->setVelocity({v.x * 0.1f, v.y});
    }
  }
  if (key_jump && jumpRestCount >= 1) {
    key_jump = false;
    eng::LayerMatrix::setCollision(kHeroLayer, kFloatingLayer, false);
    if (body) body->addImpulse({0, jumpSpeed});
    jumpState = true;
    if (anim) {
      anim->setBool("isJumping", true);
      anim->setBool("isRunning", false);
      anim->setBool("isWalking", false);
      anim->setInt("JumpState", 1);
    }
    jumpRestCount -= 1;
    GameManager::audio_player_jump = true;
  }
}

void Player::physicsStep() {
  if (Paused() || isDeath || isHit || !body) return;
  const float d = key_left ? -1.0f : key_right ? 1.0f : 0.0f;
  body->addImpulse({d, 0});

  eng::Vec2 v = body->velocity();
  if (jumpState) {
    currentJumpSpeed = v.y;
    if (anim) {
      if (v.y < -0.01f)
        anim->setInt("JumpState", 3);
      else if (v.y < jumpSpeed * 0.01f)
        anim->setInt("JumpState", 2);
    }
  }
  if (v.x > maxSpeed)
    body->setVelocity({maxSpeed, v.y});
  else if (v.x < -maxSpeed)
    body->setVelocity({-maxSpeed, v.y});

  if (v.y < 0 && jumpState) {
    const eng::Vec3 p = object().position();
    eng::PhysicsWorld& world = scene().physics();
    const bool feet = world.rayHits({p.x, p.y - 0.25f}, {0, -1}, 0.5f, groundMask);
    const bool waist = world.rayHits({p.x - 0.2f, p.y}, {1, 0}, 0.4f, groundMask);
    // The two probes reach no higher than the waist: a platform across the chest or head
    // would close round the hero and hold him in the air, so that part must be clear too.
    const float head = HeadAbovePosition();
    const bool upper = head > 0 && world.rayHits({p.x, p.y}, {0, 1}, head, groundMask);
    if (!feet && !waist && !upper) eng::LayerMatrix::setCollision(kHeroLayer, kFloatingLayer, true);
  }
}

float Player::HeadAbovePosition() const {
  if (!playerShape) return 0;
  const float top = playerShape->shape == eng::Collider::kCircle ? playerShape->size.x / 2
                                                                 : playerShape->size.y / 2;
  return playerShape->offset.y + top;
}

void Player::onContactBegin(eng::Object& other) {
  const std::string& tag = other.tag();
  if (tag == "Platform" || tag == "PlatformFloating" || tag == "Monster") {
    const eng::Vec3 p = object().position();
    if (scene().physics().rayHits({p.x - 0.25f, p.y - 0.5f}, {1, 0}, 0.5f, groundMask)) {
      jumpRestCount = maxJumpCount;
      if (anim) {
        anim->setInt("JumpState", 0);
        anim->setBool("isJumping", false);
      }
      jumpState = false;
    }
  }
  TakeSolidPickup(other.name());
}

void Player::TakeSolidPickup(const std::string& name) {
  if (name == "Item_Coin(Clone)" || name == "Item_Gold(Clone)") {
    coin += name == "Item_Coin(Clone)" ? 1 : 30;
    GameManager::audio_coin_take = true;
  } else if (name == "Item_Fire(Clone)" || name == "Item_Fire") {
    TakeGem(kFire, fireLevel);
  } else if (name == "Item_Ice(Clone)" || name == "Item_Ice") {
    TakeGem(kIce, iceLevel);
  } else if (name == "Item_Wind(Clone)" || name == "Item_Wind") {
    TakeGem(kWind, windLevel);
  }
}

void Player::TakeGem(int element, int& level) {
  basicAttack = element;
  if (level < 2)
    level += 1;
  else
    coin += 100;
}

void Player::onContactStay(eng::Object& other) {
  if (body && body->velocity().y > 0 && other.tag() == "Platform") inPlatform = true;
}

void Player::onContactEnd(eng::Object& other) {
  if (other.tag() == "Platform") inPlatform = false;
}

// --- Action ------------------------------------------------------------------------------

bool Player::InAttackState() const {
  if (!anim) return false;
  for (const char* s : kAttackStates)
    if (anim->isState(s)) return true;
  return false;
}

void Player::Action() {
  if (!anim) return;
  if (anim->getBool("isDeath")) {
    // End of dying: the only part of Action while dying.
    if (isDeath && anim->normalizedTime() >= 1.0f && anim->isState(kDeathState)) {
      isActive = false;
      object().setActive(false);
    }
    return;
  }
  if (isRun && anim->getBool("isWalking")) anim->setBool("isWalking", false);
  Blink();
  AttackStart();
  if (anim->getBool("isAttack")) {
    AttackRelease();
    AttackEnd();
  }
  HitEnd();
}

const eng::TemplateRef* Player::BasicBoltTemplate() const {
  switch (basicAttack) {
    case kFire:
      return fireLevel == 2 ? &fire2 : &fire1;
    case kIce:
      return iceLevel == 2 ? &ice2 : &ice1;
    case kWind:
      return windLevel == 2 ? &wind2 : &wind1;
    default:
      return nullptr;
  }
}

void Player::BeginAttack(int skill) {
  isAttack = true;
  isFiring = true;
  skillId = skill;
  anim->setBool("isAttack", true);
}

bool Player::AreaCost(int area, float& cost) const {
  switch (area) {
    case kFire:
      return CostOf(firewall2, "Firewall", cost);
    case kIce:
      return CostOf(blizzard, "BlizzardGenerator", cost);
    case kWind:
      return CostOf(tornado, "Tornado", cost);
    default:
      return false;
  }
}

void Player::TryAreaStart(bool key, bool owned, int area) {
  const bool pressed = key && !areaKeyHeld[area];
  areaKeyHeld[area] = key;
  float cost = 0;
  if (!key || !owned || !AreaCost(area, cost)) return;
  if (mana < cost) {
    // Told once a press, also while another attack is under way: it could not start anyway.
    if (pressed) ShowNoManaSign();
    return;
  }
  if (isAttack) return;
  mana -= cost;
  BeginAttack(2);
  areaAttack = area;
}

void Player::ShowNoManaSign() {
  if (!noManaSign) return;
  if (eng::Object* old = noManaShown.get()) scene().remove(*old);
  const eng::Vec3 p = object().position();
  // A child of the hero, so it keeps over his head as he walks on.
  noManaShown = &scene().spawn(noManaSign, {p.x, p.y + kSignHeight, 0}, 0, &object());
}

void Player::AttackStart() {
  // 1. Basic bolt.
  if (!isAttack && key_bAttack) {
    const eng::TemplateRef* tpl = BasicBoltTemplate();
    const Bolt* bolt = tpl && *tpl ? tpl->tpl->root().get<Bolt>() : nullptr;
    if (bolt && mana >= bolt->manaConsum) {
      mana -= bolt->manaConsum;
      BeginAttack(1);
    }
  }
  // 2-4. Area spells; the fire wall costs what its centre piece costs.
  TryAreaStart(key_aFire, isAreaFire, kFire);
  TryAreaStart(key_aIce, isAreaIce, kIce);
  TryAreaStart(key_aWind, isAreaWind, kWind);
  // 5. Final beam: a charge instead of mana.
  if (!isAttack && key_final && isFinalAttack >= 1 && final) {
    isFinalAttack -= 1;
    BeginAttack(3);
  }
}

eng::Object& Player::SpawnCopy(const eng::TemplateRef& tpl, float x, float y) {
  return scene().spawn(tpl, eng::Vec3{x, y, 0}, object().rotation());
}

void Player::Launch(eng::Object& copy, float vx) {
  if (auto* b = copy.get<eng::Body>()) b->setVelocity({vx, 0});
}

void Player::AttackRelease() {
  if (!isFiring || anim->normalizedTime() < 0.5f || !InAttackState()) return;
  isFiring = false;
  const eng::Vec3 p = object().position();
  const float s = sprite && sprite->flipX ? -1.0f : 1.0f;
  const float v = body ? std::fabs(body->velocity().x) : 0.0f;

  if (skillId == 3) {
    if (!final) return;
    Launch(SpawnCopy(final, p.x + 0.5f * s, p.y + 0.2f), s * (v + finalSpeed));
    GameManager::audio_laser = true;
  } else if (skillId == 2) {
    if (areaAttack == kWind) {
      if (!tornado) return;
      eng::Object& c = SpawnCopy(tornado, p.x + s, p.y + 1.2f);
      if (float* f = FloatField(c, "power", "Tornado")) *f *= power;
      GameManager::audio_wind_area = true;
      Launch(c, s * (v + windSpeed));
    } else if (areaAttack == kIce) {
      if (!blizzard) return;
      eng::Object& c = SpawnCopy(blizzard, p.x + 2.5f * s, p.y + 3.0f);
      if (float* f = FloatField(c, "power", "BlizzardGenerator")) *f = power;
    } else if (areaAttack == kFire) {
      // firewall1 is always the leftmost piece, firewall3 the rightmost.
      const float left = s > 0 ? p.x + 1 : p.x - 3;
      const eng::TemplateRef* pieces[] = {&firewall1, &firewall2, &firewall3};
      for (int i = 0; i < 3; ++i) {
        if (!*pieces[i]) continue;
        eng::Object& c = SpawnCopy(*pieces[i], left + static_cast<float>(i), p.y + 0.1f);
        if (float* f = FloatField(c, "power", "Firewall")) *f *= power;
      }
      GameManager::audio_fire_area = true;
    }
  } else if (skillId == 1) {
    // Chosen again now: a gem taken since the start releases the new element's bolt.
    const eng::TemplateRef* tpl = BasicBoltTemplate();
    if (!tpl || !*tpl) return;
    eng::Object& c = SpawnCopy(*tpl, p.x + 0.5f * s, p.y + 0.2f);
    if (Bolt* b = c.get<Bolt>()) b->power *= power;
    float speed = 0;
    switch (basicAttack) {
      case kFire:
        GameManager::audio_fire = true;
        speed = fireSpeed;
        break;
      case kIce:
        (iceLevel == 2 ? GameManager::audio_ice_area : GameManager::audio_ice) = true;
        speed = iceSpeed;
        break;
      default:
        GameManager::audio_wind = true;
        speed = windSpeed;
        break;
    }
    Launch(c, s * (v + speed));
  }
}

void Player::AttackEnd() {
  if (anim->normalizedTime() >= 1.0f && InAttackState()) {
    anim->setBool("isAttack", false);
    isAttack = false;
  }
  eng::Input* in = scene().services().input;
  if (in && in->buttonWentDown("Jump")) {
    anim->setBool("isAttack", false);
    isAttack = false;
  }
}

void Player::Blink() {
  if (!isInvincible || isHit || isDeath || !sprite) return;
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
  if (health <= 0) {
    anim->setBool("isDeath", true);
    isDeath = true;
    return;
  }
  if (sprite) sprite->color = {1, 1, 1, 0.5f};
  callLater("TurnOffInvincible", 3);
}

// --- damage, invincibility, regeneration, door -----------------------------------------

void Player::onTriggerBegin(eng::Object& other) {
  TakeTriggerPickup(other);
  if (isHit || isInvincible) return;
  if (other.tag() != "Monster_Effect") return;
  const HurtingObject* kind = nullptr;
  for (const HurtingObject& h : kHurting)
    if (other.name() == h.name) kind = &h;
  if (!kind) return;
  const float* f = FloatField(other, "power", kind->behaviour);
  const float damage = f ? *f : 0.0f;
  if (kind->name == kSpike && body) body->addImpulse({0, kSpikeImpulse});
  if (damage > 0) {
    if (anim) anim->setBool("isHit", true);
    isHit = true;
    isInvincible = true;
    health -= damage;
  }
}

void Player::TakeTriggerPickup(const eng::Object& item) {
  if (item.tag() != "Item") return;
  const std::string& name = item.name();
  if (name == "Item_Area_Fire") isAreaFire = true;
  if (name == "Item_Area_Ice") isAreaIce = true;
  if (name == "Item_Area_Wind") isAreaWind = true;
  if (name == "Item_Speed") TakeSpeed();
  if (name == "Item_Final" && isFinalAttack <= 2) isFinalAttack += 1;
  if (name == "Item_Power") power += 0.1f;
  if (name == "Item_HP") healthMax += 1;  // the current health follows by regeneration
  if (name == "Item_HP_Regen") healthRegen += 0.1f;
  if (name == "Item_MP") manaMax += 1;
  if (name == "Item_MP_Regen") manaRegen += 0.1f;
  if (name == "Item_Core") isCoreUp = true;
}

void Player::TakeSpeed() {
  if (isRun) return;
  maxSpeed *= 1.5f;
  isRun = true;
  // A hero already walking switches its gait at once; a standing one starts running later.
  if (body && body->velocity().x != 0 && anim) {
    anim->setBool("isWalking", false);
    anim->setBool("isRunning", true);
  }
}

void Player::TurnOffInvincible() {
  isInvincible = false;
  if (sprite) sprite->color = {1, 1, 1, 1};
}

void Player::Regeneration() {
  if (health > 0) {
    regenTimer += deltaTime();
    if (regenTimer < 1) return;
    health += healthRegen;
    if (health > healthMax) health = healthMax;
    mana += manaRegen;
    if (mana > manaMax) mana = manaMax;
    regenTimer = 0;
  }
  if (health <= 0) regenTimer = 0;
}

void Player::onTriggerStay(eng::Object& other) {
  if (other.tag() != "Door") return;
  const float* x = FloatField(other, "movePosition_x", "Door");
  const float* y = FloatField(other, "movePosition_y", "Door");
  if (x) movingPosition.x = *x;
  if (y) movingPosition.y = *y;
}

void Player::OpenDoor() {
  if (body) body->setVelocity({0, 0});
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
  if (in->buttonWentDown("Jump")) key_jump = true;
  key_bAttack = in->buttonWentDown("Fire1");
  key_aFire = in->keyHeld("1");
  key_aIce = in->keyHeld("2");
  key_aWind = in->keyHeld("3");
  key_final = in->buttonHeld("Fire3");
}

}  // namespace game
