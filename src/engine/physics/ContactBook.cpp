#include "engine/physics/ContactBook.h"

#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMatrix.h"

namespace eng {

namespace {
Collider* colliderOf(b2Fixture* f) {
  // Box2D keeps each fixture's collider as an address in its integer user data.
  // NOLINTNEXTLINE(performance-no-int-to-ptr)
  return reinterpret_cast<Collider*>(f->GetUserData().pointer);
}
}  // namespace

bool ContactBook::ShouldCollide(b2Fixture* a, b2Fixture* b) {
  // The fixtures carry their collider's layer (see Collider::makeFixtures).
  return LayerMatrix::collides(a->GetFilterData().groupIndex, b->GetFilterData().groupIndex);
}

ContactBook::Pair& ContactBook::pairOf(b2Contact* c) {
  Collider* x = colliderOf(c->GetFixtureA());
  Collider* y = colliderOf(c->GetFixtureB());
  // Numbers, not addresses, order the two sides: runs repeat exactly.
  if (x->live_.id > y->live_.id) std::swap(x, y);
  std::uint64_t key = (std::uint64_t{x->live_.id} << 32) | y->live_.id;
  auto [it, fresh] = index_.try_emplace(key, static_cast<std::uint32_t>(pairs_.size()));
  if (fresh) {
    Pair p;
    p.a = x;
    p.b = y;
    p.key = key;
    p.trigger = x->trigger || y->trigger;
    p.heard = heardBy(*x, *y);
    pairs_.push_back(p);
    ++x->live_.pairs;
    ++y->live_.pairs;
  }
  return pairs_[it->second];
}

void ContactBook::touch(Pair& p, std::uint32_t index, int delta) {
  p.touching += delta;
  if (!p.dirty) {
    p.dirty = true;
    dirty_.push_back(index);
  }
  if (p.touching == 0) needsCompact_ = true;
}

void ContactBook::BeginContact(b2Contact* c) {
  Pair& p = pairOf(c);
  touch(p, index_[p.key], +1);
}

void ContactBook::EndContact(b2Contact* c) {
  Collider* x = colliderOf(c->GetFixtureA());
  Collider* y = colliderOf(c->GetFixtureB());
  if (x->live_.id > y->live_.id) std::swap(x, y);
  auto it = index_.find((std::uint64_t{x->live_.id} << 32) | y->live_.id);
  if (it == index_.end()) return;
  touch(pairs_[it->second], it->second, -1);
}

void ContactBook::dispatch() {
  begins_.clear();
  ends_.clear();
  for (std::uint32_t i : dirty_) {
    Pair& p = pairs_[i];
    p.dirty = false;
    if (!p.a) continue;
    if (p.touching > 0 && !p.reported) {
      p.reported = true;
      begins_.push_back({p.a, p.b, p.trigger});
    } else if (p.touching == 0 && p.reported) {
      p.reported = false;
      ends_.push_back({p.a, p.b, p.trigger});
    }
  }
  dirty_.clear();
  if (needsCompact_) compact();
  if (listenersChanged_) {
    listenersChanged_ = false;
    for (Pair& p : pairs_)
      if (p.a) p.heard = heardBy(*p.a, *p.b);
  }

  // From here on only handlers run; they may end contacts (reported next dispatch) but never
  // add or drop pairs, so the list of this step's calls stays as it is now.
  for (const Event& e : begins_) callBoth(e, Phase::kBegin);
  std::size_t n = pairs_.size();
  for (std::size_t i = 0; i < n; ++i) {
    const Pair& p = pairs_[i];
    // A pair nobody has a Stay handler for is passed over without a look at either side.
    if (p.reported && (p.heard & (p.trigger ? Collider::kTriggerStay : Collider::kContactStay)))
      callBoth({p.a, p.b, p.trigger}, Phase::kStay);
  }
  for (const Event& e : ends_) callBoth(e, Phase::kEnd);
}

void ContactBook::compact() {
  needsCompact_ = false;
  std::size_t out = 0;
  for (std::size_t i = 0; i < pairs_.size(); ++i) {
    Pair& p = pairs_[i];
    bool keep = p.a && (p.touching > 0 || p.reported);
    if (!keep) {
      if (p.a) {
        index_.erase(p.key);
        --p.a->live_.pairs;
        --p.b->live_.pairs;
      }
      continue;
    }
    if (out != i) {
      pairs_[out] = p;
      index_[p.key] = static_cast<std::uint32_t>(out);
    }
    ++out;
  }
  pairs_.resize(out);
}

std::uint8_t ContactBook::heardBy(Collider& a, Collider& b) { return a.hooks() | b.hooks(); }

void ContactBook::forget(Collider& c, bool notify) {
  std::vector<Event> told;
  for (Pair& p : pairs_) {
    if (c.live_.pairs == 0) break;
    if (p.a != &c && p.b != &c) continue;
    Collider* other = p.a == &c ? p.b : p.a;
    if (notify && p.reported && !other->object().removing()) told.push_back({other, &c, p.trigger});
    --p.a->live_.pairs;
    --p.b->live_.pairs;
    index_.erase(p.key);
    p = Pair{};
    needsCompact_ = true;
  }
  for (const Event& e : told) call(*e.a, e.b->object(), Phase::kEnd, e.trigger);
}

void ContactBook::callBoth(const Event& e, Phase ph) {
  call(*e.a, e.b->object(), ph, e.trigger);
  call(*e.b, e.a->object(), ph, e.trigger);
}

void ContactBook::call(Collider& self, Object& other, Phase ph, bool trigger) {
  // The handler the call runs: by solid or trigger, then by Begin, Stay, End.
  static constexpr Collider::Hook kHooks[2][3] = {
      {Collider::kContactBegin, Collider::kContactStay, Collider::kContactEnd},
      {Collider::kTriggerBegin, Collider::kTriggerStay, Collider::kTriggerEnd}};
  const Collider::Hook hook = kHooks[trigger ? 1 : 0][static_cast<int>(ph)];
  if (!self.listensFor(hook)) return;  // nothing on the object would do anything
  const std::vector<Collider::Listener>& list = self.listeners();
  Object& me = self.object();
  for (std::size_t i = 0, n = list.size(); i < n; ++i) {
    if (!me.active()) return;  // an earlier handler may have switched it off
    if (!(list[i].hooks & hook)) continue;
    Behaviour* b = list[i].behaviour;
    if (!b->setupDone()) continue;
    switch (ph) {
      case Phase::kBegin:
        trigger ? b->onTriggerBegin(other) : b->onContactBegin(other);
        break;
      case Phase::kStay:
        trigger ? b->onTriggerStay(other) : b->onContactStay(other);
        break;
      case Phase::kEnd:
        trigger ? b->onTriggerEnd(other) : b->onContactEnd(other);
        break;
    }
  }
}

}  // namespace eng
