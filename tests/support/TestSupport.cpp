#include "support/TestSupport.h"

namespace test {

Sandbox::Sandbox() { engine.setScene(std::make_unique<eng::Scene>("Test", &engine.services())); }

void Sandbox::frames(int n) {
  for (int i = 0; i < n; ++i) engine.frame(1.0f / 60.0f);
}

}  // namespace test
