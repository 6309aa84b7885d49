#include "game/ui/BarControl.h"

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
#include "game/flow/DataFields.h"
#include "game/flow/GameManager.h"
#include "game/player/Player.h"
#include "game/ui/NumberText.h"
#include "game/ui/PlayCanvas.h"

namespace game {

ENG_REGISTER(BarControl);

namespace {

// A share of a limit for a bar; a limit of 0 (or less) shows an empty bar.
float Fill(float value, float limit) { return limit > 0 ? value / limit : 0.0f; }

std::string Label(float value, float limit) {
  return OneDecimal(value) + " / " + OneDecimal(limit);
}

// A group's fill (its image `fill`) and label (its first text), where both exist.
void WriteBar(const std::vector<eng::UiImage*>& canvasImages, std::size_t group, std::size_t fill,
              float value, float limit) {
  eng::UiImage* root = At(canvasImages, group);
  if (!root) return;
  eng::UiImage* bar = At(Images(root->object()), fill);
  eng::UiText* label = At(Texts(root->object()), 0);
  if (!bar || !label) return;
  bar->fillAmount = Fill(value, limit);
  label->text = Label(value, limit);
}

void SetColor(eng::UiImage* image, eng::Color c) {
  if (image) image->color = c;
}

// How far above a monster's position its bar floats.
float BarHeight(std::string_view name) {
  if (name == "goblin(Clone)" || name == "goblin_red(Clone)" || name == "Imp(Clone)" ||
      name == "Imp_Fire(Clone)")
    return 0.6f;
  if (name == "Orc(Clone)" || name == "Ent(Clone)") return 0.7f;
  return 1.0f;
}

bool KnownMonster(std::string_view name) {
  for (const char* n : {"goblin(Clone)", "goblin_red(Clone)", "Orc(Clone)", "Imp(Clone)",
                        "Imp_Fire(Clone)", "Ent(Clone)", "Boss1(Clone)"})
    if (name == n) return true;
  return false;
}

void SetFill(eng::Object& bar, std::size_t image, float value) {
  if (eng::UiImage* fill = At(Images(bar), image)) fill->fillAmount = value;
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

void BarControl::RefreshHud() {
  eng::Object* heroObject = scene().findWithTag("Player");
  eng::Object* coreObject = scene().findWithTag("Core");
  eng::Object* canvas = FindPlayCanvas(scene());
  if (!canvas) return;
  std::vector<eng::UiImage*> images = Images(*canvas);
  Player* hero = heroObject ? heroObject->get<Player>() : nullptr;
  if (hero) {
    WriteBar(images, kHeroHealthGroup, kBarFill, hero->health, hero->healthMax);
    WriteBar(images, kHeroManaGroup, kBarFill, hero->mana, hero->manaMax);
    if (eng::UiImage* indicator = At(images, kElementIndicator)) {
      const int b = hero->basicAttack;
      const int levels[] = {hero->fireLevel, hero->iceLevel, hero->windLevel};
      const int v = b >= 0 && b <= 2 ? levels[b] : 0;
      if (v == 1 || v == 2) {
        const std::size_t lit = static_cast<std::size_t>(2 * b + v - 1);
        std::vector<eng::UiImage*> icons = Images(indicator->object());
        for (std::size_t i = 0; i < kElementIcons; ++i)
          SetColor(At(icons, kFirstElementIcon + i), {1, 1, 1, i == lit ? 1.0f : 0.0f});
      }
    }
    const bool owned[] = {hero->isAreaFire, hero->isAreaIce, hero->isAreaWind};
    const std::size_t icons[] = {kAreaFireIcon, kAreaIceIcon, kAreaWindIcon};
    for (int i = 0; i < 3; ++i)
      if (eng::UiImage* icon = At(images, icons[i]))
        SetColor(At(Images(icon->object()), kAreaIconTint),
                 owned[i] ? eng::Color{1, 1, 1, 1} : eng::Color{0.5f, 0.5f, 0.5f, 0.5f});
    std::vector<eng::UiText*> texts = Texts(*canvas);
    if (eng::UiText* charges = At(texts, kChargesText))
      charges->text = "x " + std::to_string(hero->isFinalAttack) + " / 3";
    if (eng::UiText* coins = At(texts, kCoinText))
      coins->text = hero->coin > 99999999 ? "x 99999999+" : "x " + std::to_string(hero->coin);
  }
  if (Core* core = coreObject ? coreObject->get<Core>() : nullptr)
    WriteBar(images, kCoreGroup, kCoreBarFill, core->health, core->health_max);
}

void BarControl::RebuildFloating() {
  GameManager* gm = GameManager::find(scene());
  if ((gm && gm->current_phase == GameManager::kPhaseReady) || GameManager::flag_home) {
    HideAll();
    return;
  }
  // The hero's bar.
  playerBar = nullptr;
  eng::Object* heroObject = scene().findWithTag("Player");
  Player* hero = heroObject ? heroObject->get<Player>() : nullptr;
  if (hero && cam) {
    playerPos = heroObject->position();
    if (eng::Object* bar = Take(heroBars, 0, Bar_hm)) {
      Place(*bar, cam->worldToScreen(playerPos + eng::Vec3{0, 0.6f, 0}), &Bar_hm);
      SetFill(*bar, 1, Fill(hero->health, hero->healthMax));
      SetFill(*bar, 2, Fill(hero->mana, hero->manaMax));
      playerBar = bar;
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
      eng::Object* bar = Take(monBars, monCount, Bar_h);
      if (!bar) continue;
      ++monCount;
      Place(*bar, cam->worldToScreen(at + eng::Vec3{0, BarHeight(m->name()), 0}), &Bar_h);
      if (KnownMonster(m->name())) {
        const float* health = FloatField(*m, "health");
        const float* limit = FloatField(*m, "healthMax");
        if (health && limit) SetFill(*bar, 1, Fill(*health, *limit));
      }
      const eng::Vec3 s = cam->worldToScreen(at);
      const eng::TemplateRef* side =
          s.x < 0 ? &MonsterPointerL : (s.x > w ? &MonsterPointerR : nullptr);
      if (!side) continue;
      const float y = s.y < 0 ? 20.0f : (s.y > h ? h - 20.0f : s.y);
      if (eng::Object* p = Take(pointerPool, pointerCount, *side)) {
        ++pointerCount;
        Place(*p, {side == &MonsterPointerL ? 20.0f : w - 20.0f, y, s.z}, nullptr);
      }
    }
  }
  HideFrom(monBars, monCount);
  HideFrom(pointerPool, pointerCount);
}

eng::Object* BarControl::Take(std::vector<Pooled>& pool, std::size_t index,
                              const eng::TemplateRef& tpl) {
  if (!tpl) return nullptr;
  if (index < pool.size() && pool[index].object && pool[index].from == &tpl) {
    eng::Object* o = pool[index].object.get();
    for (eng::UiImage* i : Images(*o)) i->enabled = true;
    return o;
  }
  if (index < pool.size() && pool[index].object) scene().remove(*pool[index].object);
  eng::Object& made = scene().spawn(tpl, {}, 0, &object());
  if (index >= pool.size()) pool.resize(index + 1);
  pool[index] = {&made, &tpl};
  return &made;
}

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
    if (base) rect->size = base->size * k;
  }
  rect->setScreenPosition(screen.xy());
}

void BarControl::HideFrom(std::vector<Pooled>& pool, std::size_t from) {
  for (std::size_t i = from; i < pool.size(); ++i)
    if (eng::Object* o = pool[i].object.get())
      for (eng::UiImage* image : Images(*o)) image->enabled = false;
}

void BarControl::HideAll() {
  playerBar = nullptr;
  monPosList.clear();
  monCount = pointerCount = 0;
  HideFrom(heroBars, 0);
  HideFrom(monBars, 0);
  HideFrom(pointerPool, 0);
}

std::vector<eng::Object*> BarControl::Shown(const std::vector<Pooled>& pool, std::size_t n) {
  std::vector<eng::Object*> out;
  for (std::size_t i = 0; i < n && i < pool.size(); ++i)
    if (eng::Object* o = pool[i].object.get()) out.push_back(o);
  return out;
}

}  // namespace game
