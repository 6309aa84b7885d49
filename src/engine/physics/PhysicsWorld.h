#pragma once
// One Box2D world per scene: makes the Box2D bodies of Body and Collider components when they
// are first needed, steps the world, hands the step's contacts to the behaviours, and answers
// ray and circle casts by layer mask.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

class b2World;
class b2QueryCallback;
struct b2AABB;

namespace eng {

class Scene;
class Object;
class Body;
class Collider;
class ContactBook;

/// What a cast found; `object` is null when it found nothing.
struct CastHit {
  Object* object = nullptr;
  Collider* collider = nullptr;
  /// Where the ray first meets the collider (its start when it starts inside); for circle
  /// casts the circle's centre.
  Vec2 point;
  /// From the ray's start to `point`; 0 for circle casts.
  float distance = 0;
  explicit operator bool() const { return object != nullptr; }
};

class PhysicsWorld {
 public:
  explicit PhysicsWorld(Scene& scene);
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  /// Advances the world by one fixed step and gathers the step's contact events; then moves
  /// every object with a moving body to where its body went.
  void step(float dt);
  /// Calls the gathered Begin / Stay / End handlers on both sides of each pair
  /// (see ContactBook for the exact rules).
  void dispatchContacts();

  /// Metres per second squared; (0, -9.81) unless set.
  Vec2 gravity() const;
  void setGravity(Vec2 g);

  /// The nearest enabled collider of an active object on a layer in `mask` along the ray,
  /// triggers and solids alike. A collider that holds the start point (inside or on its edge)
  /// is hit at distance 0. `direction` need not be of unit length.
  CastHit raycast(Vec2 origin, Vec2 direction, float length, std::uint32_t mask);
  CastHit raycast(Vec2 origin, Vec2 direction, float length,
                  std::initializer_list<std::string_view> layers);
  /// Whether the ray meets anything raycast would find. It stops at its first find, so it is
  /// cheaper than raycast where only yes or no matters (ground probes).
  bool rayHits(Vec2 origin, Vec2 direction, float length, std::uint32_t mask);
  /// An enabled collider of an active object on a layer in `mask` that overlaps the circle.
  CastHit overlapCircle(Vec2 centre, float radius, std::uint32_t mask);
  CastHit overlapCircle(Vec2 centre, float radius, std::initializer_list<std::string_view> layers);
  /// The mask of the named layers (LayerMatrix::mask); build it once, not every frame.
  static std::uint32_t mask(std::initializer_list<std::string_view> layers);

  // --- for Body, Collider and LayerMatrix ------------------------------------------------
  Scene& scene() { return scene_; }
  b2World& world() { return *world_; }
  ContactBook& contacts() { return *contacts_; }
  /// Bodies and colliders attached since the last step or query get their Box2D side now.
  void realisePending();
  void queue(Body& b);
  void queue(Collider& c);
  void unqueue(Body& b);
  void unqueue(Collider& c);
  void addMoving(Body& b);
  void removeMoving(Body& b);
  /// Gives the collider its number in this world (fixes the order of its contact pairs).
  void addCollider(Collider& c);
  void removeCollider(Collider& c);
  /// The collider's fixtures were just made (list) or are about to go (unlist): the layer
  /// lists that yes-or-no casts on thinly peopled layers walk instead of the broad phase.
  void list(Collider& c);
  void unlist(Collider& c);
  /// After a layer-matrix switch: re-filter, in every live world, the colliders on a or b.
  static void refilterLayers(int a, int b);

 private:
  CastHit cast(Vec2 origin, Vec2 direction, float length, std::uint32_t mask, bool any);
  /// Box2D's box query, over the fixtures on the mask's layers.
  void query(b2QueryCallback& q, const b2AABB& box, std::uint32_t mask);
  /// The colliders on the mask's layers, when they are few; else null (use the broad phase).
  const std::vector<Collider*>* fewOn(std::uint32_t mask);
  void refilter(int a, int b);
  void writeBack();

  Scene& scene_;
  std::unique_ptr<b2World> world_;
  std::unique_ptr<ContactBook> contacts_;
  std::vector<Body*> pendingBodies_;
  std::vector<Collider*> pendingColliders_;
  std::vector<Body*> moving_;
  std::vector<Collider*> colliders_;
  /// Per layer, the colliders whose fixtures are in the world.
  std::array<std::vector<Collider*>, 32> onLayer_;
  std::vector<Collider*> few_;  // fewOn's answer for a mask of several layers
  std::uint32_t nextColliderId_ = 1;
};

}  // namespace eng
