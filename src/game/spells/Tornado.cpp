#include "game/spells/Tornado.h"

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

ENG_REGISTER(Tornado);

namespace {
constexpr int kSpellLayer = 7;
/// The hero, its own spells, the monsters' attack objects, doors and pickups. Unlike a bolt it
/// leaves the test room's items touchable, and each one counts as a contact.
constexpr int kPassedLayers[] = {3, 7, 9, 11, 13};
/// The contact that stops it: it sweeps through the ones before.
constexpr int kStoppingContact = 5;
constexpr const char* kEndState = "wind2_3_end";
}  // namespace

void Tornado::fields(eng::FieldVisitor& v) {
  v.field("power", power, eng::Range::atLeast(0));
  v.field("manaConsum", manaConsum, eng::Range::atLeast(0));
}

void Tornado::loadAssets(eng::Assets& assets) {
  const eng::Object& o = object();
  const eng::Collider* c = o.get<eng::Collider>();
  const eng::Animator* a = o.get<eng::Animator>();
  if (!o.get<eng::Body>() || !c || !c->trigger || !o.get<eng::Sprite>() || !a)
    throw std::invalid_argument(
        "a Body, a Collider with \"trigger\": true, a Sprite and an Animator on the tornado's "
        "object: it travels, sweeps and ends with them");
  if (!a->graph() && a->graphName.empty()) return;  // the animator reports that itself
  const eng::AnimGraph& g = a->graph() ? *a->graph() : assets.animGraph(a->graphName);
  int hit = g.parameterIndex("isHit");
  if (hit < 0 || g.parameters[static_cast<std::size_t>(hit)].type != eng::AnimParameter::Type::Bool)
    throw std::invalid_argument("a bool parameter \"isHit\" in graph '" + g.name +
                                "': it leads the tornado into its end");
}

void Tornado::usedAnimStates(std::vector<std::string>& out) const { out.emplace_back(kEndState); }

void Tornado::setup() {
  anim = object().get<eng::Animator>();
  wind = object().get<eng::Body>();
  sprite = object().get<eng::Sprite>();
  coll = object().get<eng::Collider>();
  initSpeed = wind->velocity().x;
  FaceTravel();
  PassThroughFriends();
}

void Tornado::physicsStep() { wind->setVelocity({initSpeed, 0}); }

void Tornado::onTriggerBegin(eng::Object& other) { Sweep(other); }

void Tornado::frame() { EndWhenPlayedThrough(); }

void Tornado::FaceTravel() {
  if (initSpeed < 0) sprite->flipX = true;
}

void Tornado::PassThroughFriends() {
  // A global switch, made by the first spell: asking again would only re-filter every world.
  for (int layer : kPassedLayers)
    if (eng::LayerMatrix::collides(kSpellLayer, layer))
      eng::LayerMatrix::setCollision(kSpellLayer, layer, false);
}

void Tornado::Sweep(const eng::Object& other) {
  if (other.tag() == "Platform" || other.tag() == "PlatformFloating") {
    Stop();
    return;
  }
  hit_count += 1;
  if (hit_count >= kStoppingContact) {
    Stop();
    RaiseCue(scene(), Cue::audio_wind_hit);
  }
}

void Tornado::Stop() {
  coll->setEnabled(false);
  anim->setBool("isHit", true);
  initSpeed = 0;
}

void Tornado::EndWhenPlayedThrough() {
  if (anim->playedThrough(kEndState)) scene().remove(object());
}

}  // namespace game
