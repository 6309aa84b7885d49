#include "engine/ui/PointerDispatch.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiRect.h"

namespace eng {

namespace {

Canvas* nearestCanvas(const Object& o) {
  for (const Object* p = &o; p; p = p->parent())
    if (Canvas* c = p->get<Canvas>()) return c;
  return nullptr;
}

/// The buttons of the scene's active canvases in drawing order, bottom first. Gathered only
/// when an event needs it, and again after handlers ran (they may show or make buttons).
class ButtonStack {
 public:
  explicit ButtonStack(const Scene& scene) : scene_(scene) {}

  void invalidate() { fresh_ = false; }

  /// The topmost pressable button whose rectangle holds `p`, or null.
  UiButton* topmostAt(Vec2 p) {
    gather();
    for (auto it = buttons_.rbegin(); it != buttons_.rend(); ++it)
      if (it->button->pressable() && it->rect->screenRect().contains(p)) return it->button;
    return nullptr;
  }

  UiButton* heldBy(int pointer) {
    gather();
    for (const Entry& e : buttons_)
      if (e.button->heldBy(pointer)) return e.button;
    return nullptr;
  }

 private:
  struct Entry {
    UiButton* button;
    const UiRect* rect;
  };

  void gather() {
    if (fresh_) return;
    fresh_ = true;
    buttons_.clear();
    std::vector<Canvas*> canvases;
    for (Object* o : scene_.objects())
      if (o->active())
        if (Canvas* c = o->get<Canvas>()) canvases.push_back(c);
    std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
      return a->sortingOrder < b->sortingOrder;
    });
    for (Canvas* c : canvases)
      for (UiButton* b : c->object().getAllBeneath<UiButton>()) {
        // A canvas inside another one owns its own buttons.
        if (nearestCanvas(b->object()) != c) continue;
        if (const UiRect* r = b->object().get<UiRect>()) buttons_.push_back({b, r});
      }
  }

  const Scene& scene_;
  std::vector<Entry> buttons_;
  bool fresh_ = false;
};

}  // namespace

void dispatchPointers(Scene& scene, const std::vector<PointerEvent>& events) {
  ButtonStack stack(scene);
  for (const PointerEvent& e : events) {
    // Hovering does nothing, and a pointer that slides off its button keeps holding it.
    if (e.kind == PointerEvent::Kind::Move) continue;
    UiButton* held = stack.heldBy(e.id);
    bool ran = held != nullptr;
    if (e.kind == PointerEvent::Kind::Down) {
      // A down without the up before it (a lost event): let go of the old button first.
      if (held) held->release(e.id);
      if (UiButton* b = stack.topmostAt(e.screen)) ran = b->press(e.id) || ran;
    } else if (held) {
      const bool over = stack.topmostAt(e.screen) == held;
      held->release(e.id);
      if (over) held->click();
    }
    if (ran) stack.invalidate();
  }
}

}  // namespace eng
