#pragma once
// The heads-up display of the play field: writes the hero's health and mana, element, area
// spells, charges and coins and the core's health into the play canvas every frame, and dims
// each spell button of the controls while its spell cannot be cast, showing what it costs;
// after every other frame step, draws a floating bar over the hero and each monster and a
// pointer at the screen's edge for each monster beyond it. In the ready phase and while the
// return question is open there are no floating bars or pointers.
#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/ObjectRef.h"

namespace eng {
class Camera;
class Object;
class UiImage;
class UiText;
}  // namespace eng

namespace game {

class MonsterBase;
class Player;

class BarControl : public eng::Behaviour {
  ENG_COMPONENT(BarControl)
 public:
  /// The hero's floating bar: its image 1 is the health fill, image 2 the mana fill.
  eng::TemplateRef Bar_hm;
  /// A monster's floating bar: its image 1 is the health fill.
  eng::TemplateRef Bar_h;
  /// Pointers at the left and right screen edges for monsters beyond them.
  eng::TemplateRef MonsterPointerL, MonsterPointerR;
  /// A monster's bar shows its health and floats its kind's `bar_height` above it (its
  /// vitals, MonsterBase); a thing tagged "Monster" without vitals keeps its bar's own fill,
  /// kOtherBarHeight above it.
  static constexpr float kOtherBarHeight = 1.0f;

  void fields(eng::FieldVisitor& v) override;
  void setup() override;
  void frame() override;
  void lateFrame() override;
  /// The HUD goes on showing the field as it stands while the world is held.
  bool stepsWhilePaused() const override { return true; }

  // --- steps -----------------------------------------------------------------------------
  /// The fixed display: hero, element, spells, charges, coins, core.
  void RefreshHud();
  /// The floating bars and the pointers of this frame.
  void RebuildFloating();

  /// What is shown this frame, for tests: the hero's bar (or null), the monsters' bars in
  /// the order the monsters were found, the pointers.
  eng::Object* heroBar() const { return playerBar; }
  std::vector<eng::Object*> monsterBars() const { return Shown(monBarList, monCount); }
  std::vector<eng::Object*> pointers() const { return Shown(monPointerList, pointerCount); }

 private:
  /// Floating objects are made once and reused: those beyond this frame's count are hidden.
  struct Pooled {
    eng::ObjectRef object;
    const eng::TemplateRef* from = nullptr;
    /// The object's images, found once when it is made.
    std::vector<eng::UiImage*> images;
    /// The monster this bar showed last frame and its vitals, looked up only when the bar
    /// moves to another monster.
    eng::ObjectRef monster;
    const MonsterBase* vitals = nullptr;
  };
  /// An area spell button of the controls: its dimmed look and its cost label.
  struct SpellButton {
    eng::UiImage* dimmed = nullptr;
    eng::UiText* cost = nullptr;
    float shownCost = 0;
    bool priced = false;
    bool written = false;
  };
  /// A bar of the fixed display: its fill, its label and the numbers the label shows.
  struct HudBar {
    eng::UiImage* fill = nullptr;
    eng::UiText* label = nullptr;
    float value = 0, limit = 0;
    bool written = false;
  };
  /// The play canvas's elements the fixed display writes, found once for the canvas.
  struct HudElements {
    eng::ObjectRef canvas;
    HudBar heroHealth, heroMana, core;
    /// The element indicator's icons, fire 1 and 2, ice 1 and 2, wind 1 and 2.
    std::vector<eng::UiImage*> elementIcons;
    /// The tints of the fire wall, blizzard and tornado icons.
    eng::UiImage* areaTints[3] = {};
    eng::UiText* charges = nullptr;
    eng::UiText* coins = nullptr;
    /// The fire wall, blizzard and tornado buttons, and the final beam's dimmed look.
    SpellButton areaButtons[3];
    eng::UiImage* finalDimmed = nullptr;
  };
  /// The canvas's elements for this frame, found again only when the canvas changed.
  HudElements* Elements();
  static void WriteBar(HudBar& bar, float value, float limit);
  /// Lights the button of area spell `area` while the hero owns it and can pay for it, and
  /// shows its cost.
  static void WriteSpellButton(SpellButton& button, const Player& hero, int area, bool owned);
  /// A group's fill (its image `fill`) and label (its first text) on the canvas.
  static HudBar FindBar(const std::vector<eng::UiImage*>& canvasImages, std::size_t group,
                        std::size_t fill);
  /// The bar's monster is `monster` from now on.
  static void Follow(Pooled& bar, eng::Object& monster);
  /// Shows the monster's health share on its bar.
  static void ShowHealth(Pooled& bar);
  static std::vector<eng::Object*> Shown(const std::vector<Pooled>& pool, std::size_t n);
  Pooled* Take(std::vector<Pooled>& pool, std::size_t index, const eng::TemplateRef& tpl);
  /// Puts `o` at a screen point; a bar is sized from its template for this screen's width.
  void Place(eng::Object& o, eng::Vec3 screen, const eng::TemplateRef* scaledFrom);
  void HideFrom(std::vector<Pooled>& pool, std::size_t from);
  void HideAll();

  eng::Vec3 playerPos;
  std::vector<eng::Vec3> monPosList;
  eng::Object* playerBar = nullptr;
  std::vector<Pooled> heroBars, monBarList, monPointerList;
  std::size_t monCount = 0, pointerCount = 0;
  eng::Camera* cam = nullptr;
  HudElements hud;
};

}  // namespace game
