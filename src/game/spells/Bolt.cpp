#include "game/spells/Bolt.h"

#include <stdexcept>

#include "engine/anim/Animator.h"
#include "engine/assets/Assets.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMatrix.h"
#include "engine/render/Sprite.h"

namespace game {

namespace {
constexpr int kSpellLayer = 7;
/// The hero, its own spells, the monsters' attack objects, doors, pickups and test items: a
/// bolt flies through all of them.
constexpr int kPassedLayers[] = {3, 7, 9, 11, 13, 14};
}  // namespace

void Bolt::fields(eng::FieldVisitor& v) {
  v.field("power", power);
  v.field("manaConsum", manaConsum);
}

void Bolt::loadAssets(eng::Assets& assets) {
  const eng::Object& o = object();
  const eng::Collider* c = o.get<eng::Collider>();
  const eng::Animator* a = o.get<eng::Animator>();
  std::string missing = !o.get<eng::Body>()     ? "a Body"
                        : !c                    ? "a Collider"
                        : !c->trigger           ? "a Collider with \"trigger\": true"
                        : !o.get<eng::Sprite>() ? "a Sprite"
                        : !a                    ? "an Animator"
                                                : "";
  if (!missing.empty())
    throw std::invalid_argument(missing + " on the bolt's object: it flies and stops with it");
  if (!a->graph() && a->graphName.empty()) return;  // the animator reports that itself
  // The animator may come after the bolt in the list; the graph is cached either way.
  const eng::AnimGraph& g = a->graph() ? *a->graph() : assets.animGraph(a->graphName);
  int hit = g.parameterIndex("isHit");
  if (hit < 0 || g.parameters[static_cast<std::size_t>(hit)].type != eng::AnimParameter::Type::Bool)
    throw std::invalid_argument("a bool parameter \"isHit\" in graph '" + g.name +
                                "': it leads the bolt into its impact");
}

void Bolt::usedAnimStates(std::vector<std::string>& out) const { out.emplace_back(kind_.endState); }

void Bolt::setup() {
  anim = object().get<eng::Animator>();
  body_ = object().get<eng::Body>();
  sprite = object().get<eng::Sprite>();
  coll = object().get<eng::Collider>();
  initSpeed = body_->velocity().x;
  FaceFlight();
  PassThroughFriends();
}

void Bolt::physicsStep() { body_->setVelocity({initSpeed, 0}); }

void Bolt::onTriggerBegin(eng::Object&) { Hit(); }
void Bolt::onTriggerStay(eng::Object&) { Hit(); }

void Bolt::frame() { EndWhenPlayedThrough(); }

void Bolt::FaceFlight() {
  // The art faces right; a bolt thrown with no speed at all keeps it so.
  if (initSpeed < 0) sprite->flipX = true;
}

void Bolt::PassThroughFriends() {
  // A global switch, made by the first bolt: asking again would only re-filter every world.
  for (int layer : kPassedLayers)
    if (eng::LayerMatrix::collides(kSpellLayer, layer))
      eng::LayerMatrix::setCollision(kSpellLayer, layer, false);
}

void Bolt::Hit() {
  coll->setEnabled(false);
  anim->setBool("isHit", true);
  initSpeed = 0;
  RaiseCue(scene(), kind_.hitCue);
}

void Bolt::EndWhenPlayedThrough() {
  if (anim->playedThrough(kind_.endState)) scene().remove(object());
}

}  // namespace game
