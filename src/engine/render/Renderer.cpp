#include "engine/render/Renderer.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/assets/Assets.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/FontFinder.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/Sprite.h"
#include "engine/render/WorldText.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"

namespace eng {

namespace {

Color times(Color c, float rgb, float a = 1.0f) {
  return {c.r * rgb, c.g * rgb, c.b * rgb, c.a * a};
}

// An outline's width in pixels: at least one when the text asks for any.
int outlinePixels(float outline, float pixelsPerUnit) {
  if (outline <= 0) return 0;
  return std::max(1, static_cast<int>(std::lround(outline * pixelsPerUnit)));
}

// How many of the scene's sprites ahead the world's gathering asks memory for.
constexpr std::size_t kFetchAhead = 8;

bool software(SDL_Renderer* r) {
  SDL_RendererInfo info;
  return SDL_GetRendererInfo(r, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

}  // namespace

Renderer::Renderer(SDL_Renderer* target, Assets& assets, SDL_Surface* softwareSurface)
    : Renderer(target, assets, FontFinder::find(assets), softwareSurface) {}

Renderer::Renderer(SDL_Renderer* target, Assets& assets, const std::filesystem::path& font,
                   SDL_Surface* softwareSurface)
    : target_(target),
      // A software target keeps every picture in its own texture, as its blitters want.
      atlas_(softwareSurface || software(target) ? nullptr
                                                 : std::make_unique<TextureAtlas>(target)),
      textures_(target, assets, softwareSurface || software(target), atlas_.get()),
      texts_(target, font, atlas_.get()),
      blitter_(target, softwareSurface, softwareSurface || software(target), atlas_.get()) {
  // The white texel first, on the first page.
  if (atlas_) atlas_->white();
  if (softwareSurface) backdrop_ = std::make_unique<Backdrop>(softwareSurface);
}

Renderer::Renderer(OffscreenTarget& target, Assets& assets)
    : Renderer(target.renderer(), assets, target.surface()) {}

void Renderer::draw(Scene& scene) {
  SDL_GetRendererOutputSize(target_, &width_, &height_);
  Services& screen = scene.services();
  screen.screenWidth = width_;
  screen.screenHeight = height_;
  blitter_.resetDrawCalls();
  const Camera* camera = scene.findComponent<Camera>();
  world_.clear();
  if (camera) {
    gatherWorld(scene, *camera);
  }
  // Nothing of the clear colour shows where opaque world pictures cover the screen.
  const int clearRows = hideCovered();
  std::size_t from = 0, keepAt = Backdrop::kNone;
  if (backdrop_ && keepBackdrop) {
    looks_.clear();
    for (const WorldItem& item : world_)
      looks_.push_back({placedOf(item), item.hiddenFrom, !item.text});
    from = backdrop_->begin(target_, looks_, clearColor, clearRows);
    keepAt = backdrop_->keepAt();
  }
  if (from == 0) blitter_.clear(clearColor, clearRows, width_, height_);
  if (camera) drawWorld(*camera, from, keepAt);
  drawCanvases(scene);
  texts_.endFrame();
  blitter_.endFrame();
}

// --- world --------------------------------------------------------------------------------

void Renderer::gatherWorld(const Scene& scene, const Camera& camera) {
  // The scene keeps its sprites and texts in creation order (by object, then by place on
  // it): the order ties are drawn in.
  gathered_.clear();
  placed_.clear();
  keys_.clear();
  const auto gather = [&](const Component* c, int order, bool text, std::uint32_t placed) {
    keys_.push_back(static_cast<std::uint64_t>(static_cast<std::uint32_t>(order) ^ 0x80000000u)
                        << 32 |
                    static_cast<std::uint32_t>(gathered_.size()));
    gathered_.push_back({c, placed, 0, text});
  };
  const std::vector<Scene::Drawable>& drawables = scene.drawables();
  for (std::size_t n = 0; n < drawables.size(); ++n) {
    // Sprites and their objects lie all over memory: asked for a few turns ahead, they are
    // at hand by the time they are looked at.
    if (n + kFetchAhead < drawables.size()) {
      const Scene::Drawable& ahead = drawables[n + kFetchAhead];
      const char* c = reinterpret_cast<const char*>(ahead.component);
      for (std::size_t at = 0; at < sizeof(Sprite); at += 64) __builtin_prefetch(c + at);
      __builtin_prefetch(ahead.object);
    }
    // Nearer, the frame's name, which lies apart from its sprite.
    if (n + kFetchAhead / 2 < drawables.size() && !drawables[n + kFetchAhead / 2].text)
      __builtin_prefetch(
          static_cast<const Sprite*>(drawables[n + kFetchAhead / 2].component)->frame().data());
    const Scene::Drawable& d = drawables[n];
    if (!d.object->active()) continue;
    if (d.text) {
      const auto* t = static_cast<const WorldText*>(d.component);
      if (t->enabled) gather(t, t->sortingOrder, true, kNotPlaced);
      continue;
    }
    const auto* s = static_cast<const Sprite*>(d.component);
    if (!s->enabled) continue;
    const Copies copies = copiesInView(*s, camera);
    for (int i = 0; i < copies.count; ++i)
      gather(s, s->sortingOrder, false, placeSprite(*s, (copies.first + i) * copies.step, camera));
  }
  for (const std::uint64_t key : drawOrder()) world_.push_back(gathered_[key & 0xffffffffu]);
}

const PlacedFrame& Renderer::placedOf(const WorldItem& item) const {
  static const PlacedFrame kNothing;
  return item.placed == kNotPlaced ? kNothing : placed_[item.placed];
}

const std::vector<std::uint64_t>& Renderer::drawOrder() {
  // The keys hold all the sort looks at: the same keys sort the same.
  if (keys_ == sortedFor_) return sorted_;
  sortedFor_ = keys_;
  sorted_ = keys_;
  // The number in creation order keeps ties in that order without a stable sort's buffer.
  std::sort(sorted_.begin(), sorted_.end());
  return sorted_;
}

Renderer::Copies Renderer::copiesInView(const Sprite& sprite, const Camera& camera) {
  const std::string& ref = sprite.frame();
  if (!sprite.repeatX || ref.empty()) return {};
  const DrawFrame& f = textures_.frame(ref, sprite.drawnFrame());
  const Object& o = sprite.object();
  // One picture's width, in world units; a picture under a pixel wide draws once, as nothing.
  const double step = f.frame->w / static_cast<double>(f.pixelsPerUnit) * std::abs(o.scale().x);
  const double ppu = camera.pixelsPerUnitPrecise();
  if (step * ppu < 1) return {};
  // A copy can show when its pivot is less than a picture's width outside the view; copies
  // are at least a pixel apart, so there are at most a few more than the screen's width.
  const double pivot = o.toWorld({sprite.offset.x, sprite.offset.y, 0}).x;
  const double eye = camera.object().position().x, half = width_ / (2 * ppu);
  const double first = std::floor((eye - half - pivot) / step) - 1;
  const double last = std::ceil((eye + half - pivot) / step) + 1;
  return {first, step, static_cast<int>(last - first) + 1};
}

std::uint32_t Renderer::placeSprite(const Sprite& sprite, double shift, const Camera& camera) {
  const std::string& ref = sprite.frame();
  if (ref.empty() || sprite.color.a <= 0) return kNotPlaced;
  const DrawFrame& f = textures_.frame(ref, sprite.drawnFrame());
  const Object& o = sprite.object();
  const Vec3 scale = o.scale();
  // A negative scale mirrors like a flip.
  const bool fx = sprite.flipX != (scale.x < 0), fy = sprite.flipY != (scale.y < 0);
  // In double precision throughout: edges that meet in the world must round alike.
  const double k = camera.pixelsPerUnitPrecise() / f.pixelsPerUnit;
  const double w = f.frame->w * std::abs(scale.x) * k;
  const double h = f.frame->h * std::abs(scale.y) * k;
  const double px = fx ? 1 - f.frame->pivotX : f.frame->pivotX;
  const double py = fy ? 1 - f.frame->pivotY : f.frame->pivotY;
  const Vec3 pivot = o.toWorld({sprite.offset.x, sprite.offset.y, 0});
  const Camera::ScreenPoint at = camera.worldToScreenPrecise(pivot.x + shift, pivot.y);
  // Off the screen whichever way it is turned: the pivot is farther than w + h from it.
  const double reach = w + h;
  if (at.x + reach < 0 || at.y + reach < 0 || at.x - reach > width_ || at.y - reach > height_)
    return kNotPlaced;
  // The picture's edges, top-left origin.
  double left = at.x - px * w, right = left + w;
  double top = height_ - (at.y - py * h) - h, bottom = top + h;
  const float angle = -o.rotation();  // the world's anticlockwise is clockwise for SDL
  if (angle == 0) {
    left = pixelLine(left);
    right = pixelLine(right);
    top = pixelLine(top);
    bottom = pixelLine(bottom);
  }
  const SDL_FRect dst{static_cast<float>(left), static_cast<float>(top),
                      static_cast<float>(right - left), static_cast<float>(bottom - top)};
  const SDL_Rect src{f.frame->x, f.frame->y, f.frame->w, f.frame->h};
  const int flip = (fx ? SDL_FLIP_HORIZONTAL : 0) | (fy ? SDL_FLIP_VERTICAL : 0);
  const std::array<float, 3>& multi = sprite.colorMultipliers();
  const Color tint{sprite.color.r * multi[0], sprite.color.g * multi[1], sprite.color.b * multi[2],
                   sprite.color.a};
  placed_.push_back(blitter_.place(f, src, dst, angle,
                                   {static_cast<float>(px * w), static_cast<float>((1 - py) * h)},
                                   flip, tint));
  return static_cast<std::uint32_t>(placed_.size() - 1);
}

int Renderer::hideCovered() {
  // From the top picture down: a picture as wide as the screen whose opaque lower band
  // reaches what is already hidden (or the screen's bottom) hides everything beneath it
  // from that band's top down.
  float hidden = static_cast<float>(height_);
  for (auto it = world_.rbegin(); it != world_.rend(); ++it) {
    it->hiddenFrom = hidden;
    const PlacedFrame& p = placedOf(*it);
    if (it->text || p.dst.x > 0 || p.dst.x + p.dst.w < static_cast<float>(width_) ||
        p.dst.y + p.dst.h < hidden)
      continue;
    hidden = std::min(hidden, p.solidFrom());
  }
  return static_cast<int>(std::ceil(hidden));
}

void Renderer::drawWorld(const Camera& camera, std::size_t from, std::size_t keepAt) {
  for (std::size_t i = from; i < world_.size(); ++i) {
    if (i == keepAt) backdrop_->keep(target_);
    const WorldItem& item = world_[i];
    if (item.text)
      drawWorldText(static_cast<const WorldText&>(*item.component), camera);
    else if (item.placed != kNotPlaced && placed_[item.placed].passCount > 0)
      blitter_.draw(placed_[item.placed], item.hiddenFrom);
  }
  if (keepAt == world_.size()) backdrop_->keep(target_);
}

void Renderer::drawWorldText(const WorldText& text, const Camera& camera) {
  if (text.text.empty() || text.color.a <= 0) return;
  const float ppu = camera.pixelsPerUnit();
  const int px = static_cast<int>(std::lround(text.fontSize * ppu));
  const TextTexture& t =
      texts_.get(text.text, px, outlinePixels(text.outline, ppu), TextCache::kAlignCenter);
  if (!t.texture) return;
  const Object& o = text.object();
  const Vec3 scale = o.scale();
  const float sx = std::abs(scale.x), sy = std::abs(scale.y);
  const float w = static_cast<float>(t.w) * sx;
  const float h = static_cast<float>(t.h) * sy;
  const Vec3 at = camera.worldToScreen(o.position());
  const SDL_FRect dst{std::round(at.x - w / 2), std::round(flipY(at.y - h / 2, h)), w, h};
  drawText(t, dst, sx, sy, text.color, text.outlineColor);
}

void Renderer::drawText(const TextTexture& t, const SDL_FRect& dst, float sx, float sy, Color fill,
                        Color outline) {
  // Drawn in software at its own size on whole pixels, a text puts the same pixels on the
  // screen from only the part of it with ink: its clear pixels leave the screen as it is.
  const bool crop = !atlas_ && sx == 1 && sy == 1;
  const auto draw = [&](SDL_Texture* texture, const SDL_Rect* src, const SDL_Rect& ink,
                        const SDL_Surface* pixels, const SDL_FRect& at, Color tint) {
    if (!crop || at.x != std::floor(at.x) || at.y != std::floor(at.y)) {
      blitter_.drawText(texture, src, at, tint);
    } else if (ink.w > 0) {
      const SDL_FRect part{at.x + static_cast<float>(ink.x), at.y + static_cast<float>(ink.y),
                           static_cast<float>(ink.w), static_cast<float>(ink.h)};
      blitter_.drawText(texture, &ink, part, tint, pixels);
    }
  };
  if (t.outline && outline.a > 0) {
    // Centred on the glyphs, whole pixels out from them on every side.
    const float w = static_cast<float>(t.outlineW) * sx, h = static_cast<float>(t.outlineH) * sy;
    const SDL_FRect ring{dst.x - std::round((w - dst.w) / 2), dst.y - std::round((h - dst.h) / 2),
                         w, h};
    draw(t.outline, t.outlineSrc(), t.outlineInk, t.outlinePixels, ring,
         {outline.r, outline.g, outline.b, outline.a * fill.a});
  }
  draw(t.texture, t.src(), t.ink, t.pixels, dst, fill);
}

// --- canvases -------------------------------------------------------------------------------

void Renderer::drawCanvases(const Scene& scene) {
  canvases_.clear();
  for (const Canvas* c : scene.canvases())
    if (c->object().active()) canvases_.push_back(c);
  // Canvases come in the order they were made, so a stable sort puts later-made ones on top of
  // ties.
  std::stable_sort(canvases_.begin(), canvases_.end(), [](const Canvas* a, const Canvas* b) {
    return a->sortingOrder < b->sortingOrder;
  });
  for (const Canvas* c : canvases_) drawElements(c->object(), c->scaleFactor());
}

void Renderer::drawElements(const Object& o, float scale, float opacity) {
  if (const UiRect* rect = o.get<UiRect>()) opacity *= std::clamp(rect->opacity, 0.0f, 1.0f);
  if (opacity <= 0) return;
  // Most elements are only boxes that hold others: their components need not be looked at.
  if (o.get<UiImage>() || o.get<UiText>())
    for (const auto& c : o.components()) {
      if (const auto* image = dynamic_cast<const UiImage*>(c.get()))
        drawImage(*image, opacity);
      else if (const auto* text = dynamic_cast<const UiText*>(c.get()))
        drawUiText(*text, scale, opacity);
    }
  for (const Object* child : o.children())
    // A canvas inside this one draws its own elements, in its own turn.
    if (child->activeSelf() && !child->get<Canvas>()) drawElements(*child, scale, opacity);
}

void Renderer::drawImage(const UiImage& image, float opacity) {
  const UiRect* rect = image.object().get<UiRect>();
  const float fill = std::clamp(image.fillAmount, 0.0f, 1.0f);
  if (!image.enabled || !rect || fill <= 0 || image.color.a <= 0) return;
  Color tint = image.color;
  tint.a *= opacity;
  if (const UiButton* button = image.object().get<UiButton>()) {
    if (!button->interactable && button->dimWhenLocked)
      tint = times(tint, kDisabledShade, kDisabledAlpha);
    else if (button->isPressed())
      tint = times(tint, kPressedShade);
  }
  const UiBox box = rect->screenRect();
  const SDL_FRect dst{box.x, flipY(box.y, box.h), box.w * fill, box.h};
  if (image.sprite.empty()) {
    blitter_.fill(dst, tint);
    return;
  }
  const DrawFrame& f = textures_.frame(image.sprite);
  const int srcW =
      std::max(1, static_cast<int>(std::lround(static_cast<float>(f.frame->w) * fill)));
  const SDL_Rect src{f.frame->x, f.frame->y, srcW, f.frame->h};
  blitter_.draw(blitter_.place(f, src, dst, 0, {}, SDL_FLIP_NONE, tint));
}

void Renderer::drawUiText(const UiText& text, float scale, float opacity) {
  const UiRect* rect = text.object().get<UiRect>();
  if (!text.enabled || !rect || text.text.empty() || text.color.a <= 0) return;
  const TextTexture& t = texts_.get(text.text, static_cast<int>(std::lround(text.fontSize * scale)),
                                    outlinePixels(text.outline, scale),
                                    static_cast<TextCache::LineAlign>(text.alignment));
  if (!t.texture) return;
  const UiBox box = rect->screenRect();
  const float w = static_cast<float>(t.w), h = static_cast<float>(t.h);
  float x = box.x;
  if (text.alignment == UiText::kCenter) x += (box.w - w) / 2;
  if (text.alignment == UiText::kRight) x += box.w - w;
  // Whole pixels keep the glyphs as crisp as they were rendered.
  const SDL_FRect dst{std::round(x), std::round(flipY(box.y + (box.h - h) / 2, h)), w, h};
  Color fill = text.color;
  fill.a *= opacity;
  drawText(t, dst, 1, 1, fill, text.outlineColor);
}

}  // namespace eng
