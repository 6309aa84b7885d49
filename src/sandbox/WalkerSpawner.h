#pragma once
// Fills the walker scene: copies of a walker template in a row, made once at setup.
#include "engine/core/Behaviour.h"

namespace sandbox {

class WalkerSpawner : public eng::Behaviour {
  ENG_COMPONENT(WalkerSpawner)
 public:
  /// The template copied; required.
  eng::TemplateRef walker;
  /// Most copies one spawner makes: the physics benchmark's largest scene and then some.
  static constexpr int kMaxCount = 10000;

  /// Number of copies, 0 to kMaxCount.
  int count = 100;
  /// Length of the row, centred on the spawner, units (0 or more); copies are evenly spaced
  /// along it.
  float width = 100;

  void fields(eng::FieldVisitor& v) override;
  void loadAssets(eng::Assets&) override;
  void setup() override;
};

}  // namespace sandbox
