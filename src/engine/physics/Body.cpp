#include "engine/physics/Body.h"

#include <box2d/b2_body.h>
#include <box2d/b2_world.h>

#include <algorithm>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace eng {

ENG_REGISTER(Body);

namespace {
const std::vector<std::string> kTypes{"dynamic", "kinematic", "static"};

b2BodyType toBox2d(int type) {
  switch (type) {
    case Body::kKinematic:
      return b2_kinematicBody;
    case Body::kStatic:
      return b2_staticBody;
    default:
      return b2_dynamicBody;
  }
}

int fromBox2d(b2BodyType t) {
  return t == b2_kinematicBody ? Body::kKinematic
         : t == b2_staticBody  ? Body::kStatic
                               : Body::kDynamic;
}
}  // namespace

void Body::fields(FieldVisitor& v) {
  v.field("type", Choice{type, kTypes});
  v.field("mass", mass);
  v.field("gravityScale", gravityScale);
  v.field("fixedRotation", fixedRotation);
  v.field("linearDamping", linearDamping, Range::atLeast(0));
}

void Body::onAttach() {
  live_.world = &scene().physics();
  live_.world->queue(*this);
  // Colliders already made without this body (it came later) move onto it.
  for (Collider* c : object().getAllBeneath<Collider>(true))
    if (c->live_.realised && c->findBody() == this) {
      c->unrealise(false);
      live_.world->queue(*c);
    }
}

void Body::onDetach() {
  if (live_.gone) return;
  live_.gone = true;
  live_.world->unqueue(*this);
  // Its colliders go with it (they sit on this object or beneath it).
  std::vector<Collider*> mine = live_.colliders;
  for (Collider* c : mine) {
    c->unrealise(true);
    c->live_.gone = true;
  }
  if (live_.body) {
    live_.world->removeMoving(*this);
    live_.world->world().DestroyBody(live_.body);
    live_.body = nullptr;
  }
}

void Body::realise() {
  if (live_.body || live_.gone) return;
  b2BodyDef def;
  def.type = toBox2d(type);
  Vec3 p = object().position();
  def.position.Set(p.x, p.y);
  def.angle = object().rotation() * kDegToRad;
  def.gravityScale = gravityScale;
  def.fixedRotation = fixedRotation;
  def.linearDamping = std::max(linearDamping, 0.0f);  // Box2D aborts on less
  def.enabled = object().active();
  def.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
  live_.body = live_.world->world().CreateBody(&def);
  applyMass();
  if (type != kStatic) live_.world->addMoving(*this);
}

b2Body* Body::ensure() {
  if (!live_.body && live_.world && !live_.gone) {
    live_.world->realisePending();  // its colliders too, so the mass is placed right
    realise();
  }
  return live_.body;
}

void Body::applyMass() {
  b2Body* b = live_.body;
  if (!b || b->GetType() != b2_dynamicBody) return;
  b->ResetMassData();  // centre from the shapes, at density 1
  if (mass <= 0) return;
  b2MassData md;
  b->GetMassData(&md);
  // Scale the shapes' mass to the given one; Box2D wants the inertia about the body's origin
  // and aborts if what is left about the centre is not positive: then it just does not turn.
  float offset = b2Dot(md.center, md.center);
  float aboutCentre = (md.I - md.mass * offset) * (mass / md.mass);
  md.mass = mass;
  md.I = aboutCentre + mass * offset;
  if (!(md.I - md.mass * offset > 0)) md.I = 0;
  b->SetMassData(&md);
}

void Body::addCollider(Collider& c) { live_.colliders.push_back(&c); }

void Body::removeCollider(Collider& c) {
  auto& v = live_.colliders;
  v.erase(std::remove(v.begin(), v.end(), &c), v.end());
}

Vec2 Body::velocity() {
  b2Body* b = ensure();
  if (!b) return {};
  b2Vec2 v = b->GetLinearVelocity();
  return {v.x, v.y};
}

void Body::setVelocity(Vec2 v) {
  b2Body* b = ensure();
  if (!b) return;
  const b2Vec2 now = b->GetLinearVelocity();
  if (now.x == v.x && now.y == v.y) return;
  b->SetLinearVelocity({v.x, v.y});
}

Vec2 Body::velocityNow() const {
  const b2Body* b = live_.body;
  if (!b) return {};
  const b2Vec2 v = b->GetLinearVelocity();
  return {v.x, v.y};
}

bool Body::sleeping() const {
  const b2Body* b = live_.body;
  return b && b->GetType() != b2_staticBody && !b->IsAwake();
}

void Body::addImpulse(Vec2 impulse) {
  if (b2Body* b = ensure()) b->ApplyLinearImpulseToCenter({impulse.x, impulse.y}, true);
}

void Body::addForce(Vec2 force) {
  // Box2D clears forces after every step, so this one lasts exactly the next step.
  if (b2Body* b = ensure()) b->ApplyForceToCenter({force.x, force.y}, true);
}

void Body::setStatic(bool on) {
  b2Body* b = ensure();
  if (!b || on == live_.madeStatic) return;
  if (on) {
    if (b->GetType() == b2_staticBody) return;  // static from the start: nothing to undo
    live_.typeBeforeStatic = fromBox2d(b->GetType());
    live_.madeStatic = true;
    b->SetType(b2_staticBody);
  } else {
    live_.madeStatic = false;
    b->SetType(toBox2d(live_.typeBeforeStatic));
    applyMass();
  }
}

bool Body::isStatic() const {
  return live_.body ? live_.body->GetType() == b2_staticBody : type == kStatic;
}

void Body::setGravityScale(float g) {
  gravityScale = g;
  if (live_.body) live_.body->SetGravityScale(g);
}

void Body::setMass(float kg) {
  mass = kg;
  applyMass();
}

void Body::onActiveChanged(bool active) {
  // A disabled body leaves the broad phase: its contacts end and casts miss it.
  if (live_.body) live_.body->SetEnabled(active);
}

void Body::onTransformChanged() {
  if (!live_.body) return;
  Vec3 p = object().position();
  live_.body->SetTransform({p.x, p.y}, object().rotation() * kDegToRad);
  live_.body->SetAwake(true);
}

}  // namespace eng
