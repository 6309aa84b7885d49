#pragma once
// Resizes a picture by area: each new pixel is the average of the old pixels it covers, by how
// much of each it covers, with colour weighted by opacity so transparent pixels add no dark
// fringe. Whole-number enlargements therefore repeat pixels exactly.
#include "Image.h"

namespace icon {

art::Image resampled(const art::Image& src, int w, int h);

}  // namespace icon
