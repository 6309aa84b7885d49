#include "engine/physics/PhysicsWorld.h"

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_world.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ContactBook.h"
#include "engine/physics/LayerMatrix.h"

namespace eng {

namespace {

constexpr float kRadToDeg = 180.0f / 3.14159265358979f;
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
constexpr float kEdgeTolerance = 1e-5f;
// A yes-or-no cast on layers with at most this many colliders tests them one by one instead
// of walking the broad phase (a monster looking for the hero would walk through the crowd).
constexpr std::size_t kFewColliders = 8;

// Every live world, so that a layer-matrix switch reaches all of them.
std::vector<PhysicsWorld*>& liveWorlds() {
  static std::vector<PhysicsWorld*> worlds;
  return worlds;
}

Collider* colliderOf(b2Fixture* f) {
  // Box2D keeps each fixture's collider as an address in its integer user data.
  // NOLINTNEXTLINE(performance-no-int-to-ptr)
  return reinterpret_cast<Collider*>(f->GetUserData().pointer);
}

/// Whether a fixture lies on a layer in `mask`. Only enabled colliders of active objects have
/// fixtures in the broad phase, so that is all a cast has to ask.
bool onMask(const b2Fixture* f, std::uint32_t mask) {
  return (mask >> f->GetFilterData().groupIndex) & 1u;
}

/// Inside or on the edge, counting a polygon's skin (Box2D keeps touching polygons that far
/// apart, so a foot resting on the ground is "on" it).
bool holds(const b2Fixture* f, b2Vec2 p) {
  const b2Shape* s = f->GetShape();
  b2Vec2 local = b2MulT(f->GetBody()->GetTransform(), p);
  if (s->GetType() == b2Shape::e_circle) {
    auto* c = static_cast<const b2CircleShape*>(s);
    b2Vec2 d = local - c->m_p;
    float r = c->m_radius + kEdgeTolerance;
    return b2Dot(d, d) <= r * r;
  }
  if (s->GetType() != b2Shape::e_polygon) return f->TestPoint(p);
  auto* poly = static_cast<const b2PolygonShape*>(s);
  float reach = poly->m_radius + kEdgeTolerance;
  for (int i = 0; i < poly->m_count; ++i)
    if (b2Dot(poly->m_normals[i], local - poly->m_vertices[i]) > reach) return false;
  return true;
}

/// A ray as a box query over the ray's bounds: every candidate on the mask gets the shape
/// tests, nearest hit wins. (Box2D's own world ray cast would run the shape test on every
/// candidate before anyone may filter it, and skips shapes that hold the start.) With `any`
/// the first find ends the query: a yes-or-no probe needs no more.
struct RayQuery : b2QueryCallback {
  b2Vec2 from, dir;
  float length;
  std::uint32_t mask;
  bool any = false;
  CastHit best;
  float bestDistance;

  bool ReportFixture(b2Fixture* f) override {
    if (!onMask(f, mask)) return true;
    return test(f);
  }

  /// The shape tests on one fixture; false ends the search.
  bool test(b2Fixture* f) {
    Collider* c = colliderOf(f);
    if (holds(f, from)) {
      best = {&c->object(), c, {from.x, from.y}, 0};
      return false;  // nothing is nearer than the start
    }
    if (length <= 0) return true;
    b2RayCastInput in{from, from + length * dir, 1.0f};
    b2RayCastOutput out;
    if (!f->RayCast(&out, in, 0)) return true;
    float d = out.fraction * length;
    if (d < bestDistance) {
      bestDistance = d;
      b2Vec2 at = from + d * dir;
      best = {&c->object(), c, {at.x, at.y}, d};
    }
    return !any;
  }
};

struct CircleQuery : b2QueryCallback {
  b2CircleShape circle;
  std::uint32_t mask;
  CastHit found;

