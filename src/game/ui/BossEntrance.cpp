/*
 * Watches the field for a boss and runs one timed banner for each new one. frame() compares the
 * boss it finds with the last one announced, advances the clock and works out an opacity, which
 * Show() applies to the elements. setup() records the layout's colours beforehand, and Show()
 * fades from those rather than from the current colours, so that fades do not build up frame after
 * frame.
 */
#include "game/ui/BossEntrance.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Range.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/state/MonsterBase.h"
#include "game/ui/FindBoss.h"

namespace game {

ENG_REGISTER(BossEntrance);

namespace {

constexpr const char* kWarning = "Warning";
constexpr const char* kName = "Name";

eng::UiText* ChildText(const eng::Object& o, const char* name) {
  const eng::Object* c = o.child(name);
  return c ? c->get<eng::UiText>() : nullptr;
}

eng::Color Faded(eng::Color c, float opacity) {
  c.a *= opacity;
  return c;
}

}  // namespace

void BossEntrance::fields(eng::FieldVisitor& v) {
  v.field("show_seconds", show_seconds, eng::Range{0.1f, 10});
  v.field("fade_in", fade_in, eng::Range{0.01f, 5});
  v.field("fade_out", fade_out, eng::Range{0.01f, 5});
}

BossEntrance::Parts BossEntrance::Find() const {
  const eng::Object& o = object();
  return {o.get<eng::UiImage>(), ChildText(o, kWarning), ChildText(o, kName)};
}

std::string BossEntrance::missingInScene(const eng::Scene&) const {
  const Parts p = Find();
  if (!p.strip) return "a UiImage on the boss banner's own object (its strip)";
  if (!p.warning) return "a child \"Warning\" with a UiText (the warning line)";
  if (!p.name) return "a child \"Name\" with a UiText (the boss's name)";
  // Longer fades would overlap and the banner would never reach full strength. The defaults leave
  // 2.5 - 0.25 - 0.5 = 1.75 seconds of it.
  if (fade_in + fade_out > show_seconds)
    return "fades (fade_in + fade_out) no longer than show_seconds";
  return {};
}

void BossEntrance::setup() {
  parts_ = Find();
  for (eng::UiImage* i : object().getAllBeneath<eng::UiImage>(true))
    images_.emplace_back(i, i->color);
  for (eng::UiText* t : object().getAllBeneath<eng::UiText>(true)) texts_.emplace_back(t, t->color);
  Show(0);
}

const std::string& BossEntrance::nameShown() const {
  static const std::string none;
  return parts_.name ? parts_.name->text : none;
}

void BossEntrance::frame() {
  MonsterBase* boss = FindBoss(scene());
  // announced_ is kept after the banner has gone, so the same boss does not raise it again.
  // Another boss found while a banner is up restarts the clock under the new name.
  if (boss && &boss->object() != announced_.get()) {
    announced_ = &boss->object();
    if (parts_.name) parts_.name->text = boss->title;
    shown_ = true;
    time_ = 0;
    ++entrances_;
  }
  // The clock already moves in the frame that raises the banner, so a frame of nonzero length
  // shows it faintly at once.
  if (shown_) time_ += deltaTime();
  // When the boss is gone the banner drops without its fade out.
  if (shown_ && (!boss || time_ >= show_seconds)) {
    shown_ = false;
    time_ = 0;
  }
  if (!shown_) return Show(0);
  // The smaller of the two ramps wins. With the defaults, 0.125 seconds give 0.125 / 0.25 = 0.5
  // and 2.25 seconds give 0.25 / 0.5 = 0.5; from 0.25 to 2 seconds both are at least 1 and the
  // clamp holds the banner at 1.
  Show(std::clamp(std::min(time_ / fade_in, (show_seconds - time_) / fade_out), 0.0f, 1.0f));
}

void BossEntrance::Show(float opacity) {
  opacity_ = opacity;
  // Hidden, each element keeps the colour the layout gives it.
  const bool on = opacity > 0;
  const float fade = on ? opacity : 1;
  for (auto& [image, color] : images_) {
    image->enabled = on;
    image->color = Faded(color, fade);
  }
  for (auto& [text, color] : texts_) {
    text->enabled = on;
    text->color = Faded(color, fade);
  }
}

}  // namespace game
