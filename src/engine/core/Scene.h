#pragma once
// A loaded scene: owns its objects in creation order, finds them, makes template copies,
// defers removals, runs delayed calls, and runs the steps of a frame for the engine.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Clock.h"
#include "engine/core/KeptKey.h"
#include "engine/core/Object.h"
#include "engine/core/Services.h"
#include "engine/core/Template.h"

namespace eng {

class PhysicsWorld;
class Animator;
class Canvas;

class Scene {
 public:
  explicit Scene(std::string name, Services* services = nullptr);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  Clock& clock() { return clock_; }
  const Clock& clock() const { return clock_; }
  Services& services() { return *services_; }
  PhysicsWorld& physics() { return *physics_; }

  // --- making and removing objects -------------------------------------------------
  /// A new empty root object (or child of `parent`).
  Object& create(std::string name, Object* parent = nullptr);
  /// A copy of `tpl` named "<template name>(Clone)" at a world position and rotation,
  /// optionally under `parent`. The copy's setup runs later, after the caller has set fields.
  Object& spawn(const Template& tpl, Vec3 position, float rotation = 0, Object* parent = nullptr);
  Object& spawn(const TemplateRef& tpl, Vec3 position, float rotation = 0,
                Object* parent = nullptr);
  /// Builds the given object trees as roots (a scene file's contents), keeping their names;
  /// "#name" references resolve across all of them.
  void build(const std::vector<const Object*>& roots);
  /// Removes `o` and everything beneath it at the end of the current step.
  void remove(Object& o);

  // --- finding (active objects only) -----------------------------------------------
  Object* find(std::string_view name) const;
  Object* findWithTag(std::string_view tag) const;
  std::vector<Object*> findAllWithTag(std::string_view tag) const;
  /// Every active object of this name, in creation order.
  std::vector<Object*> findAllNamed(std::string_view name) const;
  /// The scene's own lists behind the two above: every object with the tag or name, active
  /// or not and those about to go included, in creation order. No copy is made, so the list
  /// changes as objects are made or removed: read it, don't keep it.
  const std::vector<Object*>& everyWithTag(std::string_view tag) const;
  const std::vector<Object*>& everyNamed(std::string_view name) const;
  /// The same four for a name or tag looked up often (see KeptKey): same answers, without
  /// hashing the text each time.
  Object* find(const KeptName& name) const;
  Object* findWithTag(const KeptTag& tag) const;
  const std::vector<Object*>& everyWithTag(const KeptTag& tag) const;
  const std::vector<Object*>& everyNamed(const KeptName& name) const;
  /// First component of type T on an active object, in creation order.
  template <class T>
  T* findComponent() const {
    for (Object* o : order_)
      if (o->active())
        if (T* t = o->get<T>()) return t;
    return nullptr;
  }
  /// Objects in creation order, active or not, removal pending or not.
  const std::vector<Object*>& objects() const { return order_; }
  /// The live object behind a handle, or null.
  Object* resolve(std::uint32_t slot, std::uint64_t serial) const;

  // --- holding the world still -------------------------------------------------------
  /// The world stands still in every frame in which `held` answers true (asked once a frame,
  /// after the input step): physics, delayed calls, animators and the frame steps of every
  /// behaviour but those that step while paused wait, and the world's time with them. Empty:
  /// never held.
  void holdWorldWhile(std::function<bool()> held) { held_ = std::move(held); }
  bool worldHeld() const { return held_ && held_(); }

  // --- delayed calls ---------------------------------------------------------------
  /// Due after `delay` seconds of the world's time (a held world's frames do not count). A
  /// call that falls due while its object is inactive waits until it is active again.
  void callLater(Behaviour& b, std::string_view op, float delay);
  std::size_t pendingCalls() const { return calls_.size(); }

  // --- the steps of one frame (in the order the engine runs them) -------------------
  void runSetups();
  /// One fixed step: setups, physicsStep hooks, world step, contact dispatch, removals.
  void runPhysicsStep();
  void runFrameStep();
  void runDelayedCalls();
  void advanceAnimators();
  void runLateFrameStep();
  void flushRemovals();
  /// True while physics-step hooks and contact handlers run (deltaTime is the fixed step).
  bool inPhysicsStep() const { return inPhysics_; }
  /// True while the scene is being torn down: components detach, nothing else may run.
  bool destroying() const { return destroying_; }

