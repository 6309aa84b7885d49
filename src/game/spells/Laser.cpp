#include "game/spells/Laser.h"

#include <stdexcept>

#include "engine/anim/Animator.h"
#include "engine/assets/DataError.h"
#include "engine/core/Object.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMatrix.h"
#include "engine/render/Sprite.h"
#include "game/spells/LaserHit.h"

namespace game {

ENG_REGISTER(Laser);

namespace {
constexpr int kSpellLayer = 7;
/// The hero, its own spells, the monsters' attack objects, doors and pickups. Like the
/// tornado it leaves the test room's items touchable.
constexpr int kPassedLayers[] = {3, 7, 9, 11, 13};
/// Seconds the beam flies.
constexpr float kFlightTime = 15;
}  // namespace

void Laser::fields(eng::FieldVisitor& v) { v.field("laserHit", laserHit); }

void Laser::loadAssets(eng::Assets&) {
  const eng::Object& o = object();
  const eng::Collider* c = o.get<eng::Collider>();
  if (!o.get<eng::Body>() || !c || !c->trigger || !o.get<eng::Sprite>())
    throw std::invalid_argument(
        "a Body, a Collider with \"trigger\": true and a Sprite on the beam's object: it flies "
        "and touches with them");
  if (!laserHit || !laserHit.tpl->root().get<LaserHit>())
    throw eng::AssetFieldError("laserHit",
                               "a template with a LaserHit (the impact flash): \"@laser_hit\"");
}

void Laser::setup() {
  anim = object().get<eng::Animator>();
  laser = object().get<eng::Body>();
  sprite = object().get<eng::Sprite>();
  coll = object().get<eng::Collider>();
  initSpeed = laser->velocity().x;
  FaceFlight();
  PassThroughFriends();
}

void Laser::physicsStep() { laser->setVelocity({initSpeed, 0}); }

void Laser::frame() { FadeAfterFlight(); }

void Laser::onTriggerBegin(eng::Object& other) { Flash(other); }

void Laser::FaceFlight() {
  // The art faces right; a beam thrown with no speed at all keeps it so.
  if (initSpeed < 0) sprite->flipX = true;
}

void Laser::PassThroughFriends() {
  // A global switch, made by the first spell: asking again would only re-filter every world.
  for (int layer : kPassedLayers)
    if (eng::LayerMatrix::collides(kSpellLayer, layer))
      eng::LayerMatrix::setCollision(kSpellLayer, layer, false);
}

void Laser::FadeAfterFlight() {
  timer += deltaTime();
  if (timer > kFlightTime) scene().remove(object());
}

void Laser::Flash(const eng::Object& other) {
  // At the thing's own reference point, not where the beam met it.
  scene().spawn(laserHit, other.position(), object().rotation());
}

}  // namespace game
