#pragma once
// One sprite sheet as the game sees it: a name, pixels per world unit and its animations, each
// a run of equally sized frames drawn by a recipe. This list is the single source of every
// frame name; the packer and the writer only follow it.
#include <functional>
#include <string>
#include <vector>

#include "Canvas.h"

namespace art {

/// Where a frame sits on its object, 0..1 from the lower-left corner of the frame.
struct Pivot {
  float x = 0.5f, y = 0.5f;
};

/// Pivot of a standing figure: centred, `above` pixels over the soles on the bottom row.
inline Pivot feetPivot(int frameH, int above) { return {0.5f, float(above) / float(frameH)}; }

struct Animation {
  /// Frames are named "<name>_<index>", lower_snake_case.
  std::string name;
  int frames = 1;
  int w = 32, h = 32;
  Pivot pivot;
  /// Draws frame i (0..frames-1) on a w x h canvas.
  std::function<Canvas(int i)> draw;
};

class Sheet {
 public:
  explicit Sheet(std::string name, int pixelsPerUnit = 32)
      : name_(std::move(name)), ppu_(pixelsPerUnit) {}

  Sheet& add(Animation a);
  /// Shorthand for add(): `count` frames of w x h with one pivot.
  Sheet& anim(std::string name, int count, int w, int h, Pivot pivot,
              std::function<Canvas(int)> draw);

  const std::string& name() const { return name_; }
  int pixelsPerUnit() const { return ppu_; }
  const std::vector<Animation>& animations() const { return anims_; }
  /// Every frame name, in sheet order.
  std::vector<std::string> frameNames() const;

 private:
  std::string name_;
  int ppu_;
  std::vector<Animation> anims_;
};

}  // namespace art
