/*
 * Turns the listed sheets into a flat list of entries, makes one sprite object per entry, then
 * arranges them all. `loadAssets` must run before `setup`, which makes the objects once; after
 * that `layout` only moves and scales them. It tries column counts with `flow`, keeps the best
 * one, and has `place` position each entry before it sets the camera.
 */
#include "sandbox/Gallery.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/assets/Assets.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/WorldText.h"
#include "engine/ui/UiText.h"

namespace sandbox {

ENG_REGISTER(Gallery);

namespace {

// Above each row of frames, a band for the sheet names, in cells.
constexpr float kLabelBand = 0.42f;
constexpr float kLabelSize = 0.36f;
// Roughly how wide a character of the label font is, in line heights; used to start a
// label at its frame's left edge, as the world text is centred on its object.
constexpr float kCharWidth = 0.56f;
// Room around the grid, in cells, and the share of the screen's height kept free at the top
// for the scene's title bar.
constexpr float kMargin = 0.5f;
constexpr float kTitleShare = 0.08f;
constexpr eng::Color kLabelColor{0.85f, 0.87f, 0.93f, 1.0f};

}  // namespace

void Gallery::fields(eng::FieldVisitor& v) {
  v.field("sheets", sheets);
  v.field("cell", cell, eng::Range::size());
  v.field("fill", fill, eng::Range::size(1));
  v.field("maxSpan", maxSpan, eng::Range{1, kMaxSpan});
  v.field("summary", summary);
}

void Gallery::loadAssets(eng::Assets& assets) {
  if (sheets.empty()) throw eng::AssetFieldError("sheets", "at least one sprite sheet name");
  // Loading again starts afresh instead of adding the same frames twice.
  entries_.clear();
  for (const std::string& name : sheets) {
    const eng::SpriteSheet* sheet = nullptr;
    try {
      sheet = &assets.spriteSheet(name);
    } catch (const std::exception& e) {
      throw eng::AssetFieldError("sheets", "sprite sheet '" + name + "': " + e.what());
    }
    bool first = true;
    for (const eng::SpriteFrame& f : sheet->frames) {
      Entry e;
      e.sheet = name;
      e.ref = name + "/" + f.name;
      e.w = static_cast<float>(f.w) / sheet->pixelsPerUnit;
      e.h = static_cast<float>(f.h) / sheet->pixelsPerUnit;
      e.pivotX = f.pivotX;
      e.pivotY = f.pivotY;
      // The width-to-height ratio rounded, at least 1: a 64 by 16 frame gives 4, which the default
      // `maxSpan` cuts to 3.
      e.span = std::clamp(static_cast<int>(std::lround(e.w / e.h)), 1, maxSpan);
      e.firstOfSheet = std::exchange(first, false);
      entries_.push_back(std::move(e));
    }
  }
}

void Gallery::setup() {
  for (Entry& e : entries_) {
    eng::Object& o = scene().create(e.ref);
    o.add<eng::Sprite>().image = e.ref;
    // One sprite per entry in the same order: `place` uses a single index for both lists.
    sprites_.emplace_back(&o);
    if (!e.firstOfSheet) continue;
    eng::Object& l = scene().create(e.sheet + " label");
    auto& text = l.add<eng::WorldText>();
    text.text = e.sheet;
    text.color = kLabelColor;
    text.fontSize = kLabelSize * cell;
    e.label = static_cast<int>(labels_.size());
    labels_.emplace_back(&l);
  }
  if (summary)
    if (auto* t = summary->get<eng::UiText>())
      t->text =
          std::to_string(sheets.size()) + " sheets, " + std::to_string(entries_.size()) + " frames";
  layout();
}

void Gallery::frame() {
  const eng::Services& s = scene().services();
  if (s.screenWidth != laidOutW_ || s.screenHeight != laidOutH_) layout();
}

// Fills rows from the left, starting a new one when a frame would stick out. With 5 columns and a
// first sheet of three one-cell frames, these take columns 0 to 2, column 3 stays free, the next
// sheet starts at column 4, and its second frame goes to row 1, column 0.
std::vector<Gallery::Place> Gallery::flow(int columns, int& rows) const {
  std::vector<Place> out;
  out.reserve(entries_.size());
  Place at;
  for (const Entry& e : entries_) {
    if (e.firstOfSheet && at.column > 0) ++at.column;  // a free cell between sheets
    const int span = std::min(e.span, columns);
    if (at.column + span > columns) at = {0, at.row + 1};
    out.push_back(at);
    at.column += span;
  }
  rows = out.empty() ? 0 : at.row + 1;
  return out;
}

void Gallery::layout() {
  const eng::Services& s = scene().services();
  // Noted here so that `frame` lays out again only after the size changes.
  laidOutW_ = s.screenWidth;
  laidOutH_ = s.screenHeight;
  const float aspect =
      static_cast<float>(std::max(1, laidOutW_)) / static_cast<float>(std::max(1, laidOutH_));
  const float rowHeight = cell * (1 + kLabelBand);

  // The column count that shows the grid largest: the one needing the lowest view.
  int bestColumns = 1;
  float bestView = std::numeric_limits<float>::max();
  const int most = std::max(1, static_cast<int>(entries_.size() + sheets.size()));
  for (int columns = 1; columns <= most; ++columns) {
    int rows = 0;
    flow(columns, rows);
    const float w = static_cast<float>(columns) * cell + 2 * kMargin * cell;
    const float h = static_cast<float>(rows) * rowHeight + 2 * kMargin * cell;
    // The view height needed by the tighter direction. At cell 1, 4 columns and 2 rows give w = 5
    // and h = 3.84; on a 16:9 screen that is the larger of 3.84 / 0.92 = 4.17 and 5 / 1.78 = 2.81,
    // so 4.17.
    const float view = std::max(h / (1 - kTitleShare), w / aspect);
    // On a tie the smaller column count stays.
    if (view < bestView) {
      bestView = view;
      bestColumns = columns;
    }
  }

  int rows = 0;
  const std::vector<Place> places = flow(bestColumns, rows);
  for (std::size_t i = 0; i < places.size(); ++i) place(i, places[i]);

  // Rows run down from y = 0; the grid sits centred in the screen below the title band.
  if (eng::Camera* camera = scene().findComponent<eng::Camera>()) {
    const float gridW = static_cast<float>(bestColumns) * cell;
    const float gridH = static_cast<float>(rows) * rowHeight;
    camera->orthographicSize = bestView / 2;
    eng::Object& eye = camera->object();
    // The title band takes 0.08 of the view at the top, so the middle of the rest lies 0.04 of the
    // view below the camera; raising the camera by that much centres the grid there.
    eye.setPosition({gridW / 2, -gridH / 2 + kTitleShare * bestView / 2, eye.position().z});
  }
}

void Gallery::place(std::size_t i, Place p) {
  const Entry& e = entries_[i];
  const float left = static_cast<float>(p.column) * cell;
  const float rowTop = -static_cast<float>(p.row) * cell * (1 + kLabelBand);
  const float frameTop = rowTop - kLabelBand * cell;
  // Only the outer edges give up room: with fill 0.9 a span of 3 gets 2.9 cells, the same 0.1 gap
  // as a single cell.
  const float boxW = (static_cast<float>(e.span) - (1 - fill)) * cell, boxH = fill * cell;
  const float scale = std::min(boxW / e.w, boxH / e.h);
  const eng::Vec2 centre{left + static_cast<float>(e.span) * cell / 2, frameTop - cell / 2};
  if (eng::Object* o = sprites_[i].get()) {
    o->setLocalScale({scale, scale, 1});
    // The object sits at the frame's pivot, not its middle: with `pivotY` 0 it goes half the
    // scaled height below the cell's centre.
    o->setPosition({centre.x + (e.pivotX - 0.5f) * e.w * scale,
                    centre.y + (e.pivotY - 0.5f) * e.h * scale, 0});
  }
  if (e.label < 0) return;
  if (eng::Object* l = labels_[static_cast<std::size_t>(e.label)].get()) {
    // An estimate from the character count: 10 characters at cell 1 give about 2.02, so the
    // label's centre goes 1.01 right of `left`.
    const float width = static_cast<float>(e.sheet.size()) * kCharWidth * kLabelSize * cell;
    l->setPosition({left + width / 2, rowTop - kLabelBand * cell / 2, 0});
  }
}

}  // namespace sandbox
