/*
 * Compares each frame's pictures with the last frame's, and puts a kept copy of the screen back
 * when the frame opens with the same run. A still run takes three frames to pay off: the first is
 * remembered in last_, the second matches it and, if large enough, sets keepAt_ so that keep()
 * copies the screen, and the third is restored. keep() belongs after begin() in the same frame,
 * once the first keepAt_ pictures are drawn and before any later one, because it stores the looks
 * and clear that begin() left behind.
 */
#include "engine/render/Backdrop.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace eng {

namespace {

bool sameRect(const SDL_Rect& a, const SDL_Rect& b) {
  return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

bool sameRect(const SDL_FRect& a, const SDL_FRect& b) {
  return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

}  // namespace

Backdrop::~Backdrop() { SDL_FreeSurface(kept_); }

bool Backdrop::same(const Look& a, const Look& b) {
  // A look that is not keepable does not match even itself, so it ends the run common() counts.
  if (!a.keepable || !b.keepable || a.hiddenFrom != b.hiddenFrom) return false;
  const PlacedFrame &p = a.placed, &q = b.placed;
  if (p.passCount != q.passCount) return false;
  if (p.passCount == 0) return true;  // draws nothing either way
  if (p.frame != q.frame || p.frame->texture != q.frame->texture ||
      p.frame->pixels != q.frame->pixels || p.frame->frame != q.frame->frame ||
      !sameRect(p.src, q.src) || !sameRect(p.dst, q.dst) || p.angle != q.angle ||
      p.centre.x != q.centre.x || p.centre.y != q.centre.y || p.flip != q.flip)
    return false;
  // The same copies (a copy is made from all of the above, so the same one shows the same
  // pixels), or the sheet's texture for both.
  for (int i = 0; i < p.passCount; ++i)
    if (!(p.passes[i] == q.passes[i]) || p.copies[i].surface != q.copies[i].surface ||
        p.copies[i].texture != q.copies[i].texture)
      return false;
  return true;
}

std::size_t Backdrop::common(const std::vector<Look>& a, const std::vector<Look>& b) {
  const std::size_t n = std::min(a.size(), b.size());
  std::size_t i = 0;
  while (i < n && same(a[i], b[i])) ++i;
  return i;
}

double Backdrop::area(const std::vector<Look>& looks, std::size_t n) const {
  double sum = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const PlacedFrame& p = looks[i].placed;
    if (p.passCount == 0) continue;
    const double x0 = std::max(0.0f, p.dst.x);
    const double x1 = std::min(static_cast<float>(screen_->w), p.dst.x + p.dst.w);
    const double y0 = std::max(0.0f, p.dst.y);
    const double y1 =
        std::min({static_cast<float>(screen_->h), p.dst.y + p.dst.h, looks[i].hiddenFrom});
    if (x1 > x0 && y1 > y0) sum += (x1 - x0) * (y1 - y0) * p.passCount;
  }
  return sum;
}

std::size_t Backdrop::begin(SDL_Renderer* renderer, std::vector<Look>& looks, Color clear,
                            int clearRows) {
  keepAt_ = kNone;
  std::size_t from = 0;
  // The kept run has to match as a whole, since a picture cannot be taken back out of the copy:
  // with 5 kept and only 4 still the same, nothing is restored and the branch below may choose a
  // new run of 4.
  if (kept_ && kept_->w == screen_->w && kept_->h == screen_->h && clear == keptClear_ &&
      clearRows == keptRows_ && keptLooks_.size() <= looks.size() &&
      common(keptLooks_, looks) == keptLooks_.size()) {
    SDL_RenderFlush(renderer);  // what the renderer still holds of the last frame goes first
    copy(kept_, screen_);
    from = keptLooks_.size();
    ++restores_;
    saved_ += static_cast<long long>(from);
  } else if (clear == lastClear_ && clearRows == lastRows_) {
    // Worth keeping when putting it back (one screen copied) costs less than drawing it.
    const std::size_t n = common(last_, looks);
    // At 1280×720 the screen is 921600 pixels; one picture over half of it in two passes counts
    // 1280 × 360 × 2 = 921600 and just qualifies.
    if (n > 0 && area(looks, n) >= static_cast<double>(screen_->w) * screen_->h) keepAt_ = n;
  }
  // The caller's vector comes back holding the previous frame's looks.
  last_.swap(looks);
  lastClear_ = clear;
  lastRows_ = clearRows;
  return from;
}

void Backdrop::keep(SDL_Renderer* renderer) {
  if (keepAt_ == kNone) return;
  SDL_RenderFlush(renderer);
  if (kept_ && (kept_->w != screen_->w || kept_->h != screen_->h)) {
    SDL_FreeSurface(kept_);
    kept_ = nullptr;
  }
  if (!kept_)
    kept_ = SDL_CreateRGBSurfaceWithFormat(0, screen_->w, screen_->h, 32, screen_->format->format);
  keptLooks_.clear();
  if (!kept_) return;
  copy(screen_, kept_);
  // keepAt_ was counted on the list now in last_, so it cannot pass its end.
  keptLooks_.assign(last_.begin(), last_.begin() + static_cast<std::ptrdiff_t>(keepAt_));
  keptClear_ = lastClear_;
  keptRows_ = lastRows_;
}

std::size_t Backdrop::bytes() const {
  return kept_ ? static_cast<std::size_t>(kept_->pitch) * static_cast<std::size_t>(kept_->h) : 0;
}

void Backdrop::copy(SDL_Surface* from, SDL_Surface* to) const {
  const auto* src = static_cast<const std::uint8_t*>(from->pixels);
  auto* dst = static_cast<std::uint8_t*>(to->pixels);
  // With equal pitches any row padding is copied along. Both surfaces must be the same size, which
  // begin() checks and keep() arranges.
  if (from->pitch == to->pitch) {
    std::memcpy(dst, src,
                static_cast<std::size_t>(from->pitch) * static_cast<std::size_t>(from->h));
    return;
  }
  const std::size_t row = static_cast<std::size_t>(from->w) * 4;
  for (int y = 0; y < from->h; ++y)
    std::memcpy(dst + static_cast<std::ptrdiff_t>(y) * to->pitch,
                src + static_cast<std::ptrdiff_t>(y) * from->pitch, row);
}

}  // namespace eng
