#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Assets.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/FontFinder.h"
#include "engine/render/Sprite.h"
#include "engine/render/WorldText.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"

namespace eng {

namespace {

// A tint channel far above 1 would cost a pass for every unit; two extra passes reach 3×.
constexpr int kMaxBrightenPasses = 2;

std::uint8_t byte(float c) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255.0f));
}

Color times(Color c, float rgb, float a = 1.0f) {
  return {c.r * rgb, c.g * rgb, c.b * rgb, c.a * a};
}

}  // namespace

Renderer::Renderer(SDL_Renderer* target, Assets& assets)
    : Renderer(target, assets, FontFinder::find(assets)) {}

Renderer::Renderer(SDL_Renderer* target, Assets& assets, const std::filesystem::path& font)
    : target_(target), textures_(target, assets), texts_(target, font) {}

void Renderer::draw(Scene& scene) {
  SDL_GetRendererOutputSize(target_, &width_, &height_);
  Services& screen = scene.services();
  screen.screenWidth = width_;
  screen.screenHeight = height_;
  drawCalls_ = 0;
  SDL_SetRenderDrawBlendMode(target_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(target_, byte(clearColor.r), byte(clearColor.g), byte(clearColor.b),
                         byte(clearColor.a));
  SDL_RenderClear(target_);
  SDL_SetRenderDrawBlendMode(target_, SDL_BLENDMODE_BLEND);
  drawWorld(scene);
  drawCanvases(scene);
  texts_.endFrame();
}

// --- world --------------------------------------------------------------------------------

void Renderer::drawWorld(const Scene& scene) {
  const Camera* camera = scene.findComponent<Camera>();
  if (!camera) return;
  gatherWorld(scene);
  for (const WorldItem& item : world_) {
    if (item.text)
      drawWorldText(static_cast<const WorldText&>(*item.component), *camera);
    else
      drawSprite(static_cast<const Sprite&>(*item.component), *camera);
  }
}

void Renderer::gatherWorld(const Scene& scene) {
  world_.clear();
  std::uint32_t seq = 0;
  for (const Object* o : scene.objects()) {
    if (!o->active()) continue;
    for (const auto& c : o->components()) {
      if (const auto* s = dynamic_cast<const Sprite*>(c.get())) {
        if (s->enabled) world_.push_back({s->sortingOrder, seq++, s, false});
      } else if (const auto* t = dynamic_cast<const WorldText*>(c.get())) {
        if (t->enabled) world_.push_back({t->sortingOrder, seq++, t, true});
      }
    }
  }
  // The sequence number keeps ties in creation order without a stable sort's buffer.
  std::sort(world_.begin(), world_.end(), [](const WorldItem& a, const WorldItem& b) {
    return a.order != b.order ? a.order < b.order : a.seq < b.seq;
  });
}

void Renderer::drawSprite(const Sprite& sprite, const Camera& camera) {
  const std::string& ref = sprite.frame();
  if (ref.empty() || sprite.color.a <= 0) return;
  const DrawFrame& f = textures_.frame(ref);
  const Object& o = sprite.object();
  const Vec3 scale = o.scale();
  // A negative scale mirrors like a flip.
  const bool fx = sprite.flipX != (scale.x < 0), fy = sprite.flipY != (scale.y < 0);
  const float k = camera.pixelsPerUnit() / f.pixelsPerUnit;
  const float w = static_cast<float>(f.frame->w) * std::abs(scale.x) * k;
  const float h = static_cast<float>(f.frame->h) * std::abs(scale.y) * k;
  const float px = fx ? 1 - f.frame->pivotX : f.frame->pivotX;
  const float py = fy ? 1 - f.frame->pivotY : f.frame->pivotY;
  const Vec3 at = camera.worldToScreen(o.position());
  // Off the screen whichever way it is turned: the pivot is farther than w + h from it.
  const float reach = w + h;
  if (at.x + reach < 0 || at.y + reach < 0 || at.x - reach > static_cast<float>(width_) ||
      at.y - reach > static_cast<float>(height_))
    return;
  const SDL_FRect dst{at.x - px * w, flipY(at.y - py * h, h), w, h};
  const SDL_FPoint centre{px * w, (1 - py) * h};
  const SDL_Rect src{f.frame->x, f.frame->y, f.frame->w, f.frame->h};
  const int flip = (fx ? SDL_FLIP_HORIZONTAL : 0) | (fy ? SDL_FLIP_VERTICAL : 0);
  const Color tint{sprite.color.r * sprite.materialFloat("_R_Multi", 1),
                   sprite.color.g * sprite.materialFloat("_G_Multi", 1),
                   sprite.color.b * sprite.materialFloat("_B_Multi", 1), sprite.color.a};
  // Screen y points down, so the world's anticlockwise turn is clockwise for SDL.
  drawTinted(f.texture, &src, dst, -o.rotation(), &centre, static_cast<SDL_RendererFlip>(flip),
             tint);
}

void Renderer::drawWorldText(const WorldText& text, const Camera& camera) {
  if (text.text.empty() || text.color.a <= 0) return;
  const int px = static_cast<int>(std::lround(text.fontSize * camera.pixelsPerUnit()));
  const TextTexture& t = texts_.get(text.text, px);
  if (!t.texture) return;
  const Object& o = text.object();
  const Vec3 scale = o.scale();
  const float w = static_cast<float>(t.w) * std::abs(scale.x);
  const float h = static_cast<float>(t.h) * std::abs(scale.y);
  const Vec3 at = camera.worldToScreen(o.position());
  const SDL_FRect dst{std::round(at.x - w / 2), std::round(flipY(at.y - h / 2, h)), w, h};
  drawTinted(t.texture, nullptr, dst, 0, nullptr, SDL_FLIP_NONE, text.color);
}

// --- canvases -------------------------------------------------------------------------------

void Renderer::drawCanvases(const Scene& scene) {
  canvases_.clear();
  for (const Object* o : scene.objects())
    if (o->active())
      if (const Canvas* c = o->get<Canvas>()) canvases_.push_back(c);
  // Objects come in creation order, so a stable sort puts later-made canvases on top of ties.
  std::stable_sort(canvases_.begin(), canvases_.end(), [](const Canvas* a, const Canvas* b) {
    return a->sortingOrder < b->sortingOrder;
  });
  for (const Canvas* c : canvases_) drawElements(c->object(), *c, c->scaleFactor());
}

void Renderer::drawElements(const Object& o, const Canvas& canvas, float scale) {
  for (const auto& c : o.components()) {
    if (const auto* image = dynamic_cast<const UiImage*>(c.get()))
      drawImage(*image);
    else if (const auto* text = dynamic_cast<const UiText*>(c.get()))
      drawUiText(*text, scale);
  }
  for (const Object* child : o.children())
    // A canvas inside this one draws its own elements, in its own turn.
    if (child->activeSelf() && !child->get<Canvas>()) drawElements(*child, canvas, scale);
}

void Renderer::drawImage(const UiImage& image) {
  const UiRect* rect = image.object().get<UiRect>();
  const float fill = std::clamp(image.fillAmount, 0.0f, 1.0f);
  if (!image.enabled || !rect || fill <= 0 || image.color.a <= 0) return;
  Color tint = image.color;
  if (const UiButton* button = image.object().get<UiButton>()) {
    if (!button->interactable)
      tint = times(tint, kDisabledShade, kDisabledAlpha);
    else if (button->isPressed())
      tint = times(tint, kPressedShade);
  }
  const UiBox box = rect->screenRect();
  const SDL_FRect dst{box.x, flipY(box.y, box.h), box.w * fill, box.h};
  if (image.sprite.empty()) {
    SDL_SetRenderDrawColor(target_, byte(tint.r), byte(tint.g), byte(tint.b), byte(tint.a));
    SDL_RenderFillRectF(target_, &dst);
    ++drawCalls_;
    return;
  }
  const DrawFrame& f = textures_.frame(image.sprite);
  const int srcW =
      std::max(1, static_cast<int>(std::lround(static_cast<float>(f.frame->w) * fill)));
  const SDL_Rect src{f.frame->x, f.frame->y, srcW, f.frame->h};
  drawTinted(f.texture, &src, dst, 0, nullptr, SDL_FLIP_NONE, tint);
}

void Renderer::drawUiText(const UiText& text, float scale) {
  const UiRect* rect = text.object().get<UiRect>();
  if (!text.enabled || !rect || text.text.empty() || text.color.a <= 0) return;
  const TextTexture& t =
      texts_.get(text.text, static_cast<int>(std::lround(text.fontSize * scale)));
  if (!t.texture) return;
  const UiBox box = rect->screenRect();
  const float w = static_cast<float>(t.w), h = static_cast<float>(t.h);
  float x = box.x;
  if (text.alignment == UiText::kCenter) x += (box.w - w) / 2;
  if (text.alignment == UiText::kRight) x += box.w - w;
  // Whole pixels keep the glyphs as crisp as they were rendered.
  const SDL_FRect dst{std::round(x), std::round(flipY(box.y + (box.h - h) / 2, h)), w, h};
  drawTinted(t.texture, nullptr, dst, 0, nullptr, SDL_FLIP_NONE, text.color);
}

// --- drawing --------------------------------------------------------------------------------

void Renderer::drawTinted(SDL_Texture* texture, const SDL_Rect* src, const SDL_FRect& dst,
                          float angle, const SDL_FPoint* centre, SDL_RendererFlip flip,
                          Color tint) {
  const std::uint8_t alpha = byte(tint.a);
  if (alpha == 0) return;
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureColorMod(texture, byte(tint.r), byte(tint.g), byte(tint.b));
  SDL_SetTextureAlphaMod(texture, alpha);
  copy(texture, src, dst, angle, centre, flip);
  // Colour modulation stops at 1; what a channel has beyond it is added on top.
  for (int pass = 1; pass <= kMaxBrightenPasses; ++pass) {
    const float p = static_cast<float>(pass);
    const std::uint8_t r = byte(tint.r - p), g = byte(tint.g - p), b = byte(tint.b - p);
    if (r == 0 && g == 0 && b == 0) break;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_ADD);
    SDL_SetTextureColorMod(texture, r, g, b);
    copy(texture, src, dst, angle, centre, flip);
  }
}

void Renderer::copy(SDL_Texture* texture, const SDL_Rect* src, const SDL_FRect& dst, float angle,
                    const SDL_FPoint* centre, SDL_RendererFlip flip) {
  ++drawCalls_;
  if (angle == 0 && flip == SDL_FLIP_NONE)
    SDL_RenderCopyF(target_, texture, src, &dst);
  else
    SDL_RenderCopyExF(target_, texture, src, &dst, angle, centre, flip);
}

}  // namespace eng
