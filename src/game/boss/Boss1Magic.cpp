/*
 * Runs a boss magic from its first contact to its removal. loadAssets refuses an object that lacks
 * the needed parts, and setup keeps pointers to them that the later methods use unchecked. Trigger
 * contacts go through Touch, which raises the cue and, for a kind with a burst state, stops the
 * flight; frame removes the object once its animation has played through. A null hitState in kind_
 * switches off the whole stopping path.
 */
#include "game/boss/Boss1Magic.h"

#include <stdexcept>

#include "engine/anim/Animator.h"
#include "engine/assets/Assets.h"
#include "engine/core/Object.h"
#include "engine/core/Range.h"
#include "engine/core/Scene.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMatrix.h"
#include "engine/render/Sprite.h"

namespace game {

namespace {
constexpr int kMonsterEffectLayer = 9;
/// The monsters, the hero's spells, the other attack objects, doors and pickups: a magic
/// passes through all of them.
constexpr int kPassedLayers[] = {6, 7, 9, 11, 13};
}  // namespace

void Boss1Magic::fields(eng::FieldVisitor& v) { v.field("power", power, eng::Range::atLeast(0)); }

void Boss1Magic::loadAssets(eng::Assets& assets) {
  const eng::Object& o = object();
  const eng::Body* b = o.get<eng::Body>();
  const eng::Collider* c = o.get<eng::Collider>();
  const eng::Animator* a = o.get<eng::Animator>();
  const std::string missing = !b || b->type != eng::Body::kDynamic ? "a dynamic Body"
                              : !c || c->shape != eng::Collider::kCapsule || !c->trigger
                                  ? "a capsule Collider with \"trigger\": true"
                              : !o.get<eng::Sprite>() ? "a Sprite"
                              : !a                    ? "an Animator"
                                                      : "";
  if (!missing.empty())
    throw std::invalid_argument(missing + " on the magic's object: it flies and hits with it");
  // A magic without a burst never sets "isHit" (see Touch), so its graph need not have it.
  if (!kind_.hitState) return;
  if (!a->graph() && a->graphName.empty()) return;  // the animator reports that itself
  const eng::AnimGraph& g = a->graph() ? *a->graph() : assets.animGraph(a->graphName);
  const int hit = g.parameterIndex("isHit");
  if (hit < 0 || g.parameters[static_cast<std::size_t>(hit)].type != eng::AnimParameter::Type::Bool)
    throw std::invalid_argument("a bool parameter \"isHit\" in graph '" + g.name +
                                "': it leads the magic into its burst");
}

void Boss1Magic::usedAnimStates(std::vector<std::string>& out) const {
  if (kind_.hitState) out.emplace_back(kind_.hitState);
}

void Boss1Magic::setup() {
  anim = object().get<eng::Animator>();
  blade = object().get<eng::Body>();
  sprite = object().get<eng::Sprite>();
  coll = object().get<eng::Collider>();
  PassThroughMonsterSide();
}

void Boss1Magic::onTriggerBegin(eng::Object&) { Touch(); }
void Boss1Magic::onTriggerStay(eng::Object&) { Touch(); }

void Boss1Magic::frame() { EndWhenPlayedThrough(); }

Boss1Magic* Boss1Magic::Of(eng::Object& o) {
  // The cast to the base class finds any of the concrete magics, so the caller need not know which
  // one it holds.
  for (const auto& c : o.components())
    if (auto* m = dynamic_cast<Boss1Magic*>(c.get())) return m;
  return nullptr;
}

void Boss1Magic::PassThroughMonsterSide() {
  // A global switch, made by the first attack object: asking again would only re-filter.
  for (int layer : kPassedLayers)
    if (eng::LayerMatrix::collides(kMonsterEffectLayer, layer))
      eng::LayerMatrix::setCollision(kMonsterEffectLayer, layer, false);
}

void Boss1Magic::Touch() {
  if (kind_.hitState) {
    // With the capsule off, the burst that plays where the magic stopped makes no new contacts.
    coll->setEnabled(false);
    anim->setBool("isHit", true);
    blade->setVelocity({0, 0});
  }
  RaiseCue(scene(), kind_.cue);
}

void Boss1Magic::EndWhenPlayedThrough() {
  // A stopping magic waits for its burst by name, since its flight clip may pass 1.0 before it has
  // hit anything.
  const bool done =
      kind_.hitState ? anim->playedThrough(kind_.hitState) : anim->normalizedTime() >= 1.0f;
  if (done) scene().remove(object());
}

}  // namespace game
