#pragma once
// One picture showing every sheet scaled up on a grey ground, with its name and the palette
// on top: the quick way to check that every object reads at a glance.
#include <vector>

#include "Image.h"
#include "SheetPacker.h"

namespace art {

class ContactSheet {
 public:
  /// Each sheet scaled by `zoom`, laid out in rows no wider than `maxWidth` where they fit.
  static Image make(const std::vector<PackedSheet>& sheets, int zoom = 2, int maxWidth = 2400);
};

}  // namespace art
