/*
 * Owns objects in numbered slots and carries them from creation to destruction. A template copy is
 * built whole, has its references resolved and is then attached; its behaviours get no steps until
 * runSetups has set them up. Removal only marks and queues: flushRemovals, at the end of the
 * physics, frame, late frame and delayed call steps, clears the raw pointers out of the shared
 * lists and then frees the objects. Two process-wide counters back the lookups, serials for
 * handles and epochs for kept keys.
 */
#include "engine/core/Scene.h"

#include <algorithm>
#include <stdexcept>

#include "engine/anim/Animator.h"
#include "engine/core/Registry.h"
#include "engine/physics/PhysicsWorld.h"

namespace eng {

namespace {
// Serials are unique across every scene of the process, so a handle kept past a scene load
// or a slot reuse never finds the wrong object.
std::uint64_t g_nextSerial = 1;
// The states of every scene's name and tag indexes, numbered across the process, so that a
// kept key never takes one scene's list for another's at the same address.
std::uint64_t g_nextIndexEpoch = 1;

// Turns names left in reference fields into handles. The first match wins, objects about to be
// removed are passed over, and a name that matches nothing leaves the reference as it was.
class RefResolver : public FieldVisitorBase {
 public:
  using FieldVisitorBase::field;
  RefResolver(const std::vector<Object*>& made, const std::vector<Object*>& scope)
      : made_(made), scope_(scope) {}
  void field(const char*, ObjectRef& r) override { resolve(r); }
  void field(const char*, std::vector<ObjectRef>& rs) override {
    for (auto& r : rs) resolve(r);
  }

