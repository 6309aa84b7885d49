#pragma once
// The contact pairs of one world, one per pair of colliders however many of their fixtures
// touch, and the Begin / Stay / End calls made from them.
//
// During the world step Box2D only reports fixture contacts; they are counted per pair and no
// handler runs. dispatch() then settles each changed pair (Begin when its count rose from
// zero, End when it fell to zero, nothing when it came back within the step) and calls, for
// every pair, both sides: all Begins, then a Stay for every pair touching (so the step a pair
// begins in also has its Stay), then all Ends. The calls of one dispatch are fixed before the
// first handler runs, so a handler that disables a collider or removes an object cancels
// nothing of this step; what handlers change is reported at the next dispatch.
//
// A collider that goes away (its object removed, or the whole body) gives its surviving
// partners their End at once, while the removed object still exists: that is during the
// removal flush at the end of the step the removal was asked in, outside any dispatch. The
// removed object's own behaviours get no End. Nothing is called while a scene is torn down.
#include <box2d/b2_world_callbacks.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace eng {

class Collider;
class Object;

class ContactBook : public b2ContactListener, public b2ContactFilter {
 public:
  /// Box2D's filter: the layer matrix decides.
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
  void BeginContact(b2Contact* c) override;
  void EndContact(b2Contact* c) override;

  void dispatch();
  /// Drops the pairs of a collider that goes away; with `notify`, partners that were told of
  /// a Begin get their End now.
  void forget(Collider& c, bool notify);
  /// A collider in a pair gained a behaviour: what each pair listens for is looked up again.
  void listenersChanged() { listenersChanged_ = true; }

 private:
  enum class Phase { kBegin, kStay, kEnd };
  struct Pair {
    Collider* a = nullptr;  // the one made first; null once dropped
    Collider* b = nullptr;
    std::uint64_t key = 0;
    int touching = 0;       // fixture contacts touching now
    bool reported = false;  // Begin called, End not yet
    bool trigger = false;
    bool dirty = false;
    std::uint8_t heard = 0;  // the contact hooks either side has (Collider::Hook)
  };
  struct Event {
    Collider* a;
    Collider* b;
    bool trigger;
  };

  Pair& pairOf(b2Contact* c);
  void touch(Pair& p, std::uint32_t index, int delta);
  void compact();
  static std::uint8_t heardBy(Collider& a, Collider& b);
  static void callBoth(const Event& e, Phase ph);
  static void call(Collider& self, Object& other, Phase ph, bool trigger);

  std::vector<Pair> pairs_;
  std::unordered_map<std::uint64_t, std::uint32_t> index_;
  std::vector<std::uint32_t> dirty_;
  std::vector<Event> begins_, ends_;
  bool needsCompact_ = false;
  bool listenersChanged_ = false;
  bool dispatching_ = false;
};

}  // namespace eng
