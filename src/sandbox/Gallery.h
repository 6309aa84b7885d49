#pragma once
// The sprite gallery: every frame of a list of sprite sheets side by side in one grid, each
// on its own still sprite, with the sheet's name over its first frame, under the scene's
// camera zoomed to show the whole grid. For looking over the art (and for screenshots of it).
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

namespace sandbox {

class Gallery : public eng::Behaviour {
  ENG_COMPONENT(Gallery)
 public:
  /// The sheets shown, in order (sprites/<name>.json); at least one, each must exist.
  std::vector<std::string> sheets;
  /// Longest span data may give: wider than any screen shows a cell of.
  static constexpr int kMaxSpan = 100;

  /// Side of a grid cell, world units. Default 1.
  float cell = 1.0f;
  /// Share of its cell a frame fills at most, above 0 and at most 1 (the rest keeps neighbours
  /// apart). Default 0.9. Every frame is scaled to fit, so small icons show as large as big
  /// figures.
  float fill = 0.9f;
  /// Most cells side by side one frame may take: pictures much wider than high (bars,
  /// backgrounds) get a cell per multiple of their height, up to this. Default 3, 1 to kMaxSpan.
  int maxSpan = 3;
  /// An object with a UiText that is given "<sheets> sheets, <frames> frames"; null: none.
  eng::ObjectRef summary;

  void fields(eng::FieldVisitor& v) override;
  /// Reads every sheet, so a missing one is a load error naming it.
  void loadAssets(eng::Assets& assets) override;
  void setup() override;
  /// Lays the grid out again when the screen changes shape.
  void frame() override;

  /// Frames shown, over all sheets.
  int frameCount() const { return static_cast<int>(entries_.size()); }

 private:
  /// One frame of a sheet: its name, size in world units, pivot and cells taken.
  struct Entry {
    std::string sheet, ref;
    float w = 1, h = 1, pivotX = 0.5f, pivotY = 0.5f;
    int span = 1;
    bool firstOfSheet = false;
    int label = -1;  // index in labels_ once made, for a sheet's first frame
  };
  /// Where an entry goes: its first cell's column and row (row 0 at the top).
  struct Place {
    int column = 0, row = 0;
  };

  /// The grid with `columns` cells a row: a free cell between sheets, no frame split.
  std::vector<Place> flow(int columns, int& rows) const;
  void layout();
  void place(std::size_t i, Place p);

  std::vector<Entry> entries_;
  std::vector<eng::ObjectRef> sprites_, labels_;
  int laidOutW_ = 0, laidOutH_ = 0;
};

}  // namespace sandbox