 private:
  void resolve(ObjectRef& r) {
    if (r.pendingName().empty()) return;
    std::string name = r.pendingName();
    // Inside a template copy, its own objects come first; then the rest of the scene.
    for (const auto* list : {&made_, &scope_})
      for (Object* o : *list)
        if (o->name() == name && !o->removing()) {
          r = ObjectRef(o);
          return;
        }
  }
  const std::vector<Object*>& made_;
  const std::vector<Object*>& scope_;
};
}  // namespace

Scene::Scene(std::string name, Services* services)
    : name_(std::move(name)),
      services_(services ? services : &ownServices_),
      physics_(std::make_unique<PhysicsWorld>(*this)),
      indexEpoch_(g_nextIndexEpoch++) {}

// The sceneEnding hook comes first, while handles still resolve. destroying_ is set before the
// detach calls so that removeAnimator, removeDrawable and removeCanvas return at once instead of
// searching lists that are going away.
Scene::~Scene() {
  if (services_->sceneEnding) services_->sceneEnding(*this);
  destroying_ = true;
  // Bodies go before the world; components before the objects they point into.
  for (Object* o : order_)
    for (auto& c : o->components_) c->onDetach();
  slots_.clear();
  physics_.reset();
}

// Name and tag must be set before the call, since both indexes are filled from them here.
// Appending keeps the lists in creation order, because the new serial is higher than those given
// before.
Object& Scene::adopt(std::unique_ptr<Object> o, Object* parent) {
  std::uint32_t slot;
  if (!freeSlots_.empty()) {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    slot = static_cast<std::uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  Object& ref = *o;
  ref.scene_ = this;
  ref.slot_ = slot;
  ref.serial_ = g_nextSerial++;
  slots_[slot].serial = ref.serial_;
  slots_[slot].object = std::move(o);
  if (parent) {
    ref.parent_ = parent;
    parent->children_.push_back(&ref);
  }
  ref.refreshActive();
  order_.push_back(&ref);
  listIn(byTag_, ref.tag_).push_back(&ref);
  listIn(byName_, ref.name_).push_back(&ref);
  return ref;
}

Object& Scene::create(std::string name, Object* parent) {
  return adopt(std::make_unique<Object>(std::move(name)), parent);
}

// Copies depth first, so made lists a parent ahead of its children and serials grow in that order.
// Components are cloned but not attached yet: their references may still be bare names.
Object& Scene::copyTree(const Object& proto, Object* parent, std::vector<Object*>& made) {
  auto o = std::make_unique<Object>(proto.name_);
  o->tag_ = proto.tag_;
  o->layer_ = proto.layer_;
  o->active_ = proto.active_;
  o->transform_ = proto.transform_;
  for (auto& c : proto.components_) {
    auto copy = c->clone();
    copy->object_ = o.get();
    o->components_.push_back(std::move(copy));
  }
  o->forgetLookups();
  Object& ref = adopt(std::move(o), parent);
  made.push_back(&ref);
  for (Object* ch : proto.children_) copyTree(*ch, &ref, made);
  return ref;
}

void Scene::resolveRefs(const std::vector<Object*>& made, const std::vector<Object*>& scope) {
  RefResolver r(made, scope);
  for (Object* o : made)
    for (auto& c : o->components_) c->fields(r);
}

void Scene::attach(const std::vector<Object*>& made) {
  for (Object* o : made)
    for (auto& c : o->components_) attachComponent(*c);
}

void Scene::attachComponent(Component& c) {
  byClass_[c.className()].push_back(&c);
  if (auto* b = dynamic_cast<Behaviour*>(&c)) {
    behaviours_.push_back(b);
    behaviourSteps_.push_back(b->stepHandlers());
    pendingSetup_.push_back(b);
  }
  c.onAttach();
}

Object& Scene::spawn(const Template& tpl, Vec3 position, float rotation, Object* parent) {
  std::vector<Object*> made;
  Object& root = copyTree(tpl.root(), parent, made);
  root.setName(tpl.name + "(Clone)");
  // Place before attaching, so bodies are born where the copy appears.
  root.transform_.localScale = tpl.root().transform_.localScale;
  if (parent) {
    root.setPosition(position);
    root.setRotation(rotation);
  } else {
    root.transform_.localPosition = position;
    root.transform_.localRotation = rotation;
  }
  resolveRefs(made, order_);
  attach(made);
  return root;
}

Object& Scene::spawn(const TemplateRef& tpl, Vec3 position, float rotation, Object* parent) {
  if (!tpl.tpl)
    throw std::invalid_argument("spawn of an unset template reference '" + tpl.name + "'");
  return spawn(*tpl.tpl, position, rotation, parent);
}

void Scene::build(const std::vector<const Object*>& roots) {
  std::vector<Object*> made;
  // All trees are copied before any reference is resolved, so an object in the first may name one
  // in the last.
  for (const Object* r : roots) copyTree(*r, nullptr, made);
  resolveRefs(made, order_);
  attach(made);
}

// Marks the whole subtree and queues it, parent first; nothing is freed until flushRemovals. A
// second call on the same object returns at once, which keeps it from being queued and destroyed
// twice.
void Scene::remove(Object& o) {
  if (o.removing_ || o.scene_ != this) return;
  o.removing_ = true;
  removeQueue_.push_back(&o);
  for (Object* ch : o.children_) remove(*ch);
}

Object* Scene::find(std::string_view name) const {
  auto it = byName_.find(name);
  if (it == byName_.end()) return nullptr;
  for (Object* o : it->second)
    if (o->active()) return o;
  return nullptr;
}

Object* Scene::findWithTag(std::string_view tag) const {
  auto it = byTag_.find(tag);
  if (it == byTag_.end()) return nullptr;
  for (Object* o : it->second)
    if (o->active()) return o;
  return nullptr;
}

namespace {
std::vector<Object*> ActiveIn(const std::vector<Object*>& list) {
  std::vector<Object*> out;
  out.reserve(list.size());
  for (Object* o : list)
    if (o->active()) out.push_back(o);
  return out;
}
}  // namespace

std::vector<Object*> Scene::findAllWithTag(std::string_view tag) const {
  return ActiveIn(everyWithTag(tag));
}

std::vector<Object*> Scene::findAllNamed(std::string_view name) const {
  return ActiveIn(everyNamed(name));
}

const std::vector<Object*>& Scene::everyWithTag(std::string_view tag) const {
  static const std::vector<Object*> none;
  auto it = byTag_.find(tag);
  return it == byTag_.end() ? none : it->second;
}

const std::vector<Component*>& Scene::componentsOfClass(std::string_view className) const {
  static const std::vector<Component*> none;
  auto it = byClass_.find(className);
  return it == byClass_.end() ? none : it->second;
}

const std::vector<Object*>& Scene::everyNamed(std::string_view name) const {
  static const std::vector<Object*> none;
  auto it = byName_.find(name);
  return it == byName_.end() ? none : it->second;
}

// The key keeps the pointer to its list and reuses it while scene and epoch match. That works
// because an unordered_map's values stay at their address through a rehash, and the epoch changes
// when an entry is added or erased. A miss is kept as null: if a name misses at epoch 7 and is
// then first used, listIn sets a higher epoch and the next call searches again.
const std::vector<Object*>* Scene::kept(const Index& index, const KeptKey& key) const {
  if (key.scene_ != this || key.epoch_ != indexEpoch_) {
    auto it = index.find(std::string_view(key.text_));
    key.list_ = it == index.end() ? nullptr : &it->second;
    key.scene_ = this;
    key.epoch_ = indexEpoch_;
  }
  return key.list_;
}

Object* Scene::find(const KeptName& name) const {
  if (const auto* list = kept(byName_, name))
    for (Object* o : *list)
      if (o->active()) return o;
  return nullptr;
}

Object* Scene::findWithTag(const KeptTag& tag) const {
  if (const auto* list = kept(byTag_, tag))
    for (Object* o : *list)
      if (o->active()) return o;
  return nullptr;
}

const std::vector<Object*>& Scene::everyWithTag(const KeptTag& tag) const {
  static const std::vector<Object*> none;
  const auto* list = kept(byTag_, tag);
  return list ? *list : none;
}

const std::vector<Object*>& Scene::everyNamed(const KeptName& name) const {
  static const std::vector<Object*> none;
  const auto* list = kept(byName_, name);
  return list ? *list : none;
}

// Destroyed slots carry serial 0 and serials given out start at 1, so a handle to a destroyed
// object finds null, also after its slot is reused.
Object* Scene::resolve(std::uint32_t slot, std::uint64_t serial) const {
  if (slot >= slots_.size()) return nullptr;
  const Slot& s = slots_[slot];
  return s.serial == serial ? s.object.get() : nullptr;
}

std::vector<Object*>& Scene::listIn(Index& index, const std::string& key) {
  auto [it, fresh] = index.try_emplace(key);
  if (fresh) indexEpoch_ = g_nextIndexEpoch++;
  return it->second;
}

// Moves o from one list of an index to another, keeping the list in creation order (serials
// grow with creation).
void Scene::reindex(Index& index, Object& o, const std::string& from, const std::string& to) {
  auto& old = listIn(index, from);
  old.erase(std::remove(old.begin(), old.end(), &o), old.end());
  // An emptied list loses its entry, and the epoch moves with it since kept keys may point at that
  // list.
  if (old.empty()) {
    index.erase(from);
    indexEpoch_ = g_nextIndexEpoch++;
  }
  auto& now = listIn(index, to);
  // With serials 3 and 9 in the list, an object of serial 5 goes between them.
  auto at = std::lower_bound(now.begin(), now.end(), o.serial_,
                             [](Object* a, std::uint64_t s) { return a->serial() < s; });
  now.insert(at, &o);
}

// Called with the new tag already in o.tag_; oldTag says which list still holds the object.
void Scene::retag(Object& o, const std::string& oldTag) { reindex(byTag_, o, oldTag, o.tag_); }

void Scene::rename(Object& o, const std::string& oldName) { reindex(byName_, o, oldName, o.name_); }

// Checks the name now, so a misspelled operation throws at the request and not when it falls due.
// At world time 10 a delay of 0.5 gives a due time of 10.5; the sequence number settles ties.
void Scene::callLater(Behaviour& b, std::string_view op, float delay) {
  if (!Registry::instance().hasOperation(b.className(), op))
    throw std::invalid_argument(std::string("delayed call of unknown operation ") + b.className() +
                                "." + std::string(op));
  calls_.push_back({clock_.worldTime + delay, callSeq_++, &b, std::string(op)});
}

// Works in batches because setup() may add to pendingSetup_ while a batch is being walked.
// Behaviours of inactive objects are set aside and put back only at the end, otherwise the loop
// would not finish; those of objects being removed are dropped.
void Scene::runSetups() {
  // Setups may create objects whose setups then run in the same pass.
  std::vector<Behaviour*> waiting;
  while (!pendingSetup_.empty()) {
    std::vector<Behaviour*> batch;
    batch.swap(pendingSetup_);
    for (Behaviour* b : batch) {
      Object& o = b->object();
      if (o.removing_) continue;
      if (!o.active()) {
        waiting.push_back(b);  // set up when it first becomes active
        continue;
      }
      b->setupDone_ = true;
      b->setup();
    }
  }
  pendingSetup_.swap(waiting);
}

void Scene::runPhysicsStep() {
  runSetups();
  inPhysics_ = true;
  // The count is fixed here and entries are reached by index, since a hook may spawn objects and
  // so make behaviours_ grow and move. Removals do not shift the indices, as remove() only queues.
  std::size_t n = behaviours_.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (!(behaviourSteps_[i] & kOwnPhysicsStep)) continue;
    Behaviour* b = behaviours_[i];
    if (b->setupDone_ && b->object().active()) b->physicsStep();
  }
  physics_->step(clock_.fixedStep);
  physics_->dispatchContacts();
  inPhysics_ = false;
  flushRemovals();
}

void Scene::runFrameStep() {
  runSetups();
  std::size_t n = behaviours_.size();  // copies made during the step wait for the next frame
  for (std::size_t i = 0; i < n; ++i) {
    if (!(behaviourSteps_[i] & kOwnFrame)) continue;
    Behaviour* b = behaviours_[i];
    if (b->setupDone_ && b->object().active() && (!clock_.paused || b->stepsWhilePaused()))
      b->frame();
  }
  flushRemovals();
}

void Scene::runDelayedCalls() {
  // Only calls asked for before this point run now; ones they ask for wait their turn.
  std::uint64_t limit = callSeq_;
  std::vector<DelayedCall> due;
  // Due calls move to the back, from split on, and leave calls_ before they run, because an
  // operation may itself add to calls_ through callLater. The small slack absorbs rounding: with a
  // due time of 10.5, a world time of 10.4999999999 already counts.
  auto split = std::stable_partition(calls_.begin(), calls_.end(), [&](const DelayedCall& c) {
    return !(c.seq < limit && c.due <= clock_.worldTime + 1e-9);
  });
  due.assign(std::make_move_iterator(split), std::make_move_iterator(calls_.end()));
  calls_.erase(split, calls_.end());
  // A call due at 1.5 runs before one due at 2.0 even if it was asked for later; equal times run
  // in the order asked.
  std::sort(due.begin(), due.end(), [](const DelayedCall& a, const DelayedCall& b) {
    return a.due != b.due ? a.due < b.due : a.seq < b.seq;
  });
  for (auto& c : due) {
    Object& o = c.behaviour->object();
    // Tested per call, as an earlier operation in this same pass may have removed the object.
    if (o.removing_) continue;
    if (!o.active()) {
      calls_.push_back(std::move(c));  // an inactive object gets no calls: it waits
      continue;
    }
    Registry::instance().invoke(*c.behaviour, c.op);
  }
  flushRemovals();
}

void Scene::advanceAnimators() {
  std::size_t n = animators_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Animator* a = animators_[i];
    if (a->object().active()) a->advance(clock_.frameTime);
  }
}

