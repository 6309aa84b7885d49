#include "game/autoplay/ScreenReader.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"

namespace game {

namespace {

// Looks between two measurings of the buttons (a second at 60 frames a second).
constexpr int kLooksPerPlacing = 60;

// Pickups that carry no tag (coins, gold, element gems), by the names they bear in the field.
constexpr const char* kUntaggedPickups[] = {
    "Item_Coin(Clone)", "Item_Gold(Clone)", "Item_Fire(Clone)", "Item_Ice(Clone)",
    "Item_Wind(Clone)", "Item_Fire",        "Item_Ice",         "Item_Wind"};

bool Seen(const eng::Object* o) { return o->active() && !o->removing(); }

void Add(std::vector<SeenThing>& out, const std::vector<eng::Object*>& objects) {
  for (const eng::Object* o : objects)
    if (Seen(o)) out.push_back({o->serial(), o->name(), o->position().xy()});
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
    const auto* button = o->get<eng::UiButton>();
    const auto* rect = o->get<eng::UiRect>();
    if (button && rect) buttons_.push_back({o, button, rect, {}});
    if (const auto* text = o->get<eng::UiText>())
      texts_.push_back(
          {o, text, (o->parent() ? o->parent()->name() : std::string()) + "/" + o->name()});
  }
  // In key order, so that each look fills its map from the end without searching.
  std::stable_sort(texts_.begin(), texts_.end(),
                   [](const TextSlot& a, const TextSlot& b) { return a.key < b.key; });
  looksSincePlaced_ = kLooksPerPlacing;
}

void ScreenReader::placeButtons() {
  if (++looksSincePlaced_ < kLooksPerPlacing) return;
  looksSincePlaced_ = 0;
  for (ButtonSlot& b : buttons_) {
    const eng::UiBox r = b.rect->screenRect();
    b.centre = {r.x + r.w / 2, r.y + r.h / 2};
  }
}

ScreenView ScreenReader::read(const eng::Scene& scene) {
  findUi(scene);
  placeButtons();
  ScreenView v;
  v.scene = scene.name();
  v.time = scene.clock().time;
  if (const eng::Object* hero = scene.findWithTag("Player"); hero && hero->active()) {
    v.hero = hero->position().xy();
    if (const auto* sprite = hero->get<eng::Sprite>()) v.heroFacingLeft = sprite->flipX;
  }
  v.ledges = ledges_;
  Add(v.monsters, scene.findAllWithTag("Monster"));
  Add(v.threats, scene.findAllWithTag("Monster_Effect"));
  Add(v.pickups, scene.findAllWithTag("Item"));
  for (const char* name : kUntaggedPickups) Add(v.pickups, scene.findAllNamed(name));
  std::sort(v.pickups.begin(), v.pickups.end(),
            [](const SeenThing& a, const SeenThing& b) { return a.id < b.id; });
  for (const ButtonSlot& b : buttons_) {
    if (!b.button->enabled || !b.object->active()) continue;
    v.buttons[b.object->name()] = {b.centre, b.button->pressable()};
  }
  for (const TextSlot& t : texts_) {
    if (!t.text->enabled || !t.object->active()) continue;
    v.texts.emplace_hint(v.texts.end(), t.key, t.text->text);
  }
  return v;
}

}  // namespace game
