/*
 * Drives the play field's display in two passes a frame. The first finds the play canvas's
 * elements, keeps them until the canvas changes, and writes the hero's and the core's numbers into
 * them. The second lays out floating bars and edge pointers from three pools: it fills slots from
 * the front and hides the rest, so an object is spawned only when a slot is empty or was made from
 * another template. That pass needs the camera found at setup; without one it shows no bars or
 * pointers, while the fixed display is still written.
 */
#include "game/ui/BarControl.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "game/core/Core.h"
#include "game/player/Player.h"
#include "game/state/GameState.h"
#include "game/state/MonsterBase.h"
#include "game/ui/NumberText.h"
#include "game/ui/PlayCanvas.h"

namespace game {

ENG_REGISTER(BarControl);

namespace {

// Health and mana as shown: a value pushed below nothing by the last blow reads as empty.
float Shown(float value) { return std::max(value, 0.0f); }

// A share of a limit for a bar; a limit of 0 (or less) shows an empty bar.
float Fill(float value, float limit) { return limit > 0 ? Shown(value) / limit : 0.0f; }

// Only the value is held at 0, not the limit: -3 of 10 reads "0.0 / 10.0".
std::string Label(float value, float limit) {
  return OneDecimal(Shown(value)) + " / " + OneDecimal(limit);
}

// A spell's cost on its button: whole numbers without a decimal, "8" rather than "8.0".
std::string CostLabel(float cost) {
  const std::string s = OneDecimal(cost);
  return s.ends_with(".0") ? s.substr(0, s.size() - 2) : s;
}

void SetColor(eng::UiImage* image, eng::Color c) {
  if (image) image->color = c;
}

void SetFill(const std::vector<eng::UiImage*>& images, std::size_t image, float value) {
  if (eng::UiImage* fill = At(images, image)) fill->fillAmount = value;
}

}  // namespace

void BarControl::fields(eng::FieldVisitor& v) {
  v.field("Bar_hm", Bar_hm);
  v.field("Bar_h", Bar_h);
  v.field("MonsterPointerL", MonsterPointerL);
  v.field("MonsterPointerR", MonsterPointerR);
}

void BarControl::setup() { cam = scene().findComponent<eng::Camera>(); }

void BarControl::frame() { RefreshHud(); }

void BarControl::lateFrame() { RebuildFloating(); }

BarControl::HudElements* BarControl::Elements() {
  eng::Object* canvas = FindPlayCanvas(scene());
  if (!canvas) return nullptr;
  // The kept pointers are plain ones into this canvas, so they are reused only while the handle
  // still leads to the same object.
  if (hud.canvas.get() == canvas) return &hud;
  // Emptied before the search: an element the new canvas lacks must end up null, and elementIcons
  // is appended to, so old entries would shift the new ones.
  hud = {};
  hud.canvas = canvas;
  const std::vector<eng::UiImage*> images = Images(*canvas);
  hud.heroHealth = FindBar(images, kHeroHealthGroup, kBarFill);
  hud.heroMana = FindBar(images, kHeroManaGroup, kBarFill);
  hud.core = FindBar(images, kCoreGroup, kCoreBarFill);
  if (eng::UiImage* indicator = At(images, kElementIndicator)) {
    const std::vector<eng::UiImage*> icons = Images(indicator->object());
    // A missing icon is pushed as null, which keeps each place in step with the number RefreshHud
    // computes.
    for (std::size_t i = 0; i < kElementIcons; ++i)
      hud.elementIcons.push_back(At(icons, kFirstElementIcon + i));
  }
  // Fire, ice, wind: the same order as `owned` and the area numbers in RefreshHud.
  const std::size_t areaIcons[] = {kAreaFireIcon, kAreaIceIcon, kAreaWindIcon};
  for (int i = 0; i < 3; ++i)
    if (eng::UiImage* icon = At(images, areaIcons[i]))
      hud.areaTints[i] = At(Images(icon->object()), kAreaIconTint);
  const std::vector<eng::UiText*> texts = Texts(*canvas);
  hud.charges = At(texts, kChargesText);
  hud.coins = At(texts, kCoinText);
  if (const eng::Object* controls = canvas->child(kControlsName)) {
    for (int i = 0; i < 3; ++i)
      if (const eng::Object* b = controls->child(kAreaButtonNames[i]))
        hud.areaButtons[i] = {At(Images(*b), kButtonDimmed), At(Texts(*b), 0)};
    if (const eng::Object* b = controls->child(kFinalButtonName))
      hud.finalDimmed = At(Images(*b), kButtonDimmed);
  }
  return &hud;
}

BarControl::HudBar BarControl::FindBar(const std::vector<eng::UiImage*>& canvasImages,
                                       std::size_t group, std::size_t fill) {
  // `group` counts among the whole canvas's images, `fill` among the images of the group's own
  // object.
  eng::UiImage* root = At(canvasImages, group);
  if (!root) return {};
  return {At(Images(root->object()), fill), At(Texts(root->object()), 0)};
}

void BarControl::WriteBar(HudBar& bar, float value, float limit) {
  if (!bar.fill || !bar.label) return;
  bar.fill->fillAmount = Fill(value, limit);
  // The label is formatted again only when its numbers change.
  if (bar.written && bar.value == value && bar.limit == limit) return;
  bar.label->text = Label(value, limit);
  bar.value = value;
  bar.limit = limit;
  bar.written = true;
}

void BarControl::WriteSpellButton(SpellButton& button, const Player& hero, int area, bool owned) {
  float cost = 0;
  const bool priced = hero.AreaCost(area, cost);
  // The dimmed image is shown unless all three conditions hold: at a cost of 8, an owned spell is
  // dimmed with 7.9 mana and lit with exactly 8.
  if (button.dimmed) button.dimmed->enabled = !(owned && priced && hero.mana >= cost);
  // The label is formatted again only when the cost changes.
  if (!button.cost || (button.written && button.priced == priced && button.shownCost == cost))
    return;
  button.cost->text = priced ? CostLabel(cost) : "";
  button.priced = priced;
  button.shownCost = cost;
  button.written = true;
}

void BarControl::RefreshHud() {
  HudElements* e = Elements();
  if (!e) return;
  static const eng::KeptTag kPlayer{"Player"}, kCore{"Core"};
  eng::Object* heroObject = scene().findWithTag(kPlayer);
  eng::Object* coreObject = scene().findWithTag(kCore);
  Player* hero = heroObject ? heroObject->get<Player>() : nullptr;
  if (hero) {
    WriteBar(e->heroHealth, hero->health, hero->healthMax);
    WriteBar(e->heroMana, hero->mana, hero->manaMax);
    const int b = hero->basicAttack;
    const int levels[] = {hero->fireLevel, hero->iceLevel, hero->windLevel};
    // An element outside 0 to 2 counts as level 0, which keeps the array read in range and leaves
    // the icons as they were.
    const int v = b >= 0 && b <= 2 ? levels[b] : 0;
    if (v == 1 || v == 2) {
      // Two icons per element, so ice (1) at level 2 gives 2 * 1 + 2 - 1 = 3, the fourth icon; the
      // others turn fully transparent.
      const std::size_t lit = static_cast<std::size_t>(2 * b + v - 1);
      for (std::size_t i = 0; i < e->elementIcons.size(); ++i)
        SetColor(e->elementIcons[i], {1, 1, 1, i == lit ? 1.0f : 0.0f});
    }
    const bool owned[] = {hero->isAreaFire, hero->isAreaIce, hero->isAreaWind};
    for (int i = 0; i < 3; ++i) {
      SetColor(e->areaTints[i],
               owned[i] ? eng::Color{1, 1, 1, 1} : eng::Color{0.5f, 0.5f, 0.5f, 0.5f});
      WriteSpellButton(e->areaButtons[i], *hero, i, owned[i]);
    }
    if (e->finalDimmed) e->finalDimmed->enabled = hero->isFinalAttack < 1;
    if (e->charges) e->charges->text = "x " + std::to_string(hero->isFinalAttack) + " / 3";
    if (e->coins)
      e->coins->text = hero->coin > 99999999 ? "x 99999999+" : "x " + std::to_string(hero->coin);
  }
  if (Core* core = coreObject ? coreObject->get<Core>() : nullptr)
    WriteBar(e->core, core->health, core->health_max);
}

void BarControl::RebuildFloating() {
  const GameState& state = GameState::of(scene());
  // Returning early would leave last frame's bars standing, so they are hidden first.
  if (state.shopOpen() || state.flag_home) {
    HideAll();
    return;
  }
  // The hero's bar.
  playerBar = nullptr;
  static const eng::KeptTag kPlayer{"Player"};
  eng::Object* heroObject = scene().findWithTag(kPlayer);
  Player* hero = heroObject ? heroObject->get<Player>() : nullptr;
  if (hero && cam) {
    playerPos = heroObject->position();
    // Take gives null when the template is unset; playerBar then stays null and the HideFrom below
    // starts at 0.
    if (Pooled* bar = Take(heroBars, 0, Bar_hm)) {
      Place(*bar->object, cam->worldToScreen(playerPos + eng::Vec3{0, 0.6f, 0}), &Bar_hm);
      SetFill(bar->images, 1, Fill(hero->health, hero->healthMax));
      SetFill(bar->images, 2, Fill(hero->mana, hero->manaMax));
      playerBar = bar->object.get();
    }
  }
  HideFrom(heroBars, playerBar ? 1 : 0);

  // The monsters' bars and pointers.
  monPosList.clear();
  monCount = pointerCount = 0;
  if (cam) {
    const float w = static_cast<float>(cam->pixelWidth());
    const float h = static_cast<float>(cam->pixelHeight());
    for (eng::Object* m : scene().findAllWithTag("Monster")) {
      const eng::Vec3 at = m->position();
      monPosList.push_back(at);
      Pooled* bar = Take(monBarList, monCount, Bar_h);
      if (!bar) continue;
      // Counted only once a bar is in hand, so the slots in use stay packed at the front; a
      // monster without a bar gets no pointer either.
      ++monCount;
      Follow(*bar, *m);
      const float height = bar->vitals ? bar->vitals->bar_height : kOtherBarHeight;
      Place(*bar->object, cam->worldToScreen(at + eng::Vec3{0, height, 0}), &Bar_h);
      ShowHealth(*bar);
      const eng::Vec3 s = cam->worldToScreen(at);
      // Judged by the monster's own point, not its bar's. On a screen 1000 wide, x = -5 takes the
      // left pointer, 1001 the right, and 1000 none.
      const eng::TemplateRef* side =
          s.x < 0 ? &MonsterPointerL : (s.x > w ? &MonsterPointerR : nullptr);
      if (!side) continue;
      // Only a point beyond the top or bottom is pulled in by 20: with h = 600, 700 becomes 580,
      // while 590 stays 590.
      const float y = s.y < 0 ? 20.0f : (s.y > h ? h - 20.0f : s.y);
      if (Pooled* p = Take(monPointerList, pointerCount, *side)) {
        ++pointerCount;
        Place(*p->object, {side == &MonsterPointerL ? 20.0f : w - 20.0f, y, s.z}, nullptr);
      }
    }
  }
  HideFrom(monBarList, monCount);
  HideFrom(monPointerList, pointerCount);
}

void BarControl::Follow(Pooled& bar, eng::Object& monster) {
  if (bar.monster.get() == &monster) return;
  bar.monster = &monster;
  bar.vitals = monster.get<MonsterBase>();
}

void BarControl::ShowHealth(Pooled& bar) {
  if (bar.vitals) SetFill(bar.images, 1, Fill(bar.vitals->health, bar.vitals->healthMax));
}

// Returns slot `index` with its images enabled, spawning when the slot is empty, its object is
// gone or it came from another template. A call that grows the pool may move its slots, so use the
// returned pointer before taking another from the same pool.
BarControl::Pooled* BarControl::Take(std::vector<Pooled>& pool, std::size_t index,
                                     const eng::TemplateRef& tpl) {
  if (!tpl) return nullptr;
  // Templates are compared by address, which works because callers pass this component's own
  // members. Pointer slots do switch between left and right this way.
  if (index < pool.size() && pool[index].object && pool[index].from == &tpl) {
    for (eng::UiImage* i : pool[index].images) i->enabled = true;
    return &pool[index];
  }
  // A slot made from the other template still has a living object, which would stay on screen
  // unowned if the slot were just overwritten.
  if (index < pool.size() && pool[index].object) scene().remove(*pool[index].object);
  eng::Object& made = scene().spawn(tpl, {}, 0, &object());
  if (index >= pool.size()) pool.resize(index + 1);
  // Clears the remembered monster and vitals too, so Follow looks them up afresh for the new bar.
  pool[index] = Pooled{};
  pool[index].object = &made;
  pool[index].from = &tpl;
  pool[index].images = Images(made);
  return &pool[index];
}

// With `scaledFrom` given, `cam` must be set, as it is at both calls that size a bar. Without it
// the object keeps its size and is only moved.
void BarControl::Place(eng::Object& o, eng::Vec3 screen, const eng::TemplateRef* scaledFrom) {
  auto* rect = o.get<eng::UiRect>();
  if (!rect) return;
  if (scaledFrom) {
    // The template's size is in pixels of a screen 1000 wide: the bar keeps its share of
    // the screen's width on any screen, whatever the canvas's own scaling.
    const auto* base = scaledFrom->tpl->root().get<eng::UiRect>();
    const eng::Canvas* canvas = rect->canvas();
    const float perPixel = canvas ? 1.0f / canvas->scaleFactor() : 1.0f;
    const float k = static_cast<float>(cam->pixelWidth()) / 1000.0f * perPixel;
    // Scaled from the template's size, not the current one, or the bar would grow every frame. On
    // a screen 2000 wide with a canvas scale of 2, k is 2 * 0.5 = 1: a 100 wide bar covers 200
    // pixels, a tenth of the screen.
    if (base) rect->size = base->size * k;
  }
  rect->setScreenPosition(screen.xy());
}

// Disables the images and keeps the objects for reuse. A slot whose object is gone is skipped,
// since its image pointers went with it.
void BarControl::HideFrom(std::vector<Pooled>& pool, std::size_t from) {
  for (std::size_t i = from; i < pool.size(); ++i)
    if (pool[i].object)
      for (eng::UiImage* image : pool[i].images) image->enabled = false;
}

// Zeroing the counts also empties what monsterBars() and pointers() report, though the pooled
// objects live on.
void BarControl::HideAll() {
  playerBar = nullptr;
  monPosList.clear();
  monCount = pointerCount = 0;
  HideFrom(heroBars, 0);
  HideFrom(monBarList, 0);
  HideFrom(monPointerList, 0);
}

// The pool can be longer than `n`, as hidden slots stay in it, so only the first `n` are listed,
// less those whose object is gone.
std::vector<eng::Object*> BarControl::Shown(const std::vector<Pooled>& pool, std::size_t n) {
  std::vector<eng::Object*> out;
  for (std::size_t i = 0; i < n && i < pool.size(); ++i)
    if (eng::Object* o = pool[i].object.get()) out.push_back(o);
  return out;
}

}  // namespace game
