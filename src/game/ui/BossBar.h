#pragma once
// The boss's bar across the top of the play field: while a boss is on the field, its name
// and a wide bar of its health. The fill follows the health smoothly, and a pale chunk
// trails behind it after each blow, lingering a moment before it drains down to the fill, so
// that a player sees how much a blow took. The bar comes with the boss, empties as it dies
// and goes once it is empty; it goes at once when the boss leaves the field otherwise (a
// defeat clears the field), and comes back full with the boss of a retry.
//
// Its object on the play canvas is the bar's backdrop (its UiImage); its children "Name"
// (a UiText), "Trail" and "Fill" (UiImages, drawn by their fill share) and any others it
// has (a trough) are laid out in data, and all show and hide together.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"
#include "engine/core/ObjectRef.h"

namespace eng {
class UiImage;
class UiText;
}  // namespace eng

namespace game {

class MonsterBase;

class BossBar : public eng::Behaviour {
  ENG_COMPONENT(BossBar)
 public:
  /// Seconds in which the fill closes most (63 %) of the way to the health it shows.
  float follow_time = 0.12f;
  /// Seconds the trailing chunk waits after the last blow before it drains.
  float trail_delay = 0.6f;
  /// How fast the chunk drains, in shares of the whole bar a second.
  float trail_speed = 0.5f;

  void fields(eng::FieldVisitor& v) override;
  std::string missingInScene(const eng::Scene& scene) const override;
  void setup() override;
  void frame() override;

  // --- for tests ---------------------------------------------------------------------
  bool shown() const { return shown_; }
  /// The boss the bar shows, or null.
  const MonsterBase* boss() const;
  /// The shares of the bar the fill and the trailing chunk cover, 0..1.
  float fillShare() const { return fill_; }
  float trailShare() const { return trail_; }
  const std::string& nameShown() const;

 private:
  struct Parts {
    eng::UiImage* back = nullptr;
    eng::UiText* name = nullptr;
    eng::UiImage* trail = nullptr;
    eng::UiImage* fill = nullptr;
    /// Every element on the object and beneath it.
    std::vector<eng::UiImage*> images;
    std::vector<eng::UiText*> texts;
  };
  Parts Find() const;
  void Show(bool on);
  /// Moves the fill and the chunk toward `share` over `dt` seconds.
  void Follow(float share, float dt);

  Parts parts_;
  eng::ObjectRef boss_;
  bool shown_ = false;
  float fill_ = 0, trail_ = 0, sinceBlow_ = 0;
  /// The health share of the last frame: a fall from it is a blow.
  float health_ = 0;
};

}  // namespace game
