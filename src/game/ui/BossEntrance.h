#pragma once
// The boss's entrance: as each boss comes onto the field, a banner across the upper field
// warns of it and names it, fading in, holding and fading out within a few seconds. The
// banner keeps clear of the ground where the fight is, and the boss spends its first moments
// sizing the hero up (its first think lasts longer than the banner), so the warning costs
// the player nothing. A boss that leaves the field takes its banner with it; the boss of a
// retry is a new boss and comes with a banner of its own.
//
// Its object on the play canvas is the banner's strip (its UiImage); its children "Warning"
// and "Name" (UiTexts) and any others it has are laid out in data, and all fade together;
// the name is written from the boss's vitals.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/ObjectRef.h"

namespace eng {
class UiImage;
class UiText;
}  // namespace eng

namespace game {

class BossEntrance : public eng::Behaviour {
  ENG_COMPONENT(BossEntrance)
 public:
  /// Seconds the banner is up, fades included.
  float show_seconds = 2.5f;
  /// Seconds of its fade in and of its fade out.
  float fade_in = 0.25f, fade_out = 0.5f;

  void fields(eng::FieldVisitor& v) override;
  std::string missingInScene(const eng::Scene& scene) const override;
  void setup() override;
  void frame() override;

  // --- for tests ---------------------------------------------------------------------
  bool shown() const { return shown_; }
  /// Seconds since the banner came up; 0 while it is down.
  float shownFor() const { return shown_ ? time_ : 0; }
  /// How many banners have come up since the scene began.
  int entrances() const { return entrances_; }
  /// How opaque the banner is now, 0..1.
  float opacity() const { return opacity_; }
  const std::string& nameShown() const;

 private:
  struct Parts {
    eng::UiImage* strip = nullptr;
    eng::UiText* warning = nullptr;
    eng::UiText* name = nullptr;
  };
  Parts Find() const;
  void Show(float opacity);

  Parts parts_;
  /// Every element on the object and beneath it, with the colour the layout gives it, which
  /// the opacity fades.
  std::vector<std::pair<eng::UiImage*, eng::Color>> images_;
  std::vector<std::pair<eng::UiText*, eng::Color>> texts_;
  /// The last boss announced: each boss is announced once.
  eng::ObjectRef announced_;
  bool shown_ = false;
  float time_ = 0, opacity_ = 0;
  int entrances_ = 0;
};

}  // namespace game
