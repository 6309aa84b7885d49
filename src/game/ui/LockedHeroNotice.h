#pragma once
// The start screen's word on a hero that cannot be played yet: tapping his portrait shows
// "Coming soon" (its text from the scene; on a plate if its object has an image) over the
// portrait for a moment, then it fades. The choice of hero stays as it was.
#include <string>

#include "engine/core/Behaviour.h"
#include "game/ui/FadingLabel.h"

namespace eng {
class Scene;
class UiRect;
}  // namespace eng

namespace game {

class LockedHeroNotice : public eng::Behaviour {
  ENG_COMPONENT(LockedHeroNotice)
 public:
  /// Seconds the notice shows after a tap, its fade included.
  float showTime = 1.6f;
  /// Seconds at the end over which it fades out.
  float fadeTime = 0.3f;
  /// Height of the notice's centre over the portrait's lower edge, as a share of its height.
  float lift = 0.3f;

  /// Seconds left to show; 0 when hidden.
  float timeLeft = 0;
  /// Name of the hero button the notice shows by; empty before the first tap.
  std::string hero;

  void fields(eng::FieldVisitor& v) override;
  /// Its place (a UiRect on its object) and its words (a UiText beneath it).
  std::string missingInScene(const eng::Scene& scene) const override;
  void setup() override;
  void frame() override;

  /// Shows the notice by the hero button on the object named `button`, from the start.
  void Show(const std::string& button);

  /// Name of the notice's object in the start scene.
  static constexpr const char* kObjectName = "LockedNotice";
  /// The notice of `scene`, or null.
  static LockedHeroNotice* find(const eng::Scene& scene);

 private:
  void Draw();

  eng::UiRect* rect_ = nullptr;
  FadingLabel label_;
};

}  // namespace game
