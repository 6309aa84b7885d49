#include "game/autoplay/Autoplayer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Scene.h"
#include "game/core/Door.h"

namespace game {

namespace {

// Texts and buttons looked up on every look.
const ViewName kRetryButton{"ButtonRetry"}, kExitButton{"ButtonExit"},
    kVictoryTitle{"VictoryBanner/Title"}, kShopCoins{"CoinBox/Count"}, kHeroMana{"HeroMana/Label"},
    kFinalCharges{"FinalCharges/Count"}, kCoreBar{"CoreBar/Label"}, kHeroHealth{"HeroHealth/Label"};

// The dice's numbers, drawn alike by every build. The standard library's distributions may
// draw differently from one library to another (the browser build's normal deviates are not
// the native build's), so the player draws its own, the way the native build's library does.

// In [0, 1), from one 64-bit number of the dice.
template <typename T>
T Canonical(std::mt19937_64& dice) {
  const T v = static_cast<T>(dice()) / static_cast<T>(18446744073709551616.0L);
  return v >= T(1) ? std::nextafter(T(1), T(0)) : v;
}

// Normally distributed: Marsaglia's polar method, the second of the pair it makes.
float Normal(std::mt19937_64& dice, float mean, float stddev) {
  float x = 0, y = 0, r2 = 0;
  do {
    x = static_cast<float>(2.0f * Canonical<float>(dice) - 1.0);
    y = static_cast<float>(2.0f * Canonical<float>(dice) - 1.0);
    r2 = x * x + y * y;
  } while (r2 > 1.0f || r2 == 0.0f);
  const float mult = std::sqrt(-2 * std::log(r2) / r2);
  return y * mult * stddev + mean;
}

// The play field between its walls; pickups outside it lie in the test room.
constexpr float kFieldLeft = -18.5f, kFieldRight = 22.5f;
// The Core stands here; the hero holds the line between it and the monsters. A shot flying
// lower than its top hits it.
constexpr float kCoreX = 0.0f, kCoreTop = -2.5f;
// The share of his health above which the hero takes a shot meant for the Core.
constexpr double kShieldHealth = 0.35;
// How far from its target the hero likes to stand, and how far off it may drift before it
// walks again.
constexpr float kStandOff = 3.2f, kBossStandOff = 6.0f, kSlack = 0.9f;
// Within this many metres a monster's place is judged without error.
constexpr float kJudgedWell = 6.0f;
// How much nearer, in metres, another monster must be before the hero turns to it.
constexpr float kKeepTarget = 2.5f;
// Bolts fly level: a monster further up or down than this is out of their line.
constexpr float kBoltHeight = 1.0f;
constexpr float kBoltReach = 10.0f;
// Seconds between two taps in the menus and the shop, so each screen can answer.
constexpr double kMenuPause = 0.25;
// A level attempt this long has a monster the hero cannot reach (one that left the field):
// the player stops there.
constexpr double kStuckSeconds = 900;
// Walking onto a coin needs the hero right over it.
constexpr float kCoinSlack = 0.25f;
// Seconds of walking without moving before the hero tries to get free.
constexpr double kStuckPush = 0.4;
// A lightning this near the hero's x falls on him; stepping aside takes this long.
constexpr float kLightningReach = 1.3f;
constexpr double kStepAside = 0.45;
// How far past a platform's edge the hero walks to drop from it.
constexpr float kLedgeStep = 0.8f;
// A monster that stays above the bolts' line this long, on a platform, is not coming down:
// the hero climbs up to it.
constexpr double kClimbAfter = 3.0;
// The hero's feet are this far below his middle. A jump lifts them about 3.1 m; he counts on
// landing on a platform whose top is up to this much above them.
constexpr float kHeroFeet = 0.47f, kJumpReach = 2.6f;
// Jumping up under a platform: this far in from its ends, and this far from the monster, whose
// body would keep him from landing (the hero's landing probes see monsters too).
constexpr float kUnderInset = 0.6f, kLandClear = 1.2f;
// How near the spot he means to jump from is near enough, how far onto the next platform a
// running jump aims, and how long a jump lasts before he may plan another.
constexpr float kTakeOffSlack = 0.3f, kAcrossAim = 0.8f;
constexpr double kJumpSeconds = 1.0;
// In the test room, east of the field, the hero walks this far ahead at a time.
constexpr float kRoomWalk = 3.0f;

bool inField(eng::Vec2 p) { return p.x > kFieldLeft && p.x < kFieldRight; }

// The hero stands on this platform.
bool standsOn(const SeenLedge& l, eng::Vec2 hero) {
  return hero.x > l.left - 0.3f && hero.x < l.right + 0.3f && hero.y > l.top &&
         hero.y < l.top + 1.2f;
}
const SeenLedge* ledgeOf(const std::vector<SeenLedge>& ledges, eng::Vec2 hero) {
  for (const SeenLedge& l : ledges)
    if (standsOn(l, hero)) return &l;
  return nullptr;
}
// The platform a monster stands on, or hangs at by an end: the highest whose top is a little
// below its middle, with the middle over it or just past an end.
const SeenLedge* ledgeBeneath(const std::vector<SeenLedge>& ledges, eng::Vec2 p) {
  const SeenLedge* best = nullptr;
  for (const SeenLedge& l : ledges)
    if (p.x > l.left - 0.6f && p.x < l.right + 0.6f && p.y > l.top - 0.3f && p.y < l.top + 1.5f &&
        (!best || l.top > best->top))
      best = &l;
  return best;
}
// How far apart two platforms lie side by side (0 when one is over the other).
float apart(const SeenLedge& a, const SeenLedge& b) {
  return std::max({0.0f, b.left - a.right, a.left - b.right});
}
bool named(std::string_view name, std::string_view prefix) { return name.starts_with(prefix); }
bool isBoss(std::optional<MonsterSort> sort) { return sort == MonsterSort::kBoss; }

// The area spells: the item that gives one, its shop row and its control button, in the order
// the player wants them.
struct AreaSpell {
  const char* item;
  const char* shopButton;
  const char* castButton;
};
constexpr AreaSpell kAreaSpells[] = {
    {"Item_Area_Ice", "ButtonAreaIce", "ButtonIceArea"},
    {"Item_Area_Fire", "ButtonAreaFire", "ButtonFireArea"},
    {"Item_Area_Wind", "ButtonAreaWind", "ButtonWindArea"},
};

// Shop rows and what each is worth to the player: damage first, then mana to fire with, then
// staying alive. It buys the best worth for the price.
struct Upgrade {
  const char* button;
  double worth;
};
// Each one of a row bought already makes the next worth this much less (a share of its worth).
constexpr double kWorthFalls = 0.15;
// From this level on, while it owns no area spell, the player keeps 100 coins back for one.
constexpr int kSaveForSpellFrom = 6;
constexpr Upgrade kUpgradePlan[] = {{"ButtonPowerUp", 3.0},       {"ButtonManaRegenUp", 2.0},
                                    {"ButtonHealthUp", 1.0},      {"ButtonManaUp", 1.0},
                                    {"ButtonHealthRegenUp", 1.0}, {"ButtonSpeedUp", 0.5}};

}  // namespace

Autoplayer::Autoplayer(AutoplaySettings settings)
    : settings_(settings), dice_(settings.seed * 0x9E3779B97F4A7C15ull + 0x5eed) {
  fingers_.keepLog = settings.keepLog;
}

void Autoplayer::poll(eng::InputFrame& next) { next.pointers = fingers_.take(polls_++); }

bool Autoplayer::Roll(double chance) { return Canonical<double>(dice_) < chance; }

eng::Vec2 Autoplayer::Judged(const SeenThing& m, eng::Vec2 hero) {
  auto it = aimOffsets_.find(m.id);
  if (it == aimOffsets_.end()) {
    it = aimOffsets_
             .emplace(m.id, Normal(dice_, 0.0f, static_cast<float>(settings_.aimErrorMetres())))
             .first;
  }
  // Nearer, a monster is judged better: right in front of him nobody misjudges it.
  const float near = std::min(1.0f, std::abs(m.pos.x - hero.x) / kJudgedWell);
  return {m.pos.x + it->second * near, m.pos.y};
}

const Autoplayer::Glimpse& Autoplayer::Seen() const {
  // The newest glimpse old enough to have been taken in.
  const double reaction = settings_.reactionSeconds();
  const double now = glimpses_.back().time;
  for (auto it = glimpses_.rbegin(); it != glimpses_.rend(); ++it)
    if (now - it->time >= reaction) return *it;
  return glimpses_.front();
}

void Autoplayer::look(const eng::Scene& scene) {
  const ScreenView& view = reader_.read(scene);
  view_ = &view;
  if (view.scene != scene_) {
    // Fingers left on the old screen come up on the new one.
    fingers_.liftAll();
    scene_ = view.scene;
    ForgetTheField();
    nextTap_ = view.time + kMenuPause;
  }
  if (report_.watch(view) && report_.results().back().level >= settings_.lastLevel &&
      !settings_.keepGoing)
    done_ = true;
  if (done_) {
    fingers_.liftAll();
    return;
  }
  if (view.scene == "StartScene") return StartGame(view);
  if (view.scene != "PlayScene") return;
  if (view.pressable(kRetryButton)) return Retry(view);
  if (report_.attemptSeconds() > kStuckSeconds) {
    report_.close("stuck");
    fingers_.liftAll();
    leaving_ = settings_.keepGoing;
    done_ = !leaving_;
    return;
  }
  if (leaving_) return LeaveForTheStartScreen(view);
  if (view.pressable(kExitButton)) return Shop(view);
  if (view.hero && view.hero->x > kFieldRight) return BackFromTheTestRoom(view, *view.hero);
  if (view.texts.contains(kVictoryTitle)) {
    // The level is won; coins still lie about while the banner shows.
    glimpses_.push_back({view.time, view.hero, view.monsters, view.threats, view.pickups});
    if (view.hero) {
      CollectCoins(glimpses_.back(), *view.hero);
      MoveTo(view, *view.hero);
    }
    fingers_.lift("ButtonAttack");
    elementPicked_ = false;
    return;
  }
  Fight(view);
}

// --- menus ------------------------------------------------------------------------------

void Autoplayer::StartGame(const ScreenView& view) {
  if (view.time < nextTap_) return;
  for (const char* b : {"ButtonStart", "ButtonMage", "ButtonPlay"})
    if (fingers_.tap(view, b)) {
      nextTap_ = view.time + kMenuPause;
      return;
    }
}

void Autoplayer::Retry(const ScreenView& view) {
  fingers_.liftAll();
  glimpses_.clear();
  if (report_.defeatsHere() >= settings_.tries) {
    report_.close("lost");
    done_ = !settings_.keepGoing;
    if (done_) return;
  }
  if (view.time < nextTap_) return;
  if (fingers_.tap(view, "ButtonRetry")) nextTap_ = view.time + kMenuPause;
}

void Autoplayer::LeaveForTheStartScreen(const ScreenView& view) {
  // Home, and "Yes" to the question whether to leave; the start screen begins the game again.
  if (view.time < nextTap_) return;
  if (fingers_.tap(view, "ButtonHomeYes") || fingers_.tap(view, "ButtonHome"))
    nextTap_ = view.time + kMenuPause;
}

void Autoplayer::ForgetTheField() {
  // A new scene: the field, its monsters and the hero's upgrades are gone (a new play field
  // makes a fresh hero), and its clock starts again from 0.
  glimpses_.clear();
  aimOffsets_.clear();
  dodgeRolls_.clear();
  kindsSeen_.clear();
  spellsOwned_.clear();
  bought_.clear();
  target_.reset();
  jumpAtX_.reset();
  climbX_.reset();
  elementPicked_ = hesitating_ = leaving_ = false;
  nextThink_ = 0;
  lastJump_ = -10;
  pushX_ = 0;
  pushSince_ = 0;
  backOffUntil_ = -1;
  unstickTries_ = 0;
  aboveId_ = 0;
  aboveSince_ = 0;
}

void Autoplayer::BackFromTheTestRoom(const ScreenView& view, eng::Vec2 hero) {
  // The test room lies east of the field, its door out at the east end of its floor: down
  // off any shelf first, then east along the floor until the door's button shows, and
  // through.
  glimpses_.clear();
  target_.reset();
  jumpAtX_.reset();
  fingers_.lift("ButtonAttack");
  if (view.pressable(Door::kButtonName)) {
    fingers_.lift("ButtonLeft");
    fingers_.lift("ButtonRight");
    fingers_.tap(view, Door::kButtonName);
    return;
  }
  const SeenLedge* on = ledgeOf(view.ledges, hero);
  wantX_ = !on                                      ? hero.x + kRoomWalk
           : hero.x - on->left < on->right - hero.x ? on->left - kLedgeStep
                                                    : on->right + kLedgeStep;
  slack_ = kCoinSlack;
  MoveTo(view, hero);
}

// --- shop -------------------------------------------------------------------------------

void Autoplayer::Shop(const ScreenView& view) {
  fingers_.lift("ButtonLeft");
  fingers_.lift("ButtonRight");
  fingers_.lift("ButtonAttack");
  glimpses_.clear();
  aimOffsets_.clear();
  dodgeRolls_.clear();
  if (view.time < nextTap_) return;
  nextTap_ = view.time + kMenuPause;
  if (!elementPicked_) return PickElement(view);
  if (BuyUpgrades(view)) return;
  NextRound(view);
}

void Autoplayer::PickElement(const ScreenView& view) {
  // Ice holds back the big walkers, wind throws goblins off the Core (but not while imps are
  // about: wind can throw a flyer out of the field for good), fire for the rest.
  int slow = 0, light = 0, other = 0;
  bool imps = false;
  for (const auto& [sort, n] : kindsSeen_) {
    imps = imps || sort == MonsterSort::kFlyer;
    if (sort == MonsterSort::kHeavy || isBoss(sort))
      slow += n;
    else if (sort == MonsterSort::kLight)
      light += n;
    else
      other += n;
  }
  const char* pick = slow >= light && slow >= other ? "ButtonBasicIce"
                     : light >= other && !imps      ? "ButtonBasicWind"
                                                    : "ButtonBasicFire";
  if (slow + light + other == 0) pick = "ButtonBasicFire";
  // The element in use is not pressable: tapping it again does nothing, which is fine.
  fingers_.tap(view, pick);
  kindsSeen_.clear();
  elementPicked_ = true;
}

bool Autoplayer::BuyUpgrades(const ScreenView& view) {
  const double coins = view.number(kShopCoins).value_or(0);
  // First an area spell, from level 3 on, as soon as it can be paid.
  const int level = report_.level();
  for (const AreaSpell& s : kAreaSpells) {
    if (spellsOwned_.contains(s.item)) continue;
    if (level >= 2 && fingers_.tap(view, s.shopButton)) {
      spellsOwned_.insert(s.item);
      return true;
    }
    break;
  }
  // Saving up for a first spell late in the run: spend only what is above its price.
  const bool saving = level >= kSaveForSpellFrom && spellsOwned_.empty();
  const double spendable = saving ? coins - 100 : coins;
  // The best worth for the price, each row worth less the more of it is bought already.
  const char* best = nullptr;
  double bestCost = 1e9;
  for (const Upgrade& u : kUpgradePlan) {
    if (!view.pressable(u.button)) continue;
    const double price = view.number(std::string(u.button) + "/Price").value_or(1e9);
    const double worth = u.worth / (1.0 + kWorthFalls * bought_[u.button]);
    if (price <= spendable && price / worth < bestCost) {
      best = u.button;
      bestCost = price / worth;
    }
  }
  if (!best || !fingers_.tap(view, best)) return false;
  ++bought_[best];
  return true;
}

void Autoplayer::NextRound(const ScreenView& view) { fingers_.tap(view, "ButtonExit"); }

// --- the fight --------------------------------------------------------------------------

void Autoplayer::Fight(const ScreenView& view) {
  if (!view.hero) return;
  const eng::Vec2 hero = *view.hero;
  facingLeft_ = view.heroFacingLeft;
  glimpses_.push_back({view.time, view.hero, view.monsters, view.threats, view.pickups});
  while (glimpses_.size() > 2 && view.time - glimpses_[1].time > settings_.reactionSeconds() + 0.2)
    glimpses_.pop_front();
  const Glimpse& seen = Seen();
  NoticePickedUpSpells(glimpses_.back(), hero);
  if (view.time >= nextThink_) {
    nextThink_ = view.time + settings_.reactionSeconds();
    Think(view, seen);
  }
  DodgeIncoming(view, seen, hero);
  TakeOff(view, hero);
  MoveTo(view, hero);
  FaceNearest(view, hero);
  if (FireBeam(view, seen, hero) || CastAreaSpell(view, seen, hero)) {
    fingers_.lift("ButtonAttack");
    return;
  }
  ShootBolts(view, hero);
}

void Autoplayer::Think(const ScreenView& view, const Glimpse& seen) {
  const eng::Vec2 hero = *view.hero;
  for (const SeenThing& m : seen.monsters) ++kindsSeen_[m.sort];
  // A clumsy player now and then loses a moment doing nothing useful.
  hesitating_ = Roll(settings_.hesitation());
  jumpAtX_.reset();
  ChooseTarget(seen, hero);
  if (target_) ComeLevelWith(view, hero);
  if (!target_) CollectCoins(seen, hero);
}

void Autoplayer::ChooseTarget(const Glimpse& seen, eng::Vec2 hero) {
  const std::uint64_t before = target_ ? target_->id : 0;
  target_.reset();
  float best = 1e9f;
  for (const SeenThing& m : seen.monsters) {
    if (!inField(m.pos)) continue;
    // The nearest monster, but one at the Core counts as nearer: it is doing harm. The one
    // already fought counts as nearer too, so the hero does not turn from one to another.
    const eng::Vec2 p = Judged(m, hero);
    const float d = std::abs(p.x - hero.x) + 0.5f * std::abs(p.x - kCoreX) -
                    (m.id == before ? kKeepTarget : 0.0f);
    if (d < best) {
      best = d;
      target_ = Target{m.id, m.sort, p};
    }
  }
  if (!target_) return;
  slack_ = kSlack;
  // Stand between the monster and the Core, a few steps off it. The boss leaves the Core be
  // and strikes hard up close: keep well off it on the hero's side, or on the other if a wall
  // is too near.
  auto standAt = [&](float side, float off) {
    return std::clamp(target_->pos.x + side * off, kFieldLeft + 1, kFieldRight - 1);
  };
  if (isBoss(target_->sort)) {
    const float side = hero.x < target_->pos.x ? -1.0f : 1.0f;
    wantX_ = standAt(side, kBossStandOff);
    if (std::abs(wantX_ - target_->pos.x) < kStandOff) wantX_ = standAt(-side, kBossStandOff);
    return;
  }
  wantX_ = standAt(target_->pos.x < kCoreX ? 1.0f : -1.0f, kStandOff);
}

void Autoplayer::ComeLevelWith(const ScreenView& view, eng::Vec2 hero) {
  // Bolts fly level. A monster that stays on a platform above the hero may never come down
  // to him: after a while he climbs up to it.
  if (target_->pos.y > hero.y + kBoltHeight) {
    if (target_->id != aboveId_) {
      aboveId_ = target_->id;
      aboveSince_ = view.time;
    }
    if (view.time - aboveSince_ >= kClimbAfter && !isBoss(target_->sort)) ClimbTo(view, hero);
    return;
  }
  aboveId_ = 0;
  if (target_->pos.y > hero.y - kBoltHeight) {
    // Up on the monster's own platform: he stays on it and shoots from there.
    const SeenLedge* on = ledgeOf(view.ledges, hero);
    if (on && on == ledgeBeneath(view.ledges, target_->pos))
      wantX_ = std::clamp(wantX_, on->left + 0.4f, on->right - 0.4f);
    return;
  }
  // A monster under the hero's platform may never come up to him: he steps off it.
  for (const SeenLedge& l : view.ledges) {
    if (!standsOn(l, hero)) continue;
    // The nearer edge: choosing by the monster's side would turn him back and forth above it.
    wantX_ = hero.x - l.left < l.right - hero.x ? l.left - kLedgeStep : l.right + kLedgeStep;
    wantX_ = std::clamp(wantX_, kFieldLeft + 1, kFieldRight - 1);
    slack_ = kCoinSlack;
    return;
  }
  // On no platform and still above it: he stands on the monster's head. A few steps off,
  // towards the Core.
  if (std::abs(target_->pos.x - hero.x) < kStandOff) {
    const float side = target_->pos.x < kCoreX ? 1.0f : -1.0f;
    wantX_ = std::clamp(target_->pos.x + side * kStandOff, kFieldLeft + 1, kFieldRight - 1);
    if (std::abs(wantX_ - target_->pos.x) < 1.0f)
      wantX_ = std::clamp(target_->pos.x - side * kStandOff, kFieldLeft + 1, kFieldRight - 1);
  }
}

void Autoplayer::ClimbTo(const ScreenView& view, eng::Vec2 hero) {
  // In the air he keeps to the jump he made; the next step is planned from his feet.
  if (view.time - lastJump_ < kJumpSeconds && climbX_) {
    wantX_ = *climbX_;
    slack_ = kCoinSlack;
    return;
  }
  climbX_.reset();
  const SeenLedge* up = ledgeBeneath(view.ledges, target_->pos);
  const SeenLedge* on = ledgeOf(view.ledges, hero);
  if (!up || up == on) return;
  // Too high for one jump: first onto the platform nearest it that one jump reaches and from
  // which another reaches it.
  const float feet = hero.y - kHeroFeet;
  const SeenLedge* next = up;
  if (up->top - feet > kJumpReach) {
    next = nullptr;
    for (const SeenLedge& l : view.ledges) {
      const bool step =
          &l != on && l.top > feet && l.top - feet <= kJumpReach && up->top - l.top <= kJumpReach;
      if (step && (!next || apart(l, *up) < apart(*next, *up))) next = &l;
    }
    if (!next) return;
  }
  if (on && apart(*on, *next) > 0) return JumpAcross(*on, *next);
  JumpUpOnto(*next, hero);
}

void Autoplayer::JumpUpOnto(const SeenLedge& ledge, eng::Vec2 hero) {
  // Under the platform, clear of the monster, and straight up through it.
  const float left = ledge.left + kUnderInset, right = ledge.right - kUnderInset;
  float spot = std::clamp(hero.x, left, right);
  if (std::abs(spot - target_->pos.x) < kLandClear) {
    const float side = hero.x < target_->pos.x ? -1.0f : 1.0f;
    spot = std::clamp(target_->pos.x + side * kLandClear, left, right);
  }
  wantX_ = spot;
  slack_ = kCoinSlack;
  jumpAtX_ = climbX_ = spot;
}

void Autoplayer::JumpAcross(const SeenLedge& from, const SeenLedge& to) {
  // A running jump from the end of this platform onto the next.
  const bool right = to.left >= from.right;
  wantX_ = right ? to.left + kAcrossAim : to.right - kAcrossAim;
  slack_ = kCoinSlack;
  climbX_ = wantX_;
  jumpAtX_ = right ? from.right : from.left;
}

void Autoplayer::TakeOff(const ScreenView& view, eng::Vec2 hero) {
  // Planned jumps are watched for every frame: a running jump has to leave from the edge.
  if (!jumpAtX_ || std::abs(hero.x - *jumpAtX_) > kTakeOffSlack) return;
  if (view.time - lastJump_ < kJumpSeconds) return;
  // Only from his feet: tapped in the air, the jump would come on landing, up there.
  if (glimpses_.size() < 2 || !glimpses_[glimpses_.size() - 2].hero ||
      std::abs(glimpses_[glimpses_.size() - 2].hero->y - hero.y) > 0.01f)
    return;
  if (fingers_.tap(view, "ButtonJump")) {
    lastJump_ = view.time;
    jumpAtX_.reset();
  }
}

void Autoplayer::CollectCoins(const Glimpse& seen, eng::Vec2 hero) {
  wantX_ = 2.5f;
  slack_ = kSlack;
  float best = 1e9f;
  for (const SeenThing& p : seen.pickups) {
    if (!inField(p.pos) || p.pos.y > hero.y + 2.5f) continue;
    const float d = std::abs(p.pos.x - hero.x);
    if (d < best) {
      best = d;
      wantX_ = p.pos.x;
      slack_ = kCoinSlack;
    }
  }
}

void Autoplayer::MoveTo(const ScreenView& view, eng::Vec2 hero) {
  if (view.time < backOffUntil_) return Walk(view, backOffLeft_);
  const float gap = wantX_ - hero.x;
  // Walks once further off than the slack, and on until well within it, so the hero does
  // not dither at the edge of it.
  const bool left = gap < -slack_ || (fingers_.holding("ButtonLeft") && gap < -slack_ * 0.4f);
  const bool right = gap > slack_ || (fingers_.holding("ButtonRight") && gap > slack_ * 0.4f);
  if (!left && !right) {
    fingers_.lift("ButtonLeft");
    fingers_.lift("ButtonRight");
    pushSince_ = view.time;
    return;
  }
  Walk(view, left);
  GetUnstuck(view, hero, left);
}

void Autoplayer::Walk(const ScreenView& view, bool left) {
  fingers_.lift(left ? "ButtonRight" : "ButtonLeft");
  fingers_.hold(view, left ? "ButtonLeft" : "ButtonRight");
}

void Autoplayer::GetUnstuck(const ScreenView& view, eng::Vec2 hero, bool left) {
  // Walking without getting anywhere: caught on a platform's corner or standing on a
  // monster's head against a platform's side. First a hop, then a few steps back.
  if (std::abs(hero.x - pushX_) > 0.1f) {
    pushX_ = hero.x;
    pushSince_ = view.time;
    return;
  }
  if (view.time - pushSince_ < kStuckPush) return;
  pushSince_ = view.time;
  if (unstickTries_++ % 2 == 0 && fingers_.tap(view, "ButtonJump")) {
    lastJump_ = view.time;
    return;
  }
  backOffLeft_ = !left;
  backOffUntil_ = view.time + kStuckPush;
}

void Autoplayer::FaceNearest(const ScreenView& view, eng::Vec2 hero) {
  if (!target_ || fingers_.holding("ButtonLeft") || fingers_.holding("ButtonRight")) return;
  const bool wantLeft = target_->pos.x < hero.x;
  if (wantLeft != FacingLeft()) fingers_.tap(view, wantLeft ? "ButtonLeft" : "ButtonRight");
}

void Autoplayer::ShootBolts(const ScreenView& view, eng::Vec2 hero) {
  bool shoot = false;
  if (target_ && !hesitating_) {
    const float dx = target_->pos.x - hero.x;
    const bool ahead = (dx < 0) == FacingLeft() || std::abs(dx) < 0.5f;
    shoot = ahead && std::abs(dx) < kBoltReach && std::abs(target_->pos.y - hero.y) < kBoltHeight;
  }
  fingers_.holdWhile(view, "ButtonAttack", shoot);
}

int Autoplayer::InFront(const Glimpse& seen, eng::Vec2 hero, float reach, float height) const {
  int n = 0;
  for (const SeenThing& m : seen.monsters) {
    const float dx = m.pos.x - hero.x;
    if ((dx < 0) == FacingLeft() && std::abs(dx) < reach && std::abs(m.pos.y - hero.y) < height)
      n += isBoss(m.sort) ? 3 : 1;
  }
  return n;
}

bool Autoplayer::CastAreaSpell(const ScreenView& view, const Glimpse& seen, eng::Vec2 hero) {
  for (const AreaSpell& s : kAreaSpells) fingers_.lift(s.castButton);
  if (spellsOwned_.empty() || InFront(seen, hero, 5.5f, 2.5f) < 2) return false;
  // Against the boss alone a spell is worth it only with mana left over for bolts.
  const double mana = view.number(kHeroMana).value_or(0);
  const double manaMax = view.secondNumber(kHeroMana).value_or(10);
  const bool bossNear = std::any_of(seen.monsters.begin(), seen.monsters.end(),
                                    [](const SeenThing& m) { return isBoss(m.sort); });
  if (mana < (bossNear ? 0.75 * manaMax : 4)) return false;
  for (const AreaSpell& s : kAreaSpells)
    if (spellsOwned_.contains(s.item)) return fingers_.tap(view, s.castButton);
  return false;
}

bool Autoplayer::FireBeam(const ScreenView& view, const Glimpse& seen, eng::Vec2 hero) {
  if (view.number(kFinalCharges).value_or(0) < 1) return false;
  const double core = view.number(kCoreBar).value_or(1);
  const double coreMax = view.secondNumber(kCoreBar).value_or(1);
  const int ahead = InFront(seen, hero, 11.0f, 2.0f);
  const bool worth = ahead >= 3 || (ahead >= 1 && core < 0.35 * coreMax);
  return worth && fingers_.tap(view, "ButtonFinal");
}

void Autoplayer::DodgeIncoming(const ScreenView& view, const Glimpse& seen, eng::Vec2 hero) {
  if (view.time - lastJump_ < 0.6) return;
  // How each thing moved over the last glimpses seen, to tell what is coming.
  const Glimpse* before = nullptr;
  for (const Glimpse& g : glimpses_)
    if (seen.time - g.time >= 0.1) before = &g;
  for (const SeenThing& t : seen.threats) {
    const float dx = t.pos.x - hero.x, dy = t.pos.y - hero.y;
    // A blow lands where it is struck: seen, it has hit already, and a jump only costs shots.
    if (t.blow == BlowSort::kStruck) continue;
    // Lightning comes down from above: a jump meets it, a few steps aside miss it.
    if (t.blow == BlowSort::kFromAbove) {
      if (std::abs(dx) < kLightningReach && view.time >= backOffUntil_ && Dodges(t)) {
        backOffLeft_ = dx > 0;
        backOffUntil_ = view.time + kStepAside;
      }
      continue;
    }
    if (std::abs(dy) > 1.8f || std::abs(dx) > 6.0f) continue;
    float vx = 0;
    if (before)
      for (const SeenThing& b : before->threats)
        if (b.id == t.id) vx = (t.pos.x - b.pos.x) / static_cast<float>(seen.time - before->time);
    const bool coming = (dx > 0 && vx < -1.0f) || (dx < 0 && vx > 1.0f);
    const bool close = std::abs(dx) < 1.4f;
    if (!coming && !close) continue;
    if (coming && !close && std::abs(dx / vx) > 0.5f) continue;
    if (coming && Shielding(view, hero, vx)) continue;
    if (Dodges(t) && fingers_.tap(view, "ButtonJump")) {
      lastJump_ = view.time;
      return;
    }
  }
}

bool Autoplayer::Dodges(const SeenThing& threat) {
  // Whether the player tries to get out of this one's way is decided once for it.
  auto roll = dodgeRolls_.find(threat.id);
  if (roll == dodgeRolls_.end())
    roll = dodgeRolls_.emplace(threat.id, Roll(settings_.dodgeChance())).first;
  return roll->second;
}

bool Autoplayer::Shielding(const ScreenView& view, eng::Vec2 hero, float vx) const {
  // A shot flying at the hero with the Core behind him hits the Core if he jumps it: while he
  // has health to spare he takes it himself.
  const bool coreBehind = vx < 0 ? hero.x > kCoreX : hero.x < kCoreX;
  const double health = view.number(kHeroHealth).value_or(0);
  const double healthMax = view.secondNumber(kHeroHealth).value_or(1);
  return coreBehind && hero.y < kCoreTop && health > kShieldHealth * healthMax;
}

void Autoplayer::NoticePickedUpSpells(const Glimpse& now, eng::Vec2 hero) {
  if (glimpses_.size() < 2) return;
  const Glimpse& before = glimpses_[glimpses_.size() - 2];
  for (const SeenThing& p : before.pickups) {
    if (!named(p.name, "Item_Area_")) continue;
    const bool gone = std::none_of(now.pickups.begin(), now.pickups.end(),
                                   [&](const SeenThing& q) { return q.id == p.id; });
    const eng::Vec2 d = p.pos - hero;
    if (gone && d.length() < 2.0f)
      for (const AreaSpell& s : kAreaSpells)
        if (named(p.name, s.item)) spellsOwned_.insert(s.item);
  }
}

}  // namespace game
