/*
 * Takes a fireball from flight through its burst and out of the scene. Setup fetches its parts and
 * opens the layer filter; its speed comes from outside. A trigger contact halts it and raises
 * "isHit" on the animator, and the check made each frame then removes the object once the burst
 * state has played through.
 */
#include "game/monsters/MonsterAttackImpFire.h"

#include <stdexcept>

#include "engine/anim/Animator.h"
#include "engine/assets/Assets.h"
#include "engine/core/Object.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMatrix.h"
#include "engine/render/Sprite.h"
#include "game/state/Cue.h"

namespace game {

ENG_REGISTER(MonsterAttackImpFire);

namespace {
constexpr int kMonsterEffectLayer = 9;
/// The monsters, the hero's spells, the other attack objects, doors and pickups: a fireball
/// flies through all of them.
constexpr int kPassedLayers[] = {6, 7, 9, 11, 13};
// Has to name the state that "isHit" leads into: the fireball is removed only when this state has
// played through.
constexpr const char* kBurstState = "Monster_Attack_ImpFire_Hit";
}  // namespace

void MonsterAttackImpFire::fields(eng::FieldVisitor& v) {
  v.field("power", power, eng::Range::atLeast(0));
}

void MonsterAttackImpFire::loadAssets(eng::Assets& assets) {
  const eng::Object& o = object();
  const eng::Collider* c = o.get<eng::Collider>();
  const eng::Animator* a = o.get<eng::Animator>();
  if (!o.get<eng::Body>() || !c || !c->trigger || !o.get<eng::Sprite>() || !a)
    throw std::invalid_argument(
        "a Body, a Collider with \"trigger\": true, a Sprite and an Animator on the fireball's "
        "object: it flies, stops, faces its way and bursts with them");
  if (!a->graph() && a->graphName.empty()) return;  // the animator reports that itself
  // An attached graph is used as it is; otherwise the named one is fetched, so the parameter check
  // works in both cases.
  const eng::AnimGraph& g = a->graph() ? *a->graph() : assets.animGraph(a->graphName);
  int hit = g.parameterIndex("isHit");
  // A negative index means the graph has no such parameter; this is tested first because the index
  // is then cast to unsigned for the lookup.
  if (hit < 0 || g.parameters[static_cast<std::size_t>(hit)].type != eng::AnimParameter::Type::Bool)
    throw std::invalid_argument("a bool parameter \"isHit\" in graph '" + g.name +
                                "': it leads the fireball into its burst");
}

void MonsterAttackImpFire::usedAnimStates(std::vector<std::string>& out) const {
  out.emplace_back(kBurstState);
}

void MonsterAttackImpFire::setup() {
  anim = object().get<eng::Animator>();
  fire = object().get<eng::Body>();
  coll = object().get<eng::Collider>();
  PassThroughMonsterSide();
}

void MonsterAttackImpFire::onTriggerBegin(eng::Object&) { Burst(); }
void MonsterAttackImpFire::onTriggerStay(eng::Object&) { Burst(); }

void MonsterAttackImpFire::frame() { EndWhenPlayedThrough(); }

// The switch works on pairs of layers, not on this one object: whatever sits on layer 9 stops
// meeting layers 6, 7, 11 and 13, and also others on 9.
void MonsterAttackImpFire::PassThroughMonsterSide() {
  // A global switch, made by the first fireball: asking again would only re-filter every world.
  for (int layer : kPassedLayers)
    if (eng::LayerMatrix::collides(kMonsterEffectLayer, layer))
      eng::LayerMatrix::setCollision(kMonsterEffectLayer, layer, false);
}

// Both contact callbacks end here. Switching the collider off stops a lasting contact from raising
// the sound cue again on every step.
void MonsterAttackImpFire::Burst() {
  coll->setEnabled(false);
  anim->setBool("isHit", true);
  fire->setVelocity({0, 0});
  RaiseCue(scene(), Cue::audio_fire_hit);
}

void MonsterAttackImpFire::EndWhenPlayedThrough() {
  if (anim->playedThrough(kBurstState)) scene().remove(object());
}

}  // namespace game
