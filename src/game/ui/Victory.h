#pragma once
// The victory banner's clock: once shown, it reports `victory_end` after just over ten
// seconds, which lets the round controller leave the cleared level.
#include "engine/core/Behaviour.h"

namespace game {

class Victory : public eng::Behaviour {
  ENG_COMPONENT(Victory)
 public:
  /// Seconds the banner stays up (strictly more) before `victory_end`.
  static constexpr float kShowSeconds = 10;
  /// The banner is on.
  bool onoff = false;
  /// The banner has been on for more than kShowSeconds.
  bool victory_end = false;

  void fields(eng::FieldVisitor& v) override;
  void frame() override;

  float shownFor() const { return time; }

 private:
  float time = 0;
};

}  // namespace game
