#include <gtest/gtest.h>

#include "engine/core/Registry.h"
#include "support/TestSupport.h"

namespace {

struct Probe : eng::Behaviour {
  ENG_COMPONENT(Probe)
  int setups = 0, frames = 0;
  void setup() override { ++setups; }
  void frame() override { ++frames; }
};
ENG_REGISTER(Probe);

TEST(Scene, FindsActiveObjectsByNameAndTag) {
  test::Sandbox box;
  auto& s = box.scene();
  auto& a = s.create("a");
  a.setTag("Monster");
  auto& b = s.create("b");
  b.setTag("Monster");
  EXPECT_EQ(s.find("b"), &b);
  EXPECT_EQ(s.findWithTag("Monster"), &a);
  a.setActive(false);
  EXPECT_EQ(s.find("a"), nullptr);
  EXPECT_EQ(s.findAllWithTag("Monster"), std::vector<eng::Object*>{&b});
}

}  // namespace
