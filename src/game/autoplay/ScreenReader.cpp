#include "game/autoplay/ScreenReader.h"

#include <algorithm>
#include <map>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "game/state/MonsterBase.h"
#include "game/state/MonsterBlow.h"

namespace game {

namespace {

// Looks between two measurings of the buttons (a second at 60 frames a second).
constexpr int kLooksPerPlacing = 60;

// Pickups that carry no tag (coins, gold, element gems), by the names they bear in the field.
const eng::KeptName kUntaggedPickups[] = {
    eng::KeptName("Item_Coin(Clone)"), eng::KeptName("Item_Gold(Clone)"),
    eng::KeptName("Item_Fire(Clone)"), eng::KeptName("Item_Ice(Clone)"),
    eng::KeptName("Item_Wind(Clone)"), eng::KeptName("Item_Fire"),
    eng::KeptName("Item_Ice"),         eng::KeptName("Item_Wind")};
const eng::KeptTag kPlayer{"Player"}, kMonster{"Monster"}, kBlow{"Monster_Effect"}, kItem{"Item"};

bool Seen(const eng::Object* o) { return o->active() && !o->removing(); }

// The view's entry for `group` while something shows in it (made when it comes, erased when
// it goes); null while nothing does.
template <class Map, class Group>
typename Map::mapped_type* Show(Map& map, Group& group, bool shows) {
  if (!shows) {
    if (group.entry) map.erase(group.key);
    group.entry = nullptr;
  } else if (!group.entry) {
    group.entry = &map.try_emplace(group.key).first->second;
  }
  return group.entry;
}

// Puts each slot in the group of its key, the groups in the order their keys first came.
template <class Group, class Slot>
void AddToGroup(std::vector<Group>& groups, std::map<std::string, std::size_t>& index,
                std::string key, Slot slot) {
  auto [it, fresh] = index.try_emplace(key, groups.size());
  if (fresh) {
    groups.emplace_back();
    groups.back().key = std::move(key);
  }
  groups[it->second].slots.push_back(slot);
}

}  // namespace

std::string_view ScreenReader::keep(const eng::Object& o, const std::vector<SeenThing>& before,
                                    std::size_t at) {
  // Nearly always the same object as at this place in the last look, its name kept then.
  if (at < before.size() && before[at].id == o.serial() && before[at].name == o.name())
    return before[at].name;
  return keep(o);
}

std::string_view ScreenReader::keep(const eng::Object& o) {
  std::string_view& kept = nameOf_[o.serial()];
  // Checked each time all the same: an object may be renamed.
  if (kept != o.name()) kept = *names_.insert(o.name()).first;
  return kept;
}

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
  view_.buttons.clear();
  view_.texts.clear();
  view_.ledges.clear();
  nameOf_.clear();
  std::map<std::string, std::size_t> buttonIndex, textIndex;
  for (const eng::Object* o : scene.objects()) {
    // Platforms stay where they are for the whole scene, like the buttons.
    if (const auto* box = o->get<eng::Collider>(); box && o->tag() == "PlatformFloating") {
      const eng::Vec2 c = o->position().xy() + box->offset;
      view_.ledges.push_back({c.x - box->size.x / 2, c.x + box->size.x / 2, c.y + box->size.y / 2});
    }
    const auto* button = o->get<eng::UiButton>();
    const auto* rect = o->get<eng::UiRect>();
    if (button && rect)
      AddToGroup(buttons_, buttonIndex, o->name(), ButtonSlot{o, button, rect, {}});
    if (const auto* text = o->get<eng::UiText>())
      AddToGroup(texts_, textIndex,
                 (o->parent() ? o->parent()->name() : std::string()) + "/" + o->name(),
                 TextSlot{o, text});
  }
  looksSincePlaced_ = kLooksPerPlacing;
}