void Scene::runLateFrameStep() {
  // No setups here: a copy made during this frame's steps starts with next frame's steps.
  std::size_t n = behaviours_.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (!(behaviourSteps_[i] & kOwnLateFrame)) continue;
    Behaviour* b = behaviours_[i];
    if (b->setupDone_ && b->object().active() && (!clock_.paused || b->stepsWhilePaused()))
      b->lateFrame();
  }
  flushRemovals();
}

void Scene::removeAnimator(Animator* a) {
  if (destroying_) return;
  animators_.erase(std::remove(animators_.begin(), animators_.end(), a), animators_.end());
}

void Scene::addDrawable(Component& c, bool text) {
  const Object& o = c.object();
  std::uint32_t index = 0;
  while (index < o.components_.size() && o.components_[index].get() != &c) ++index;
  const Drawable d{&c, &o, o.serial_, index, text};
  // Mostly the newest object: the search from the end stops at once.
  auto at = drawables_.end();
  // With entries (serial 4, index 0) and (7, 1), adding (7, 0) steps back over (7, 1), stops at
  // (4, 0) and lands between them.
  while (at != drawables_.begin()) {
    const Drawable& before = *(at - 1);
    if (before.serial < d.serial || (before.serial == d.serial && before.index < d.index)) break;
    --at;
  }
  drawables_.insert(at, d);
}

