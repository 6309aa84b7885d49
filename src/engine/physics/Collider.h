#pragma once
// A collision shape of its object: box, circle or capsule, solid or trigger. It belongs to the
// Body on its own object or on the nearest ancestor with one; with none it is fixed in place
// (an implicit static body that follows the object when code moves it). Its layer is its own
// object's layer. Contact handlers go to the behaviours of the collider's own object.
//
// Traps: the fields are read when the collider first enters the world (its first physics step
// or cast), so set them right after adding it; later, only enabled changes. A collider stays on
// the body it was first given, even when its object is moved under another one. A fixed
// collider follows moves made to its own object in code, not to its parent.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class b2Body;
class b2Fixture;

namespace eng {

class Behaviour;
class Body;
class PhysicsWorld;

class Collider : public Component {
  ENG_COMPONENT(Collider)
 public:
  enum Shape { kBox, kCircle, kCapsule };

  /// "box", "circle" or "capsule". A capsule stands upright: two circles of diameter size.x
  /// joined by a box; it acts as one collider (one Begin, one End per pair).
  int shape = kBox;
  /// Box and capsule width and height in units, times the object's scale. A capsule lower
  /// than it is wide is a circle. Data must give sizes of 0.01 to 10,000; code-set ones below
  /// 0.01 are raised to 0.01.
  Vec2 size{1, 1};
  /// Circle radius in units, times the object's larger scale; data: 0.01 to 10,000.
  float radius = 0.5f;
  /// Centre of the shape in the object's own space.
  Vec2 offset;
  /// Reports overlaps (onTrigger*) and pushes nothing.
  bool trigger = false;
  /// 0 = ice, never below. Two touching colliders use the square root of the product of theirs.
  float friction = 0.4f;
  /// Restitution: 0 = no bounce, 1 = keeps all its speed; never below 0.
  float bounciness = 0;

  void fields(FieldVisitor& v) override;

  bool enabled() const { return enabled_; }
  /// A disabled collider touches nothing and is not found by casts; its contacts end (End on
  /// both sides at the next contact dispatch).
  void setEnabled(bool on);
  /// The body it belongs to; null when it has none (fixed in place).
  Body* body() const { return live_.owner; }
  /// The layer its contacts are filtered by: its object's.
  int layer() const { return live_.layer; }

  void onAttach() override;
  void onDetach() override;
  void onActiveChanged(bool active) override;
  void onTransformChanged() override;
  void onLayerChanged() override;
  void onComponentAdded(Component& added) override;

 private:
  friend class PhysicsWorld;
  friend class ContactBook;
  friend class Body;

  void realise();
  /// Takes its Box2D side away. `forgetContacts`: the collider is going for good (its pairs
  /// are dropped and surviving sides told); otherwise it is about to be made again.
  void unrealise(bool forgetContacts);
  void makeFixtures();
  void destroyFixtures();
  b2Body* host() const;
  Body* findBody() const;
  /// The contact handlers: Begin, Stay and End of solid contacts, then of trigger contacts.
  enum Hook : std::uint8_t {
    kContactBegin = 1,
    kContactStay = 2,
    kContactEnd = 4,
    kTriggerBegin = 8,
    kTriggerStay = 16,
    kTriggerEnd = 32,
  };
  /// A behaviour of its object and the handlers it has of its own (a handler it does not
  /// override does nothing, so it need not be called).
  struct Listener {
    Behaviour* behaviour;
    std::uint8_t hooks;
  };
  /// Its object's behaviours that have a contact handler, in their order on the object;
  /// looked up again when the object gains a component.
  const std::vector<Listener>& listeners();
  /// The handlers its listeners have between them (Hook bits).
  std::uint8_t hooks() {
    if (live_.listenersStale) refreshListeners();
    return live_.hooks;
  }
  bool listensFor(Hook h) { return (hooks() & h) != 0; }
  void refreshListeners();

  /// "enabled" in data: false starts it switched off (see setEnabled).
  bool enabled_ = true;

  /// The Box2D side; a copy of the component starts without one.
  struct Live {
    PhysicsWorld* world = nullptr;
    Body* owner = nullptr;
    b2Body* ownBody = nullptr;  // the implicit static body when there is no owner
    std::vector<b2Fixture*> fixtures;
    std::vector<Listener> listeners;
    std::uint8_t hooks = 0;  // every listener's hooks together
    bool listenersStale = true;
    Vec3 scaleSeen;        // the object's scale when the shapes were made
    std::uint32_t id = 0;  // number in its world, 0 until first made
    int layer = 0;
    int pairs = 0;  // contact pairs it is in
    bool realised = false;
    bool gone = false;
    std::size_t pendingIndex = SIZE_MAX;
    std::size_t worldIndex = SIZE_MAX;
    std::size_t layerIndex = SIZE_MAX;  // place in its world's list of its layer
    int listedLayer = 0;
    Live() = default;
    Live(const Live&) {}
    // A copy keeps its own bookkeeping: nothing is taken from the other side.
    Live& operator=(const Live&) { return *this; }  // NOLINT(bugprone-unhandled-self-assignment)
  };
  Live live_;
};

}  // namespace eng