void ScreenReader::placeButtons() {
  if (++looksSincePlaced_ < kLooksPerPlacing) return;
  looksSincePlaced_ = 0;
  for (Buttons& g : buttons_)
    for (ButtonSlot& b : g.slots) {
      const eng::UiBox r = b.rect->screenRect();
      b.centre = {r.x + r.w / 2, r.y + r.h / 2};
    }
}

void ScreenReader::showButtons() {
  for (Buttons& g : buttons_) {
    const ButtonSlot* shown = nullptr;
    for (const ButtonSlot& b : g.slots)
      if (b.button->enabled && b.object->active()) shown = &b;
    if (SeenButton* seen = Show(view_.buttons, g, shown != nullptr))
      *seen = {shown->centre, shown->button->pressable()};
  }
}

void ScreenReader::showTexts() {
  for (Texts& g : texts_) {
    const TextSlot* shown = nullptr;
    for (const TextSlot& t : g.slots)
      if (t.text->enabled && t.object->active()) {
        shown = &t;
        break;
      }
    // Its numbers are read again only when the text changed.
    if (SeenText* seen = Show(view_.texts, g, shown != nullptr);
        seen && seen->text != shown->text->text)
      ScreenView::Read(*seen, shown->text->text);
  }
}

void ScreenReader::add(std::vector<SeenThing>& out, const std::vector<eng::Object*>& objects,
                       std::string_view named) {
  for (const eng::Object* o : objects)
    if (Seen(o)) out.push_back({o->serial(), named, o->position().xy(), {}, {}});
}

void ScreenReader::addItems(std::vector<SeenThing>& out, const std::vector<eng::Object*>& items) {
  itemsBefore_.swap(items_);
  items_.clear();
  for (const eng::Object* o : items)
    if (Seen(o))
      items_.push_back(
          {o->serial(), keep(*o, itemsBefore_, items_.size()), o->position().xy(), {}, {}});
  out.insert(out.end(), items_.begin(), items_.end());
}

const ScreenView& ScreenReader::read(const eng::Scene& scene) {
  findUi(scene);
  placeButtons();
  ScreenView& v = view_;
  v.scene = scene.name();
  v.time = scene.clock().time;
  v.hero.reset();
  v.heroFacingLeft = false;
  if (const eng::Object* hero = scene.findWithTag(kPlayer); hero && hero->active()) {
    v.hero = hero->position().xy();
    if (const auto* sprite = hero->get<eng::Sprite>()) v.heroFacingLeft = sprite->flipX;
  }
  // The last look's figures, kept (with their room) to find names in.
  monstersBefore_.swap(v.monsters);
  threatsBefore_.swap(v.threats);
  v.monsters.clear();
  v.threats.clear();
  v.pickups.clear();
  for (const eng::Object* o : scene.everyWithTag(kMonster)) {
    if (!Seen(o)) continue;
    const auto* m = o->get<MonsterBase>();
    v.monsters.push_back({o->serial(),
                          keep(*o, monstersBefore_, v.monsters.size()),
                          o->position().xy(),
                          m ? std::optional(m->Sort()) : std::nullopt,
                          {}});
  }
  for (const eng::Object* o : scene.everyWithTag(kBlow)) {
    if (!Seen(o)) continue;
    const auto* b = o->get<MonsterBlow>();
    v.threats.push_back({o->serial(), keep(*o, threatsBefore_, v.threats.size()),
                         o->position().xy(), std::nullopt,
                         b ? std::optional(b->sort()) : std::nullopt});
  }
  addItems(v.pickups, scene.everyWithTag(kItem));
  // Found by their name, which needs no keeping: it is one of ours.
  for (const eng::KeptName& name : kUntaggedPickups)
    add(v.pickups, scene.everyNamed(name), name.text());
  std::sort(v.pickups.begin(), v.pickups.end(),
            [](const SeenThing& a, const SeenThing& b) { return a.id < b.id; });
  showButtons();
  showTexts();
  return v;
}

}  // namespace game