  bool ReportFixture(b2Fixture* f) override {
    if (!onMask(f, mask)) return true;
    Collider* c = colliderOf(f);
    b2Transform identity;
    identity.SetIdentity();
    if (!b2TestOverlap(&circle, 0, f->GetShape(), 0, identity, f->GetBody()->GetTransform()))
      return true;
    found = {&c->object(), c, {circle.m_p.x, circle.m_p.y}, 0};
    return false;
  }
};

template <class T>
void pushIndexed(std::vector<T*>& v, T& item, std::size_t& index) {
  index = v.size();
  v.push_back(&item);
}

}  // namespace

PhysicsWorld::PhysicsWorld(Scene& scene)
    : scene_(scene),
      world_(std::make_unique<b2World>(b2Vec2(0, -9.81f))),
      contacts_(std::make_unique<ContactBook>()) {
  // Bodies at rest sleep, and the step skips them. Their pairs stay touching in Box2D, and
  // the contact book reports a Stay for every touching pair each step, asleep or not.
  world_->SetAllowSleeping(true);
  world_->SetContactListener(contacts_.get());
  world_->SetContactFilter(contacts_.get());
#ifdef B2_LAYER_MASKS
  // The contact filter refuses exactly the pairs the layer matrix keeps apart: the broad
  // phase then leaves them out from the start (a crowd on one layer is not paired with
  // itself), and every contact is made as before.
  world_->SetLayerMasks(LayerMatrix::rows());
#endif
  liveWorlds().push_back(this);
}

PhysicsWorld::~PhysicsWorld() {
  auto& w = liveWorlds();
  w.erase(std::remove(w.begin(), w.end(), this), w.end());
  world_.reset();  // before the listener it reports to
}

Vec2 PhysicsWorld::gravity() const {
  b2Vec2 g = world_->GetGravity();
  return {g.x, g.y};
}

void PhysicsWorld::setGravity(Vec2 g) { world_->SetGravity({g.x, g.y}); }

void PhysicsWorld::step(float dt) {
  realisePending();
  world_->Step(dt, kVelocityIterations, kPositionIterations);
  writeBack();
}

void PhysicsWorld::writeBack() {
  for (Body* b : moving_) {
    const b2Body* bb = b->live_.body;
    if (bb->GetType() == b2_staticBody || !bb->IsEnabled()) continue;
    const b2Vec2& p = bb->GetPosition();
    b->object().setPoseFromPhysics({p.x, p.y}, bb->GetAngle() * kRadToDeg);
  }
}

void PhysicsWorld::dispatchContacts() { contacts_->dispatch(); }

void PhysicsWorld::realisePending() {
  if (pendingBodies_.empty() && pendingColliders_.empty()) return;
  // Bodies first: each collider then finds its body made and adds its shapes to it.
  for (Body* b : pendingBodies_)
    if (b) {
      b->live_.pendingIndex = SIZE_MAX;
      b->realise();
    }
  pendingBodies_.clear();
  for (Collider* c : pendingColliders_)
    if (c) {
      c->live_.pendingIndex = SIZE_MAX;
      c->realise();
    }
  pendingColliders_.clear();
}

void PhysicsWorld::queue(Body& b) {
  if (b.live_.pendingIndex == SIZE_MAX) pushIndexed(pendingBodies_, b, b.live_.pendingIndex);
}

void PhysicsWorld::queue(Collider& c) {
  if (c.live_.pendingIndex == SIZE_MAX) pushIndexed(pendingColliders_, c, c.live_.pendingIndex);
}

void PhysicsWorld::unqueue(Body& b) {
  if (b.live_.pendingIndex == SIZE_MAX) return;
  pendingBodies_[b.live_.pendingIndex] = nullptr;
  b.live_.pendingIndex = SIZE_MAX;
}

void PhysicsWorld::unqueue(Collider& c) {
  if (c.live_.pendingIndex == SIZE_MAX) return;
  pendingColliders_[c.live_.pendingIndex] = nullptr;
  c.live_.pendingIndex = SIZE_MAX;
}

void PhysicsWorld::addMoving(Body& b) { pushIndexed(moving_, b, b.live_.movingIndex); }

void PhysicsWorld::removeMoving(Body& b) {
  std::size_t i = b.live_.movingIndex;
  if (i == SIZE_MAX) return;
  moving_[i] = moving_.back();
  moving_[i]->live_.movingIndex = i;
  moving_.pop_back();
  b.live_.movingIndex = SIZE_MAX;
}

void PhysicsWorld::addCollider(Collider& c) {
  c.live_.id = nextColliderId_++;
  pushIndexed(colliders_, c, c.live_.worldIndex);
}

void PhysicsWorld::removeCollider(Collider& c) {
  std::size_t i = c.live_.worldIndex;
  if (i == SIZE_MAX) return;
  colliders_[i] = colliders_.back();
  colliders_[i]->live_.worldIndex = i;
  colliders_.pop_back();
  c.live_.worldIndex = SIZE_MAX;
}

void PhysicsWorld::list(Collider& c) {
  std::vector<Collider*>& l = onLayer_[static_cast<std::size_t>(c.live_.layer)];
  c.live_.listedLayer = c.live_.layer;
  pushIndexed(l, c, c.live_.layerIndex);
}

void PhysicsWorld::unlist(Collider& c) {
  std::size_t i = c.live_.layerIndex;
  if (i == SIZE_MAX) return;
  std::vector<Collider*>& l = onLayer_[static_cast<std::size_t>(c.live_.listedLayer)];
  l[i] = l.back();
  l[i]->live_.layerIndex = i;
  l.pop_back();
  c.live_.layerIndex = SIZE_MAX;
}

const std::vector<Collider*>* PhysicsWorld::fewOn(std::uint32_t mask) {
  const std::vector<Collider*>* only = nullptr;
  std::size_t count = 0;
  int layers = 0;
  for (std::uint32_t m = mask; m != 0; m &= m - 1) {
    const auto& l = onLayer_[static_cast<std::size_t>(__builtin_ctz(m))];
    count += l.size();
    if (count > kFewColliders) return nullptr;
    if (!l.empty()) {
      only = &l;
      ++layers;
    }
  }
  if (layers == 1) return only;
  few_.clear();
  for (std::uint32_t m = mask; m != 0; m &= m - 1) {
    const auto& l = onLayer_[static_cast<std::size_t>(__builtin_ctz(m))];
    few_.insert(few_.end(), l.begin(), l.end());
  }
  return &few_;
}

void PhysicsWorld::refilterLayers(int a, int b) {
  for (PhysicsWorld* w : liveWorlds()) w->refilter(a, b);
}

void PhysicsWorld::refilter(int a, int b) {
  // Box2D drops the pair's contacts that are now filtered out at its next step (their End is
  // reported then) and looks for new pairs among the touched shapes.
  for (Collider* c : colliders_)
    if (c->live_.layer == a || c->live_.layer == b)
      for (b2Fixture* f : c->live_.fixtures) f->Refilter();
}

CastHit PhysicsWorld::cast(Vec2 origin, Vec2 direction, float length, std::uint32_t mask,
                           bool any) {
  realisePending();
  RayQuery q;
  q.from = {origin.x, origin.y};
  float n = direction.length();
  q.dir = n > 0 ? b2Vec2(direction.x / n, direction.y / n) : b2Vec2(0, 0);
  q.length = n > 0 ? std::max(length, 0.0f) : 0.0f;
  q.mask = mask;
  q.any = any;
  q.bestDistance = q.length + 1;
  if (any)
    if (const std::vector<Collider*>* few = fewOn(mask)) {
      // Every hit lies well inside its fixture's broad-phase box (fattened by a tenth of a
      // metre), so testing the fixtures themselves finds a hit exactly when the query would.
      for (Collider* c : *few)
        for (b2Fixture* f : c->live_.fixtures)
          if (f->GetBody()->IsEnabled() && !q.test(f)) return q.best;
      return q.best;
    }
  b2Vec2 to = q.from + q.length * q.dir;
  b2AABB box;
  box.lowerBound = b2Min(q.from, to) - b2Vec2(kEdgeTolerance, kEdgeTolerance);
  box.upperBound = b2Max(q.from, to) + b2Vec2(kEdgeTolerance, kEdgeTolerance);
  query(q, box, mask);
  return q.best;
}

void PhysicsWorld::query(b2QueryCallback& q, const b2AABB& box, std::uint32_t mask) {
#ifdef B2_LAYER_MASKS
  // Fixtures off the mask are not visited: the callbacks would pass them over anyway.
  world_->QueryAABB(&q, box, mask);
#else
  (void)mask;
  world_->QueryAABB(&q, box);
#endif
}

CastHit PhysicsWorld::raycast(Vec2 origin, Vec2 direction, float length, std::uint32_t mask) {
  return cast(origin, direction, length, mask, false);
}

bool PhysicsWorld::rayHits(Vec2 origin, Vec2 direction, float length, std::uint32_t mask) {
  return static_cast<bool>(cast(origin, direction, length, mask, true));
}

CastHit PhysicsWorld::raycast(Vec2 origin, Vec2 direction, float length,
                              std::initializer_list<std::string_view> layers) {
  return raycast(origin, direction, length, LayerMatrix::mask(layers));
}

CastHit PhysicsWorld::overlapCircle(Vec2 centre, float radius, std::uint32_t mask) {
  realisePending();
  CircleQuery q;
  q.circle.m_p = {centre.x, centre.y};
  q.circle.m_radius = std::max(radius, 0.0f);
  q.mask = mask;
  b2AABB box;
  b2Vec2 r(q.circle.m_radius, q.circle.m_radius);
  box.lowerBound = q.circle.m_p - r;
  box.upperBound = q.circle.m_p + r;
  query(q, box, mask);
  return q.found;
}

CastHit PhysicsWorld::overlapCircle(Vec2 centre, float radius,
                                    std::initializer_list<std::string_view> layers) {
  return overlapCircle(centre, radius, LayerMatrix::mask(layers));
}

std::uint32_t PhysicsWorld::mask(std::initializer_list<std::string_view> layers) {
  return LayerMatrix::mask(layers);
}

}  // namespace eng
