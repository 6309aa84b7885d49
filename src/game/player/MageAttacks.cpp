/*
 * Runs the mage's attack cycle, one Step a frame. AttackStart checks the buttons, takes the mana
 * or charge and raises the attack flags; AttackRelease creates the spell once the animation is
 * halfway through; AttackEnd lowers the flags when the animation finishes or the hero jumps. The
 * chosen skillId and the one-shot isFiring carry the attack from start to release. Spell costs are
 * read from the templates' own objects, so a cost is changed there and not here.
 */
#include "game/player/MageAttacks.h"

#include <cmath>
#include <string_view>

#include "engine/anim/Animator.h"
#include "engine/assets/DataError.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/input/Input.h"
#include "engine/physics/Body.h"
#include "game/player/Player.h"
#include "game/spells/BlizzardGenerator.h"
#include "game/spells/Bolt.h"
#include "game/spells/Firewall.h"
#include "game/spells/Tornado.h"
#include "game/state/Cue.h"
#include "game/state/GameState.h"

namespace game {

namespace {

// The animation states of the attack cycle.
constexpr const char* kAttackStates[] = {"Mage_Attack", "Mage_WalkAttack", "Mage_RunAttack"};
// How far above the hero's position the not-enough-mana sign appears: clear of his bar.
constexpr float kSignHeight = 1.6f;

/// A spell the mage casts from a template: its field, the behaviour its template's object
/// must carry (by class name; null: any bolt) and what it is, for messages.
struct Cast {
  const char* field;
  eng::TemplateRef MageAttacks::*templ;
  const char* behaviour;
  const char* what;
};
// The table drives loadAssets, so a spell listed here becomes mandatory. noManaSign is left out on
// purpose of being optional: ShowNoManaSign returns when it is empty.
constexpr Cast kCasts[] = {
    {"fire1", &MageAttacks::fire1, nullptr, "the fire bolt"},
    {"fire2", &MageAttacks::fire2, nullptr, "the fire bolt of level 2"},
    {"ice1", &MageAttacks::ice1, nullptr, "the ice bolt"},
    {"ice2", &MageAttacks::ice2, nullptr, "the ice bolt of level 2"},
    {"wind1", &MageAttacks::wind1, nullptr, "the wind bolt"},
    {"wind2", &MageAttacks::wind2, nullptr, "the wind bolt of level 2"},
    {"firewall1", &MageAttacks::firewall1, "Firewall", "the fire wall's left piece"},
    {"firewall2", &MageAttacks::firewall2, "Firewall", "the fire wall's centre piece"},
    {"firewall3", &MageAttacks::firewall3, "Firewall", "the fire wall's right piece"},
    {"blizzard", &MageAttacks::blizzard, "BlizzardGenerator", "the blizzard"},
    {"tornado", &MageAttacks::tornado, "Tornado", "the tornado"},
    {"final", &MageAttacks::final, "Laser", "the final beam"},
};

// Compares the exact class name, so a component of a derived class with another name does not
// count.
bool HasClass(const eng::Object& o, std::string_view className) {
  for (const auto& c : o.components())
    if (c->className() == className) return true;
  return false;
}

/// The cost of a spell of class `Spell` held in `tpl`, read from its template: false if there
/// is no template or it carries no `Spell`.
template <class Spell>
bool CostOf(const eng::TemplateRef& tpl, float& cost) {
  // On false, cost keeps whatever the caller put in it, so the result has to be checked before the
  // cost is used.
  if (!tpl) return false;
  const Spell* spell = tpl.tpl->root().get<Spell>();
  if (!spell) return false;
  cost = spell->manaConsum;
  return true;
}

}  // namespace

std::unique_ptr<HeroAttacks> MageAttacks::clone() const {
  return std::make_unique<MageAttacks>(*this);
}

void MageAttacks::fields(eng::FieldVisitor& v) {
  v.field("fire1", fire1);
  v.field("fire2", fire2);
  v.field("ice1", ice1);
  v.field("ice2", ice2);
  v.field("wind1", wind1);
  v.field("wind2", wind2);
  v.field("firewall1", firewall1);
  v.field("firewall2", firewall2);
  v.field("firewall3", firewall3);
  v.field("blizzard", blizzard);
  v.field("tornado", tornado);
  v.field("final", final);
  v.field("noManaSign", noManaSign);
  v.field("fireSpeed", fireSpeed);
  v.field("iceSpeed", iceSpeed);
  v.field("windSpeed", windSpeed);
  v.field("finalSpeed", finalSpeed);
  v.field("timeBlizzard", timeBlizzard);
  v.field("tickBlizzard", tickBlizzard);
}

void MageAttacks::loadAssets(eng::Assets&) {
  for (const Cast& c : kCasts) {
    const eng::TemplateRef& ref = this->*c.templ;
    const char* needed = c.behaviour ? c.behaviour : "Bolt";
    const std::string expected =
        std::string("the template of ") + c.what + ", with a " + needed + " on its object";
    if (!ref) throw eng::AssetFieldError(c.field, expected + ", but the field names none");
    const eng::Object& o = ref.tpl->root();
    // Entries with a class name are matched by that name; the six bolts have none and are looked
    // up by type instead.
    if (c.behaviour ? !HasClass(o, c.behaviour) : !o.get<Bolt>())
      throw eng::AssetFieldError(c.field,
                                 expected + ", but template \"" + ref.tpl->name + "\" has none");
  }
}

void MageAttacks::usedAnimStates(std::vector<std::string>& out) const {
  for (const char* s : kAttackStates) out.emplace_back(s);
}

void MageAttacks::Step(Player& hero) {
  AttackStart(hero);
  // The animator's flag was raised by BeginAttack, possibly in this same frame. Release runs
  // before end, so a jump pressed in the very frame the spell is due still lets it out.
  if (hero.animator().getBool("isAttack")) {
    AttackRelease(hero);
    AttackEnd(hero);
  }
}

bool MageAttacks::InAttackState(const Player& hero) {
  for (const char* s : kAttackStates)
    if (hero.animator().isState(s)) return true;
  return false;
}

// Any level other than 2 gives the first bolt. The pointer may lead to an empty reference, so
// callers test both the pointer and what it points to.
const eng::TemplateRef* MageAttacks::BasicBoltTemplate(const Player& hero) const {
  switch (hero.basicAttack) {
    case Player::kFire:
      return hero.fireLevel == 2 ? &fire2 : &fire1;
    case Player::kIce:
      return hero.iceLevel == 2 ? &ice2 : &ice1;
    case Player::kWind:
      return hero.windLevel == 2 ? &wind2 : &wind1;
    default:
      return nullptr;
  }
}

// hero.isAttack bars further starts, while the animator's copy lets Step run the release and the
// end; both have to be raised together.
void MageAttacks::BeginAttack(Player& hero, int skill) {
  hero.isAttack = true;
  isFiring = true;
  skillId = skill;
  hero.animator().setBool("isAttack", true);
}

bool MageAttacks::AreaCost(int area, float& cost) const {
  switch (area) {
    case Player::kFire:
      return CostOf<Firewall>(firewall2, cost);
    case Player::kIce:
      return CostOf<BlizzardGenerator>(blizzard, cost);
    case Player::kWind:
      return CostOf<Tornado>(tornado, cost);
    default:
      return false;
  }
}

void MageAttacks::TryAreaStart(Player& hero, bool key, bool owned, int area) {
  // The key state is stored before any return, so this must run every frame for every area, even
  // during an attack. Otherwise a key held all along would later look freshly pressed and show the
  // sign again.
  const bool pressed = key && !areaKeyHeld[area];
  areaKeyHeld[area] = key;
  float cost = 0;
  if (!key || !owned || !AreaCost(area, cost)) return;
  // Mana equal to the cost is enough. A key kept down keeps trying, so the spell starts without a
  // new press once the mana suffices.
  if (hero.mana < cost) {
    // Told once a press, also while another attack is under way: it could not start anyway.
    if (pressed) ShowNoManaSign(hero);
    return;
  }
  if (hero.isAttack) return;
  hero.mana -= cost;
  BeginAttack(hero, 2);
  hero.areaAttack = area;
}

void MageAttacks::ShowNoManaSign(Player& hero) {
  if (!noManaSign) return;
  eng::Scene& scene = hero.scene();
  // Removes the sign shown before, so that quick presses do not pile up several over his head.
  if (eng::Object* old = noManaShown.get()) scene.remove(*old);
  const eng::Vec3 p = hero.object().position();
  // A child of the hero, so it keeps over his head as he walks on.
  noManaShown = &scene.spawn(noManaSign, {p.x, p.y + kSignHeight, 0}, 0, &hero.object());
}

void MageAttacks::AttackStart(Player& hero) {
  // 1. Basic bolt.
  if (!hero.isAttack && hero.key_bAttack) {
    const eng::TemplateRef* tpl = BasicBoltTemplate(hero);
    const Bolt* bolt = tpl && *tpl ? tpl->tpl->root().get<Bolt>() : nullptr;
    // Paid at the start, not at the release. There is no sign for a bolt he cannot afford; the
    // press simply has no effect.
    if (bolt && hero.mana >= bolt->manaConsum) {
      hero.mana -= bolt->manaConsum;
      BeginAttack(hero, 1);
    }
  }
  // 2-4. Area spells; the fire wall costs what its centre piece costs.
  TryAreaStart(hero, hero.key_aFire, hero.isAreaFire, Player::kFire);
  // The order sets the priority when several keys are down: once one attack has begun,
  // hero.isAttack stops the later ones. Their mana check still runs, against what the first has
  // left.
  TryAreaStart(hero, hero.key_aIce, hero.isAreaIce, Player::kIce);
  TryAreaStart(hero, hero.key_aWind, hero.isAreaWind, Player::kWind);
  // 5. Final beam: a charge instead of mana.
  if (!hero.isAttack && hero.key_final && hero.isFinalAttack >= 1 && final) {
    hero.isFinalAttack -= 1;
    BeginAttack(hero, 3);
  }
}

eng::Object& MageAttacks::SpawnCopy(Player& hero, const eng::TemplateRef& tpl, float x, float y) {
  return hero.scene().spawn(tpl, eng::Vec3{x, y, 0}, hero.object().rotation());
}

void MageAttacks::Launch(eng::Object& copy, float vx) {
  if (auto* b = copy.get<eng::Body>()) b->setVelocity({vx, 0});
}

void MageAttacks::AttackRelease(Player& hero) {
  // The state check is needed because the animator may still be in another state just after the
  // start, with a time already past one half that says nothing about this attack.
  if (!isFiring || hero.animator().normalizedTime() < 0.5f || !InAttackState(hero)) return;
  // Lowered before the branches, so each attack gets one release, even when a branch returns early
  // without a spell.
  isFiring = false;
  const eng::Vec3 p = hero.object().position();
  const float s = hero.facing();
  // The hero's own speed is added to the launch speed so that he does not catch up with his spell:
  // facing left at speed 3 with a launch speed of 8, it flies at -11.
  const float v = std::fabs(hero.velocity().x);
  const float power = hero.power;

  if (skillId == 3) {
    if (!final) return;
    Launch(SpawnCopy(hero, final, p.x + 0.5f * s, p.y + 0.2f), s * (v + finalSpeed));
    RaiseCue(hero.scene(), Cue::audio_laser);
    GameState::of(hero.scene()).kickCamera();
  } else if (skillId == 2) {
    if (hero.areaAttack == Player::kWind) {
      if (!tornado) return;
      eng::Object& c = SpawnCopy(hero, tornado, p.x + s, p.y + 1.2f);
      // Scales the power set in the template: 2 there and 1.5 on the hero make 3. The blizzard
      // below instead has its power replaced by the hero's.
      if (Tornado* t = c.get<Tornado>()) t->power *= power;
      RaiseCue(hero.scene(), Cue::audio_wind_area);
      Launch(c, s * (v + windSpeed));
    } else if (hero.areaAttack == Player::kIce) {
      if (!blizzard) return;
      eng::Object& c = SpawnCopy(hero, blizzard, p.x + 2.5f * s, p.y + 3.0f);
      if (BlizzardGenerator* b = c.get<BlizzardGenerator>()) b->power = power;
    } else if (hero.areaAttack == Player::kFire) {
      // firewall1 is always the leftmost piece, firewall3 the rightmost.
      const float left = s > 0 ? p.x + 1 : p.x - 3;
      // The wall covers one to three units in front on either side: with the hero at x 10 the
      // pieces stand at 11, 12, 13 facing right and at 7, 8, 9 facing left.
      const eng::TemplateRef* pieces[] = {&firewall1, &firewall2, &firewall3};
      for (int i = 0; i < 3; ++i) {
        if (!*pieces[i]) continue;
        eng::Object& c = SpawnCopy(hero, *pieces[i], left + static_cast<float>(i), p.y + 0.1f);
        if (Firewall* w = c.get<Firewall>()) w->power *= power;
      }
      RaiseCue(hero.scene(), Cue::audio_fire_area);
    }
  } else if (skillId == 1) {
    // Chosen again now: a gem taken since the start releases the new element's bolt.
    const eng::TemplateRef* tpl = BasicBoltTemplate(hero);
    // The mana was taken for the bolt chosen at the start and is not adjusted if the element has
    // changed since.
    if (!tpl || !*tpl) return;
    eng::Object& c = SpawnCopy(hero, *tpl, p.x + 0.5f * s, p.y + 0.2f);
    if (Bolt* b = c.get<Bolt>()) b->power *= power;
    float speed = 0;
    switch (hero.basicAttack) {
      case Player::kFire:
        RaiseCue(hero.scene(), Cue::audio_fire);
        speed = fireSpeed;
        break;
      case Player::kIce:
        RaiseCue(hero.scene(), hero.iceLevel == 2 ? Cue::audio_ice_area : Cue::audio_ice);
        speed = iceSpeed;
        break;
      // Only wind gets here, since BasicBoltTemplate gives null for an unknown element and the
      // branch has already returned.
      default:
        RaiseCue(hero.scene(), Cue::audio_wind);
        speed = windSpeed;
        break;
    }
    Launch(c, s * (v + speed));
  }
}

void MageAttacks::AttackEnd(Player& hero) {
  eng::Animator& anim = hero.animator();
  if (anim.normalizedTime() >= 1.0f && InAttackState(hero)) {
    anim.setBool("isAttack", false);
    hero.isAttack = false;
  }
  eng::Input* in = hero.scene().services().input;
  // A jump ends the attack at any point. Before the halfway mark no spell appears, and the mana or
  // charge stays spent; isFiring may remain up, but Step does not look at it until the next
  // BeginAttack.
  if (in && in->buttonWentDown("Jump")) {
    anim.setBool("isAttack", false);
    hero.isAttack = false;
  }
}

}  // namespace game