  // --- for engine modules ------------------------------------------------------------
  void addAnimator(Animator* a) { animators_.push_back(a); }
  void removeAnimator(Animator* a);
  /// A sprite or a world text, kept for the renderer in creation order: by its object's
  /// creation, then by its place among the object's components.
  struct Drawable {
    Component* component;
    /// The component's object, kept beside it: a pass over the list can fetch both ahead.
    const Object* object;
    std::uint64_t serial;
    std::uint32_t index;
    bool text;
  };
  void addDrawable(Component& c, bool text);
  void removeDrawable(Component& c);
  /// Every attached sprite and world text, active or not, in creation order.
  const std::vector<Drawable>& drawables() const { return drawables_; }
  void addCanvas(Canvas* c) { canvases_.push_back(c); }
  void removeCanvas(Canvas* c);
  /// Every attached canvas, in the order they were attached.
  const std::vector<Canvas*>& canvases() const { return canvases_; }
  /// Every attached behaviour in creation order.
  const std::vector<Behaviour*>& behaviours() const { return behaviours_; }
  /// Every attached component of the class of this name (its className()), active or not,
  /// in the order they were attached.
  const std::vector<Component*>& componentsOfClass(std::string_view className) const;

 private:
  friend class Object;
  struct Slot {
    std::unique_ptr<Object> object;
    std::uint64_t serial = 0;
  };
  struct DelayedCall {
    double due;
    std::uint64_t seq;
    Behaviour* behaviour;
    std::string op;
  };

  /// Hashes std::string and std::string_view alike, so finding by a view makes no string.
  struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  using Index = std::unordered_map<std::string, std::vector<Object*>, TextHash, std::equal_to<>>;

  Object& adopt(std::unique_ptr<Object> o, Object* parent);
  Object& copyTree(const Object& proto, Object* parent, std::vector<Object*>& made);
  void resolveRefs(const std::vector<Object*>& made, const std::vector<Object*>& scope);
  void attach(const std::vector<Object*>& made);
  void attachComponent(Component& c);
  void retag(Object& o, const std::string& oldTag);
  /// The list of `key` in `index`, made if it has none (which changes the index's state).
  std::vector<Object*>& listIn(Index& index, const std::string& key);
  void reindex(Index& index, Object& o, const std::string& from, const std::string& to);
  /// The list a kept key names in `index`, or null.
  const std::vector<Object*>* kept(const Index& index, const KeptKey& key) const;
  void rename(Object& o, const std::string& oldName);
  void destroy(Object& o);
  /// Drops the behaviours of objects being removed from behaviours_ and behaviourSteps_.
  void dropRemovedBehaviours();

  std::string name_;
  Services ownServices_;
  Services* services_;
  Clock clock_;
  std::unique_ptr<PhysicsWorld> physics_;

  std::vector<Slot> slots_;
  std::vector<std::uint32_t> freeSlots_;
  std::vector<Object*> order_;
  /// The objects of each tag and of each name, each list in creation order.
  Index byTag_, byName_;
  /// Changes whenever either index gains or loses an entry; unique across scenes.
  std::uint64_t indexEpoch_;
  std::vector<Behaviour*> behaviours_;
  /// Beside each of behaviours_, the steps it has of its own (Component::stepHandlers): a
  /// step loop passes over the rest without touching them.
  std::vector<std::uint8_t> behaviourSteps_;
  std::vector<Behaviour*> pendingSetup_;
  std::vector<Object*> removeQueue_;
  std::vector<Animator*> animators_;
  std::vector<Canvas*> canvases_;
  std::vector<Drawable> drawables_;
  /// The attached components of each class, by className() (texts that live for the run).
  std::unordered_map<std::string_view, std::vector<Component*>> byClass_;
  std::vector<DelayedCall> calls_;
  std::uint64_t callSeq_ = 0;
  std::function<bool()> held_;
  bool inPhysics_ = false;
  bool destroying_ = false;
};

}  // namespace eng
