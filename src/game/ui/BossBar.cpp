/*
 * Keeps hold of one boss at a time, turns its health into a share from 0 to 1, and eases the fill
 * and the trailing chunk after that share before writing both to the images. setup() has to run
 * first, as it caches the parts that Follow() and Show() write to. missingInScene() looks them up
 * afresh through the same Find(), so the check and the running bar agree on what the bar is made
 * of.
 */
#include "game/ui/BossBar.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Range.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/state/MonsterBase.h"
#include "game/ui/FindBoss.h"

namespace game {

ENG_REGISTER(BossBar);

namespace {

constexpr const char* kName = "Name";
constexpr const char* kTrail = "Trail";
constexpr const char* kFill = "Fill";

template <class T>
T* ChildPart(const eng::Object& o, const char* name) {
  const eng::Object* c = o.child(name);
  return c ? c->get<T>() : nullptr;
}

float HealthShare(const MonsterBase& m) {
  // Written as a negated test so that a NaN maximum gives 0 too, and a maximum of 0 never reaches
  // the division.
  if (!(m.healthMax > 0)) return 0;
  return std::clamp(m.health / m.healthMax, 0.0f, 1.0f);
}

}  // namespace

void BossBar::fields(eng::FieldVisitor& v) {
  // Follow() divides by follow_time, so its range starts above 0.
  v.field("follow_time", follow_time, eng::Range{0.001f, 10});
  v.field("trail_delay", trail_delay, eng::Range{0, 10});
  v.field("trail_speed", trail_speed, eng::Range{0.01f, 100});
}

BossBar::Parts BossBar::Find() const {
  const eng::Object& o = object();
  return {o.get<eng::UiImage>(),
          ChildPart<eng::UiText>(o, kName),
          ChildPart<eng::UiImage>(o, kTrail),
          ChildPart<eng::UiImage>(o, kFill),
          o.getAllBeneath<eng::UiImage>(true),
          o.getAllBeneath<eng::UiText>(true)};
}

std::string BossBar::missingInScene(const eng::Scene&) const {
  const Parts p = Find();
  if (!p.back) return "a UiImage on the boss bar's own object (its backdrop)";
  if (!p.name) return "a child \"Name\" with a UiText (the boss's name)";
  if (!p.trail) return "a child \"Trail\" with a UiImage (the chunk a blow took)";
  if (!p.fill) return "a child \"Fill\" with a UiImage (the boss's health)";
  return {};
}

void BossBar::setup() {
  parts_ = Find();
  Show(false);
}

const MonsterBase* BossBar::boss() const {
  eng::Object* o = boss_.get();
  // A boss already marked for removal counts as gone, even while the reference still finds its
  // object.
  return o && !o->removing() ? o->get<MonsterBase>() : nullptr;
}

const std::string& BossBar::nameShown() const {
  static const std::string none;
  return parts_.name ? parts_.name->text : none;
}

void BossBar::frame() {
  const MonsterBase* b = boss();
  if (!b) {
    // The search runs only while no boss is held, so a second boss cannot take over the bar from
    // the first.
    MonsterBase* found = FindBoss(scene());
    boss_ = found ? &found->object() : nullptr;
    b = found;
    if (b) {
      // A new boss: its bar starts as it stands.
      fill_ = trail_ = health_ = HealthShare(*b);
      sinceBlow_ = 0;
      if (parts_.name) parts_.name->text = b->title;
    }
  }
  if (!b) return Show(false);
  Follow(HealthShare(*b), deltaTime());
  // A dying boss's bar stays until it has emptied.
  Show(b->health > 0 || trail_ > 0);
}

void BossBar::Follow(float share, float dt) {
  // Each fall restarts the wait, so quick blows in a row merge into one chunk, and a chunk already
  // draining pauses.
  if (share < health_) sinceBlow_ = 0;
  health_ = share;
  // The exponential makes the easing independent of the frame rate. With follow_time 0.12, a fill
  // at 1 and a share of 0.5, 0.12 seconds bring the fill to about 0.68.
  fill_ += (share - fill_) * (1 - std::exp(-dt / follow_time));
  // The easing alone only gets ever closer, so the last thousandth is closed in one step.
  if (std::fabs(share - fill_) < 0.001f) fill_ = share;
  sinceBlow_ += dt;
  // The chunk never ends below the fill. With the default speed of 0.5, a chunk from 1 down to 0.6
  // drains in 0.8 seconds once the delay is over.
  if (trail_ < fill_)
    trail_ = fill_;  // a heal shows at once
  else if (sinceBlow_ > trail_delay)
    trail_ = std::max(fill_, trail_ - trail_speed * dt);
  // The chunk stops at the fill, so the fill has to be exactly 0 for trail_ to reach 0 and frame()
  // to hide a dead boss's bar.
  if (share <= 0 && fill_ <= 0.001f) fill_ = 0;
  if (parts_.fill) parts_.fill->fillAmount = fill_;
  if (parts_.trail) parts_.trail->fillAmount = trail_;
}

void BossBar::Show(bool on) {
  shown_ = on;
  for (eng::UiImage* i : parts_.images) i->enabled = on;
  for (eng::UiText* t : parts_.texts) t->enabled = on;
}

}  // namespace game
