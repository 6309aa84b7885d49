#include "engine/core/StateHash.h"

#include <cstdio>
#include <cstring>
#include <random>
#include <unordered_map>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/physics/Body.h"

namespace eng {

// By their bits (std::bit_cast is missing from the browser build's library).
void StateHasher::number(float v) {
  std::uint32_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  number(static_cast<std::uint64_t>(bits));
}

void StateHasher::number(double v) {
  std::uint64_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  number(bits);
}

void StateHasher::text(std::string_view s) {
  number(static_cast<std::uint64_t>(s.size()));
  std::size_t i = 0;
  for (; i + 8 <= s.size(); i += 8) {
    std::uint64_t w;
    std::memcpy(&w, s.data() + i, 8);
    number(w);
  }
  if (i < s.size()) {
    std::uint64_t w = 0;
    std::memcpy(&w, s.data() + i, s.size() - i);
    number(w);
  }
}

std::string hashHex(std::uint64_t h) {
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
  return buf;
}

namespace {

// Objects are named in the stream by their place in the scene's creation order: handles
// carry serial numbers that differ from one run in a process to the next.
using Places = std::unordered_map<const Object*, std::int64_t>;

std::int64_t placeOf(const Places& places, const Object* o) {
  if (!o) return -1;
  auto it = places.find(o);
  return it == places.end() ? -2 : it->second;
}

// Every field a component lists, by name and value.
class HashingVisitor : public FieldVisitorBase {
 public:
  HashingVisitor(StateHasher& h, const Places& places) : h_(h), places_(places) {}
  using FieldVisitor::field;

  void field(const char* name, bool& v) override { named(name).number(v); }
  void field(const char* name, int& v) override { named(name).number(v); }
  void field(const char* name, float& v) override { named(name).number(v); }
  void field(const char* name, std::string& v) override { named(name).text(v); }
  void field(const char* name, Vec2& v) override { vec(named(name), v); }
  void field(const char* name, Vec3& v) override {
    vec(named(name), v.xy());
    h_.number(v.z);
  }
  void field(const char* name, Color& v) override {
    named(name);
    for (float c : {v.r, v.g, v.b, v.a}) h_.number(c);
  }
  void field(const char* name, TemplateRef& v) override { named(name).text(v.name); }
  void field(const char* name, ObjectRef& v) override {
    named(name).number(placeOf(places_, v.get()));
  }
  void field(const char* name, Choice v) override { named(name).number(v.value); }
  void field(const char* name, std::vector<int>& v) override { list(name, v); }
  void field(const char* name, std::vector<float>& v) override { list(name, v); }
  void field(const char* name, std::vector<std::string>& v) override {
    named(name).number(static_cast<std::uint64_t>(v.size()));
    for (const std::string& s : v) h_.text(s);
  }
  void field(const char* name, std::vector<TemplateRef>& v) override {
    named(name).number(static_cast<std::uint64_t>(v.size()));
    for (const TemplateRef& t : v) h_.text(t.name);
  }
  void field(const char* name, std::vector<ObjectRef>& v) override {
    named(name).number(static_cast<std::uint64_t>(v.size()));
    for (const ObjectRef& r : v) h_.number(placeOf(places_, r.get()));
  }
  // Fixed-shape lists and tables are designer data the scene's files fix for the whole run (a
  // replay names the data it was made with): they are not state a game plays into, and a class
  // that changes one as it plays lists that copy with its state.
  void field(const char*, Cells<int>) override {}
  void field(const char*, Cells<float>) override {}
  void field(const char*, Cells<std::string>) override {}
  // A kind's constants likewise.
  void constant(const char*, float&, Range) override {}
  void constant(const char*, Choice) override {}
  void constant(const char*, std::string&) override {}

 private:
  // The class's name went in before its fields, which each class lists in a fixed order:
  // the field's own name would add nothing but time.
  StateHasher& named(const char*) { return h_; }
  static void vec(StateHasher& h, Vec2 v) {
    h.number(v.x);
    h.number(v.y);
  }
  template <class T>
  void list(const char* name, const std::vector<T>& v) {
    named(name).number(static_cast<std::uint64_t>(v.size()));
    for (T x : v) h_.number(x);
  }

  StateHasher& h_;
  const Places& places_;
};

void hashComponent(StateHasher& h, HashingVisitor& fields, Component& c) {
  h.text(c.className());
  c.fields(fields);
  if (const auto* body = dynamic_cast<const Body*>(&c)) {
    const Vec2 v = body->velocityNow();
    h.number(v.x);
    h.number(v.y);
  } else if (const auto* anim = dynamic_cast<const Animator*>(&c)) {
    h.text(anim->stateName());
    h.number(anim->timeInState());
    if (const AnimGraph* g = anim->graph())
      for (const AnimParameter& p : g->parameters)
        h.number(p.type == AnimParameter::Type::Bool ? static_cast<int>(anim->getBool(p.name))
                                                     : anim->getInt(p.name));
  }
}

}  // namespace

std::uint64_t hashState(Scene& scene, const Random& random, const ExtraState& extra) {
  StateHasher h;
  const std::vector<Object*>& objects = scene.objects();
  Places places;
  for (std::size_t i = 0; i < objects.size(); ++i)
    places.emplace(objects[i], static_cast<std::int64_t>(i));
  HashingVisitor fields(h, places);

  h.text(scene.name());
  const Clock& clock = scene.clock();
  h.number(clock.time);
  // The world's time is told only once it has fallen behind the scene's (the world was held
  // still), so a run that was never held hashes as it always did.
  if (clock.worldTime != clock.time) h.number(clock.worldTime);
  h.number(clock.frameTime);
  h.number(static_cast<std::int64_t>(clock.frames));
  h.number(clock.accumulator);
  h.number(static_cast<std::uint64_t>(scene.pendingCalls()));
  h.number(static_cast<std::uint64_t>(objects.size()));
  for (Object* o : objects) {
    h.text(o->name());
    h.text(o->tag());
    h.number(o->layer());
    h.number(o->activeSelf());
    h.number(o->removing());
    h.number(placeOf(places, o->parent()));
    const Transform& t = o->local();
    for (float f : {t.localPosition.x, t.localPosition.y, t.localPosition.z, t.localRotation,
                    t.localScale.x, t.localScale.y, t.localScale.z})
      h.number(f);
    h.number(static_cast<std::uint64_t>(o->components().size()));
    for (const auto& c : o->components()) hashComponent(h, fields, *c);
  }

  // The generator by its next state-size outputs, which give its state back: the libraries
  // write the state out as text each in their own way, while the outputs are the standard's.
  std::mt19937_64 next = random.generator();
  for (std::size_t i = 0; i < std::mt19937_64::state_size; ++i)
    h.number(static_cast<std::uint64_t>(next()));
  if (extra) extra(fields);
  return h.value();
}

}  // namespace eng
