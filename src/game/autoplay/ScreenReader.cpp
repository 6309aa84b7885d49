#include "game/autoplay/ScreenReader.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"

namespace game {

namespace {

std::vector<SeenThing> seenWithTag(const eng::Scene& scene, std::string_view tag) {
  std::vector<SeenThing> out;
  for (eng::Object* o : scene.findAllWithTag(tag))
    if (o->active() && !o->removing()) out.push_back({o->serial(), o->name(), o->position().xy()});
  return out;
}

}  // namespace

void ScreenReader::findUi(const eng::Scene& scene) {
  // A new scene starts its clock again from 0, so a clock that went back means another scene
  // even at the same address.
  if (uiOf_ == &scene && scene.clock().time >= uiTime_) {
    uiTime_ = scene.clock().time;
    return;
  }
  uiOf_ = &scene;
  uiTime_ = scene.clock().time;
  buttons_.clear();
  texts_.clear();
  ledges_.clear();
  for (const eng::Object* o : scene.objects()) {
    // Platforms stay where they are for the whole scene, like the buttons.
    if (const auto* box = o->get<eng::Collider>(); box && o->tag() == "PlatformFloating") {
      const eng::Vec2 c = o->position().xy() + box->offset;
      ledges_.push_back({c.x - box->size.x / 2, c.x + box->size.x / 2, c.y + box->size.y / 2});
    }
    if (o->get<eng::UiButton>() && o->get<eng::UiRect>()) buttons_.push_back(o);
    if (o->get<eng::UiText>()) texts_.push_back(o);
  }
}

ScreenView ScreenReader::read(const eng::Scene& scene) {
  findUi(scene);
  ScreenView v;
  v.scene = scene.name();
  v.time = scene.clock().time;
  if (const eng::Object* hero = scene.findWithTag("Player"); hero && hero->active()) {
    v.hero = hero->position().xy();
    if (const auto* sprite = hero->get<eng::Sprite>()) v.heroFacingLeft = sprite->flipX;
  }
  v.ledges = ledges_;
  v.monsters = seenWithTag(scene, "Monster");
  v.threats = seenWithTag(scene, "Monster_Effect");
  // Pickups by name: coins carry no tag.
  for (const eng::Object* o : scene.objects())
    if (o->name().rfind("Item_", 0) == 0 && o->active() && !o->removing())
      v.pickups.push_back({o->serial(), o->name(), o->position().xy()});
  for (const eng::Object* o : buttons_) {
    const auto* button = o->get<eng::UiButton>();
    if (!o->active() || !button->enabled) continue;
    eng::UiBox b = o->get<eng::UiRect>()->screenRect();
    v.buttons[o->name()] = {{b.x + b.w / 2, b.y + b.h / 2}, button->pressable()};
  }
  for (const eng::Object* o : texts_) {
    const auto* text = o->get<eng::UiText>();
    if (!o->active() || !text->enabled) continue;
    std::string key = (o->parent() ? o->parent()->name() : std::string()) + "/" + o->name();
    v.texts.emplace(std::move(key), text->text);
  }
  return v;
}

}  // namespace game
