#pragma once
// The heads-up display of the play field: writes the hero's health and mana, element, area
// spells, charges and coins and the core's health into the play canvas every frame; and,
// after every other frame step, draws a floating bar over the hero and each monster and a
// pointer at the screen's edge for each monster beyond it. In the ready phase and while the
// return question is open there are no floating bars or pointers.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/ObjectRef.h"

namespace eng {
class Camera;
class Object;
class UiImage;
}  // namespace eng

namespace game {

class BarControl : public eng::Behaviour {
  ENG_COMPONENT(BarControl)
 public:
  /// The hero's floating bar: its image 1 is the health fill, image 2 the mana fill.
  eng::TemplateRef Bar_hm;
  /// A monster's floating bar: its image 1 is the health fill.
  eng::TemplateRef Bar_h;
  /// Pointers at the left and right screen edges for monsters beyond them.
  eng::TemplateRef MonsterPointerL, MonsterPointerR;

  void fields(eng::FieldVisitor& v) override;
  void setup() override;
  void frame() override;
  void lateFrame() override;

  // --- steps -----------------------------------------------------------------------------
  /// The fixed display: hero, element, spells, charges, coins, core.
  void RefreshHud();
  /// The floating bars and the pointers of this frame.
  void RebuildFloating();

  /// What is shown this frame, for tests: the hero's bar (or null), the monsters' bars in
  /// the order the monsters were found, the pointers.
  eng::Object* heroBar() const { return playerBar; }
  std::vector<eng::Object*> monsterBars() const { return Shown(monBars, monCount); }
  std::vector<eng::Object*> pointers() const { return Shown(pointerPool, pointerCount); }

 private:
  /// Floating objects are made once and reused: those beyond this frame's count are hidden.
  struct Pooled {
    eng::ObjectRef object;
    const eng::TemplateRef* from = nullptr;
  };
  static std::vector<eng::Object*> Shown(const std::vector<Pooled>& pool, std::size_t n);
  eng::Object* Take(std::vector<Pooled>& pool, std::size_t index, const eng::TemplateRef& tpl);
  /// Puts `o` at a screen point; a bar is sized from its template for this screen's width.
  void Place(eng::Object& o, eng::Vec3 screen, const eng::TemplateRef* scaledFrom);
  void HideFrom(std::vector<Pooled>& pool, std::size_t from);
  void HideAll();

  eng::Vec3 playerPos;
  std::vector<eng::Vec3> monPosList;
  eng::Object* playerBar = nullptr;
  std::vector<Pooled> heroBars, monBars, pointerPool;
  std::size_t monCount = 0, pointerCount = 0;
  eng::Camera* cam = nullptr;
};

}  // namespace game
