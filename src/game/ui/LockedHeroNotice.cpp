/*
 * Runs a countdown and derives what is on screen from it: Show names the portrait and refills
 * timeLeft, frame lowers it, and Draw works out place and strength afresh, handing the strength to
 * label_. setup has to come before any Draw, since it fills rect_ and label_.
 */
#include "game/ui/LockedHeroNotice.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Object.h"
#include "engine/core/Range.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"

namespace game {

ENG_REGISTER(LockedHeroNotice);

void LockedHeroNotice::fields(eng::FieldVisitor& v) {
  v.field("showTime", showTime, eng::Range::size());
  v.field("fadeTime", fadeTime, eng::Range::atLeast(0));
  v.field("lift", lift, eng::Range{0, 1});
  v.field("timeLeft", timeLeft, eng::Range::atLeast(0));
  v.field("hero", hero);
}

// Names what setup and Draw use without a check: label_ takes the first text beneath the object,
// and Draw places rect_.
std::string LockedHeroNotice::missingInScene(const eng::Scene&) const {
  if (!object().get<eng::UiRect>()) return "a UiRect on the notice's object, its place";
  if (object().getAllBeneath<eng::UiText>().empty())
    return "a UiText beneath the notice, its words";
  return {};
}

LockedHeroNotice* LockedHeroNotice::find(const eng::Scene& scene) {
  eng::Object* o = scene.find(kObjectName);
  return o ? o->get<LockedHeroNotice>() : nullptr;
}

void LockedHeroNotice::setup() {
  rect_ = object().get<eng::UiRect>();
  label_.Take(object());
  Draw();
}

void LockedHeroNotice::Show(const std::string& button) {
  hero = button;
  // A tap while the notice still shows starts the full time again, by the newly tapped portrait.
  timeLeft = showTime;
  Draw();
}

void LockedHeroNotice::frame() {
  timeLeft = std::max(0.0f, timeLeft - deltaTime());
  Draw();
}

void LockedHeroNotice::Draw() {
  const eng::Object* portrait = hero.empty() ? nullptr : scene().find(hero);
  const eng::UiRect* by = portrait ? portrait->get<eng::UiRect>() : nullptr;
  // Full strength until the last fadeTime seconds: with 0.3, 1.6 left clamps to 1 and 0.15 left
  // gives 0.5. A fadeTime of 0 would divide by zero, so the notice is then fully shown or hidden.
  // Without a portrait to stand by it is hidden.
  const float shown = !by            ? 0
                      : fadeTime > 0 ? std::clamp(timeLeft / fadeTime, 0.0f, 1.0f)
                                     : timeLeft > 0;
  // Placed each frame, so that it stays on the portrait when the window changes size.
  if (by) {
    const eng::UiBox box = by->screenRect();
    // For a portrait 200 high with its lower edge at 100, a lift of 0.3 gives 100 + 60 = 160.
    rect_->setScreenPosition({box.x + box.w / 2, box.y + box.h * lift});
  }
  label_.Show(shown);
}

}  // namespace game
