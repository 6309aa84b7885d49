#include "support/TestSupport.h"

#include "engine/ui/PointerDispatch.h"

namespace test {

Sandbox::Sandbox() : audio([this] { return engine.scene() ? engine.scene()->clock().time : 0.0; }) {
  engine.services().input = &input;
  engine.services().audio = &audio;
  engine.setInputHook([this](eng::Scene& s) {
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

void Sandbox::frames(int n) {
  for (int i = 0; i < n; ++i) engine.frame(1.0f / 60.0f);
}

}  // namespace test
