/*
 * Implements the object tree: poses are stored relative to the parent, and world values are worked
 * out by walking up parent_ on each request. Setters that take world values convert them back
 * through the parent, store the local value and then tell the components. The active state is
 * instead cached per object and pushed down the tree on change. While the object is in a scene,
 * name and tag changes and new components are also reported to that scene.
 */
#include "engine/core/Object.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/Scene.h"

namespace eng {

namespace {
// Scales first, then turns: (1, 0) with scale 2 and 90 degrees gives (0, 2). Depth is neither
// scaled nor turned.
Vec3 rotateScale(Vec3 p, float degrees, Vec3 scale) {
  float sx = p.x * scale.x, sy = p.y * scale.y;
  // Most objects stand unturned: cos 0 is 1 and sin ±0 is that same zero, so leaving the
  // two out changes nothing of the result.
  const float radians = degrees * kDegToRad;
  const float c = radians == 0 ? 1.0f : std::cos(radians);
  const float s = radians == 0 ? radians : std::sin(radians);
  return {sx * c - sy * s, sx * s + sy * c, p.z};
}
}  // namespace

Object::Object(std::string name) : name_(std::move(name)) {}
Object::~Object() = default;

void Object::setName(std::string n) {
  if (n == name_) return;
  // The scene is called with the new name already in place, so the old one is kept to pass along.
  std::string old = std::move(name_);
  name_ = std::move(n);
  if (scene_) scene_->rename(*this, old);
}

void Object::setTag(std::string t) {
  if (t == tag_) return;
  std::string old = std::move(tag_);
  tag_ = std::move(t);
  if (scene_) scene_->retag(*this, old);
}

void Object::setLayer(int l) {
  if (l < 0 || l > 31) throw std::out_of_range("layer must be 0..31, got " + std::to_string(l));
  if (l == layer_) return;
  layer_ = l;
  if (scene_)
    for (auto& c : components_) c->onLayerChanged();
}

// Reads the parent's cached flag, so the parent must be refreshed first; an unchanged result ends
// the descent, since nothing below can differ.
void Object::refreshActive() {
  const bool now = active_ && (!parent_ || parent_->activeInTree_);
  if (now == activeInTree_) return;
  activeInTree_ = now;
  for (Object* ch : children_) ch->refreshActive();
}

void Object::setActive(bool on) {
  if (on == active_) return;
  const bool was = active();
  active_ = on;
  // The whole subtree is refreshed before any component is told, so callbacks see settled flags.
  // Under an inactive parent active() stays false and nobody is told.
  refreshActive();
  if (scene_ && was != active()) notifyActive(!was);
}

void Object::notifyActive(bool now) {
  // A child that is itself inactive stays inactive whatever its parent does.
  for (auto& c : components_) c->onActiveChanged(now);
  for (Object* ch : children_)
    if (ch->active_) ch->notifyActive(now);
}

Vec3 Object::toWorld(Vec3 p) const {
  Vec3 out = p;
  for (const Object* o = this; o; o = o->parent_) {
    const Transform& t = o->transform_;
    Vec3 r = rotateScale(out, t.localRotation, t.localScale);
    out = {r.x + t.localPosition.x, r.y + t.localPosition.y, out.z + t.localPosition.z};
  }
  return out;
}

Vec3 Object::position() const {
  // The local position is a point in the parent's space, so the climb starts at the parent and
  // leaves out this object's own rotation and scale.
  return parent_ ? parent_->toWorld(transform_.localPosition) : transform_.localPosition;
}

// Works back from the parent's world pose: subtract, turn back, divide by scale. With a parent at
// (10, 0), turned 90 degrees and scaled 2, world (10, 4) becomes (0, 4), then (4, 0), then (2, 0).
// A zero scale gives 0 on that axis instead of dividing.
Vec3 Object::localFromWorld(Vec3 world) const {
  if (!parent_) return world;
  Vec3 base = parent_->position();
  float rot = parent_->rotation();
  Vec3 sc = parent_->scale();
  float dx = world.x - base.x, dy = world.y - base.y;
  float c = std::cos(-rot * kDegToRad), s = std::sin(-rot * kDegToRad);
  float lx = dx * c - dy * s, ly = dx * s + dy * c;
  return {sc.x != 0 ? lx / sc.x : 0, sc.y != 0 ? ly / sc.y : 0, world.z - base.z};
}

void Object::setPosition(Vec3 world) {
  transform_.localPosition = localFromWorld(world);
  notifyTransform();
}

float Object::rotation() const {
  float r = 0;
  for (const Object* o = this; o; o = o->parent_) r += o->transform_.localRotation;
  return r;
}

void Object::setRotation(float worldDegrees) {
  transform_.localRotation = worldDegrees - (parent_ ? parent_->rotation() : 0.0f);
  notifyTransform();
}

Vec3 Object::scale() const {
  Vec3 s{1, 1, 1};
  for (const Object* o = this; o; o = o->parent_) {
    s.x *= o->transform_.localScale.x;
    s.y *= o->transform_.localScale.y;
    s.z *= o->transform_.localScale.z;
  }
  return s;
}

void Object::setLocalPosition(Vec3 p) {
  transform_.localPosition = p;
  notifyTransform();
}

void Object::setLocalScale(Vec3 s) {
  transform_.localScale = s;
  notifyTransform();
}

void Object::setPoseFromPhysics(Vec2 worldPos, float worldDegrees) {
  // Depth is not the physics world's: the object keeps its own.
  float z = transform_.localPosition.z;
  transform_.localPosition = localFromWorld({worldPos.x, worldPos.y, position().z});
  // Depth went through an addition and a subtraction above, which can round; restoring the saved
  // value keeps it from drifting.
  transform_.localPosition.z = z;
  transform_.localRotation = worldDegrees - (parent_ ? parent_->rotation() : 0.0f);
}

void Object::notifyTransform() {
  if (!scene_) return;
  for (auto& c : components_) c->onTransformChanged();
}

Object* Object::child(std::string_view name) const {
  for (Object* ch : children_)
    if (ch->name_ == name) return ch;
  return nullptr;
}

void Object::setParent(Object* p) {
  if (p == parent_) return;
  // Checked before anything changes, so a throw leaves the tree as it was.
  for (Object* q = p; q; q = q->parent_)
    if (q == this) throw std::invalid_argument("an object cannot be its own ancestor");
  // The world pose must be read while the old parent is still linked. Local scale is not adjusted,
  // so world scale follows the new parent.
  Vec3 world = position();
  float rot = rotation();
  if (parent_) {
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  }
  parent_ = p;
  if (p) p->children_.push_back(this);
  refreshActive();
  setPosition(world);
  setRotation(rot);
}

void Object::remember(const std::type_info* type, void* found) const {
  // The slots are filled in a ring: a ninth type overwrites the oldest answer.
  lookups_[nextLookup_] = {type, found};
  nextLookup_ = static_cast<std::uint8_t>((nextLookup_ + 1) % lookups_.size());
}

Component& Object::addComponent(std::unique_ptr<Component> c) {
  c->object_ = this;
  Component& ref = *c;
  components_.push_back(std::move(c));
  // Must come before the hooks below, or a get() made there could return a kept null for the type
  // just added.
  forgetLookups();
  for (std::size_t i = 0; i + 1 < components_.size(); ++i) components_[i]->onComponentAdded(ref);
  if (scene_) scene_->attachComponent(ref);
  return ref;
}

}  // namespace eng
