#include "engine/physics/Collider.h"

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_world.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"
#include "engine/physics/Body.h"
#include "engine/physics/ContactBook.h"
#include "engine/physics/PhysicsWorld.h"

namespace eng {

ENG_REGISTER(Collider);

namespace {
const std::vector<std::string> kShapes{"box", "circle", "capsule"};
constexpr float kMinSize = 0.01f;
// Largest side or radius data may give, units: beyond any level, and small enough that Box2D's
// mass and inertia sums over the shape stay finite even at the largest scale.
constexpr double kMaxSize = 1e4;

b2Vec2 rotated(b2Vec2 v, float radians) {
  float c = std::cos(radians), s = std::sin(radians);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}
}  // namespace

void Collider::fields(FieldVisitor& v) {
  v.field("shape", Choice{shape, kShapes});
  // Sizes below what the shapes are made at would be raised without a word: refused instead.
  v.field("size", size, Range{kMinSize, kMaxSize});
  v.field("radius", radius, Range{kMinSize, kMaxSize});
  v.field("offset", offset);
  v.field("trigger", trigger);
  v.field("enabled", enabled_);
  v.field("friction", friction, Range::atLeast(0));
  v.field("bounciness", bounciness, Range::atLeast(0));
}

void Collider::onAttach() {
  live_.world = &scene().physics();
  live_.world->queue(*this);
}

void Collider::onDetach() {
  if (live_.gone) return;  // already taken down with its body
  live_.gone = true;
  unrealise(true);
}

Body* Collider::findBody() const {
  for (Object* o = &object(); o; o = o->parent())
    if (Body* b = o->get<Body>())
      if (!b->live_.gone) return b;
  return nullptr;
}

b2Body* Collider::host() const { return live_.owner ? live_.owner->live_.body : live_.ownBody; }

void Collider::realise() {
  if (live_.realised || live_.gone) return;
  PhysicsWorld& w = *live_.world;
  live_.realised = true;
  if (live_.id == 0) w.addCollider(*this);
  live_.layer = object().layer();
  live_.owner = findBody();
  if (live_.owner) {
    live_.owner->realise();
    live_.owner->addCollider(*this);
  } else {
    b2BodyDef def;
    def.type = b2_staticBody;
    Vec3 p = object().position();
    def.position.Set(p.x, p.y);
    def.angle = object().rotation() * kDegToRad;
    live_.ownBody = w.world().CreateBody(&def);
  }
  if (enabled_ && object().active()) makeFixtures();
}

void Collider::unrealise(bool forgetContacts) {
  PhysicsWorld& w = *live_.world;
  w.unqueue(*this);
  if (live_.realised) {
    destroyFixtures();
    if (live_.ownBody) w.world().DestroyBody(live_.ownBody);
    live_.ownBody = nullptr;
    if (live_.owner) live_.owner->removeCollider(*this);
    live_.owner = nullptr;
    live_.realised = false;
  }
  if (forgetContacts && live_.id != 0) {
    w.contacts().forget(*this, !scene().destroying());
    w.removeCollider(*this);
  }
}

void Collider::makeFixtures() {
  b2Body* h = host();
  if (!h || !live_.fixtures.empty()) return;
  // The shape's place on its body: the body may sit on an ancestor, the shape on this object.
  Vec3 s3 = object().scale();
  live_.scaleSeen = s3;
  float sx = std::abs(s3.x), sy = std::abs(s3.y);
  Vec3 centre = object().toWorld(Vec3(offset));
  b2Vec2 at = b2MulT(h->GetTransform(), b2Vec2(centre.x, centre.y));
  float angle = object().rotation() * kDegToRad - h->GetAngle();

  b2FixtureDef def;
  def.density = 1;  // the body replaces the mass; density only places the centre
  def.friction = std::max(friction, 0.0f);
  def.restitution = std::max(bounciness, 0.0f);
  def.isSensor = trigger;
  def.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
  // Our contact filter replaces Box2D's, so its group field is free: it carries the layer,
  // which the filter and the casts then read without a trip to the collider.
  def.filter.groupIndex = static_cast<int16>(live_.layer);
  auto circle = [&](b2Vec2 p, float r) {
    b2CircleShape c;
    c.m_p = p;
    c.m_radius = std::max(r, kMinSize / 2);
    def.shape = &c;
    live_.fixtures.push_back(h->CreateFixture(&def));
  };
  auto box = [&](float hx, float hy) {
    b2PolygonShape b;
    b.SetAsBox(std::max(hx, kMinSize / 2), std::max(hy, kMinSize / 2), at, angle);
    def.shape = &b;
    live_.fixtures.push_back(h->CreateFixture(&def));
  };
  switch (shape) {
    case kCircle:
      circle(at, radius * std::max(sx, sy));
      break;
    case kCapsule: {
      float w = std::max(size.x * sx, kMinSize), r = w / 2;
      float half = std::max(size.y * sy, w) / 2 - r;  // centre to each end circle's centre
      if (half < kMinSize / 2) {
        circle(at, r);
        break;
      }
      b2Vec2 up = rotated({0, half}, angle);
      circle(at + up, r);
      circle(at - up, r);
      box(r, half);
      break;
    }
    default:
      box(size.x * sx / 2, size.y * sy / 2);
      break;
  }
  live_.world->list(*this);
  if (live_.owner) live_.owner->applyMass();
}

void Collider::destroyFixtures() {
  if (live_.fixtures.empty()) return;
  live_.world->unlist(*this);
  b2Body* h = host();
  // Destroying a touching fixture reports its contact's end to the contact book.
  for (b2Fixture* f : live_.fixtures) h->DestroyFixture(f);
  live_.fixtures.clear();
  if (live_.owner) live_.owner->applyMass();
}

void Collider::setEnabled(bool on) {
  if (on == enabled_) return;
  enabled_ = on;
  if (!live_.realised) return;
  if (on && object().active())
    makeFixtures();
  else if (!on)
    destroyFixtures();
}

void Collider::onActiveChanged(bool active) {
  if (!live_.realised) return;
  if (active && enabled_)
    makeFixtures();
  else if (!active)
    destroyFixtures();
}

void Collider::onTransformChanged() {
  if (!live_.realised) return;
  if (live_.ownBody) {
    Vec3 p = object().position();
    live_.ownBody->SetTransform({p.x, p.y}, object().rotation() * kDegToRad);
    return;
  }
  // On its body's own object the body follows the object; beneath it, the shape moved on
  // the body (or the object was scaled) and is made again.
  if (live_.owner && &live_.owner->object() == &object() && object().scale() == live_.scaleSeen)
    return;
  destroyFixtures();
  if (enabled_ && object().active()) makeFixtures();
}

void Collider::onLayerChanged() {
  const bool listed = live_.layerIndex != SIZE_MAX;
  if (listed) live_.world->unlist(*this);
  live_.layer = object().layer();
  if (listed) live_.world->list(*this);
  for (b2Fixture* f : live_.fixtures) {
    b2Filter filter = f->GetFilterData();
    filter.groupIndex = static_cast<int16>(live_.layer);
    f->SetFilterData(filter);  // re-filters its contacts
  }
}

void Collider::onComponentAdded(Component&) {
  live_.listenersStale = true;
  if (live_.pairs > 0) live_.world->contacts().listenersChanged();
}

const std::vector<Collider::Listener>& Collider::listeners() {
  if (live_.listenersStale) refreshListeners();
  return live_.listeners;
}

void Collider::refreshListeners() {
  live_.listenersStale = false;
  live_.listeners.clear();
  live_.hooks = 0;
  for (const auto& c : object().components())
    if (auto* b = dynamic_cast<Behaviour*>(c.get()))
      if (std::uint8_t hooks = b->contactHandlers()) {
        live_.listeners.push_back({b, hooks});
        live_.hooks |= hooks;
      }
}

}  // namespace eng
