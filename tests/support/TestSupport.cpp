/*
 * Wires scripted input and silent sound into an engine with an empty scene, then steps it at a
 * fixed rate so that runs repeat.
 */
#include "support/TestSupport.h"

#include <algorithm>

#include "engine/core/ObjectRef.h"
#include "engine/ui/PointerDispatch.h"

namespace test {

// Audio is built before the engine, so the clock is read through a lambda, later, and gives 0
// without a scene.
Sandbox::Sandbox() : audio([this] { return engine.scene() ? engine.scene()->clock().time : 0.0; }) {
  engine.services().input = &input;
  engine.services().audio = &audio;
  engine.setInputHook([this](eng::Scene& s) {
    // Events must be read in before they are dispatched.
    input.beginFrame();
    eng::dispatchPointers(s, input.pointerEvents());
  });
  engine.setOutputHook([this](eng::Scene&) { audio.update(); });
  engine.setScene(std::make_unique<eng::Scene>("Test", &engine.services()));
}

std::vector<eng::Object*> Sandbox::named(std::string_view name) {
  std::vector<eng::Object*> out;
  for (eng::Object* o : scene().objects())
    if (o->name() == name && o->active() && !o->removing()) out.push_back(o);
  return out;
}

std::optional<float> Sandbox::lowestUntilGone(eng::Object& o, int limit) {
  // Tells when the object is gone; `o` must not be touched after that.
  const eng::ObjectRef self(&o);
  float lowest = o.position().y;
  for (int i = 0; i < limit && self; ++i) {
    lowest = std::min(lowest, self->position().y);
    frames(1);
  }
  if (self) return std::nullopt;
  return lowest;
}

void Sandbox::frames(int n) {
  for (int i = 0; i < n; ++i) engine.frame(1.0f / 60.0f);
}

}  // namespace test