void Scene::removeDrawable(Component& c) {
  if (destroying_) return;
  // Removals come in creation order as often as not: look from the end first.
  for (auto it = drawables_.end(); it != drawables_.begin();)
    if ((--it)->component == &c) {
      drawables_.erase(it);
      return;
    }
}

void Scene::removeCanvas(Canvas* c) {
  if (destroying_) return;
  canvases_.erase(std::remove(canvases_.begin(), canvases_.end(), c), canvases_.end());
}

// Compacts in place: of A, B and C with B being removed, C moves to index 1 and both lists shrink
// to 2. The step loops pair the lists by index, so neither may be changed alone.
void Scene::dropRemovedBehaviours() {
  // Both lists together, keeping their order.
  std::size_t kept = 0;
  for (std::size_t i = 0; i < behaviours_.size(); ++i) {
    if (behaviours_[i]->object().removing_) continue;
    behaviours_[kept] = behaviours_[i];
    behaviourSteps_[kept] = behaviourSteps_[i];
    ++kept;
  }
  behaviours_.resize(kept);
  behaviourSteps_.resize(kept);
}

// Each round detaches a batch, clears it from the lists and only then destroys it. Objects removed
// by an onDetach call are queued for the next round, though the lists they share with this batch
// may drop them already, since the tests look at removing_.
void Scene::flushRemovals() {
  if (removeQueue_.empty()) return;
  // Detaching may remove more objects; keep going until nothing is left.
  while (!removeQueue_.empty()) {
    std::vector<Object*> batch;
    batch.swap(removeQueue_);
    for (Object* o : batch)
      for (auto& c : o->components_) c->onDetach();
    auto gone = [](const Object* o) { return o->removing_; };
    auto goneB = [](const Behaviour* b) { return b->object().removing_; };
    dropRemovedBehaviours();
    pendingSetup_.erase(std::remove_if(pendingSetup_.begin(), pendingSetup_.end(), goneB),
                        pendingSetup_.end());
    calls_.erase(
        std::remove_if(calls_.begin(), calls_.end(),
                       [](const DelayedCall& c) { return c.behaviour->object().removing_; }),
        calls_.end());
    order_.erase(std::remove_if(order_.begin(), order_.end(), gone), order_.end());
    std::vector<std::string_view> classes;
    for (Object* o : batch)
      for (auto& c : o->components_)
        if (std::find(classes.begin(), classes.end(), c->className()) == classes.end())
          classes.push_back(c->className());
    for (std::string_view cls : classes) {
      auto& list = byClass_[cls];
      list.erase(std::remove_if(list.begin(), list.end(),
                                [](const Component* c) { return c->object().removing_; }),
                 list.end());
    }
    // Pointers into the objects' own tags, valid because nothing is destroyed until the end of the
    // round.
    std::vector<const std::string*> tags;
    for (Object* o : batch)
      if (std::find_if(tags.begin(), tags.end(), [&](auto* t) { return *t == o->tag_; }) ==
          tags.end())
        tags.push_back(&o->tag_);
    for (const std::string* t : tags) {
      // An emptied tag list keeps its entry, so kept tags stay good without a new epoch.
      auto& list = listIn(byTag_, *t);
      list.erase(std::remove_if(list.begin(), list.end(), gone), list.end());
    }
    for (Object* o : batch) {
      auto it = byName_.find(o->name_);
      if (it == byName_.end()) continue;
      auto& list = it->second;
      list.erase(std::remove_if(list.begin(), list.end(), gone), list.end());
      if (list.empty()) {
        byName_.erase(it);
        indexEpoch_ = g_nextIndexEpoch++;
      }
    }
    for (Object* o : batch) {
      // A parent that stays must not keep a pointer to a destroyed child; one being removed is
      // left as it is.
      if (o->parent_ && !o->parent_->removing_) {
        auto& sib = o->parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), o), sib.end());
      }
    }
    for (Object* o : batch) destroy(*o);
  }
}

void Scene::destroy(Object& o) {
  // Copied out first because o is gone after the reset. The serial is cleared before that, so
  // handles stop resolving before the destructor runs.
  std::uint32_t slot = o.slot_;
  slots_[slot].serial = 0;
  slots_[slot].object.reset();
  freeSlots_.push_back(slot);
}

}  // namespace eng
