/*
 * Collects the animations of a sheet, rejecting a bad one when it is added and not when it is
 * drawn, and derives the frame names from them.
 */
#include "Sheet.h"

#include <stdexcept>

namespace art {

Sheet& Sheet::add(Animation a) {
  if (a.frames < 1 || a.w < 1 || a.h < 1 || !a.draw)
    throw std::logic_error("sheet " + name_ + ": animation " + a.name + " has no frames to draw");
  // Unique animation names are enough to keep frame names unique, as the part after the last
  // underscore is just the index.
  for (const Animation& b : anims_)
    if (b.name == a.name)
      throw std::logic_error("sheet " + name_ + ": animation " + a.name + " twice");
  anims_.push_back(std::move(a));
  return *this;
}

Sheet& Sheet::anim(std::string name, int count, int w, int h, Pivot pivot,
                   std::function<Canvas(int)> draw) {
  return add(Animation{std::move(name), count, w, h, pivot, std::move(draw)});
}

std::vector<std::string> Sheet::frameNames() const {
  std::vector<std::string> names;
  for (const Animation& a : anims_)
    for (int i = 0; i < a.frames; ++i) names.push_back(a.name + "_" + std::to_string(i));
  return names;
}

}  // namespace art
