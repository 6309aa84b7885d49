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

/// The buttons beneath the scene's canvases in drawing order, bottom first. Gathered once per
/// call, inactive ones included (pressable() looks at the active flags when it matters), and
/// again only if handlers made objects meanwhile.
class ButtonStack {
 public:
  explicit ButtonStack(const Scene& scene) : scene_(scene) {}

  /// The topmost pressable button whose rectangle holds `p`, or null.
  UiButton* topmostAt(Vec2 p) {
    gather();
    for (auto it = buttons_.rbegin(); it != buttons_.rend(); ++it) {
      if (!it->button->pressable()) continue;
      const UiBox r = it->rect->layoutRect();
      if (UiBox{r.x * it->scale, r.y * it->scale, r.w * it->scale, r.h * it->scale}.contains(p))
        return it->button;
    }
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
    float scale;  // of its canvas; the screen does not change during a dispatch
  };

  void gather() {
    if (gatheredAt_ == scene_.objects().size()) return;
    gatheredAt_ = scene_.objects().size();
    buttons_.clear();
    std::vector<Canvas*> canvases = scene_.canvases();
    std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
      return a->sortingOrder < b->sortingOrder;
    });
    for (Canvas* c : canvases) {
      const float scale = c->scaleFactor();
      for (UiButton* b : c->object().getAllBeneath<UiButton>(true)) {
        // A canvas inside another one owns its own buttons.
        if (nearestCanvas(b->object()) != c) continue;
        if (const UiRect* r = b->object().get<UiRect>()) buttons_.push_back({b, r, scale});
      }
    }
  }

  const Scene& scene_;
  std::vector<Entry> buttons_;
  std::size_t gatheredAt_ = static_cast<std::size_t>(-1);
};

}  // namespace

void dispatchPointers(Scene& scene, const std::vector<PointerEvent>& events) {
  ButtonStack stack(scene);
  for (const PointerEvent& e : events) {
    UiButton* held = stack.heldBy(e.id);
    if (e.kind == PointerEvent::Kind::Move) {
      // Hovering does nothing, and a pointer that slides off its button keeps holding it,
      // unless it slides onto another button of the held one's slide group.
      if (!held || held->slideGroup.empty()) continue;
      UiButton* onto = stack.topmostAt(e.screen);
      if (!onto || onto == held || onto->slideGroup != held->slideGroup) continue;
      held->release(e.id);
      onto->press(e.id);
    } else if (e.kind == PointerEvent::Kind::Down) {
      // A down without the up before it (a lost event): let go of the old button first.
      if (held) held->release(e.id);
      if (UiButton* b = stack.topmostAt(e.screen)) b->press(e.id);
    } else if (held) {
      const bool over = stack.topmostAt(e.screen) == held;
      held->release(e.id);
      if (over) held->click();
    }
  }
}

}  // namespace eng
