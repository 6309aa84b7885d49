// Resizing the icon: averages by covered area, colour weighted by opacity, and whole-number
// enlargements that repeat each pixel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Resample.h"

namespace {

using art::Rgba;

// Reads px row by row, so with w = 2 entry 3 lands at column 1 of row 1. It must hold at least w *
// h entries.
art::Image picture(int w, int h, const std::vector<Rgba>& px) {
  art::Image img(w, h);
  for (int i = 0; i < w * h; ++i) img.put(i % w, i / w, px[size_t(i)]);
  return img;
}

// Spells the channels out as text so that a mismatch prints readable numbers.
std::string str(Rgba p) {
  return std::to_string(p.r) + "," + std::to_string(p.g) + "," + std::to_string(p.b) + "," +
         std::to_string(p.a);
}

TEST(Resample, AveragesByAreaAndOpacity) {
  const Rgba black{0, 0, 0, 255}, white{255, 255, 255, 255}, red{200, 0, 0, 255}, clear{};
  struct Case {
    const char* what;
    art::Image src;
    int w, h;
    std::vector<Rgba> want;
  };
  // The halves come from 255 / 2 = 127.5, which rounds up to 128. In the three to two case the
  // first target pixel covers all of the black and half of a white, giving 0.5 * 255 / 1.5 = 85;
  // the second covers only white.
  const Case cases[] = {
      {"black and white halve to grey",
       picture(2, 1, {black, white}),
       1,
       1,
       {{128, 128, 128, 255}}},
      {"a clear pixel thins the red, never darkens it",
       picture(2, 1, {red, clear}),
       1,
       1,
       {{200, 0, 0, 128}}},
      {"three to two: the middle pixel splits between both",
       picture(3, 1, {black, white, white}),
       2,
       1,
       {{85, 85, 85, 255}, {255, 255, 255, 255}}},
      {"doubling repeats each pixel",
       picture(2, 1, {red, white}),
       4,
       2,
       {red, red, white, white, red, red, white, white}},
      {"all clear stays clear", picture(2, 2, {clear, clear, clear, clear}), 1, 1, {clear}},
  };
  for (const Case& c : cases) {
    const art::Image out = icon::resampled(c.src, c.w, c.h);
    // The size checks end the test at once, because the loop below would otherwise ask for pixels
    // outside a picture of the wrong size.
    ASSERT_EQ(out.width(), c.w) << c.what;
    ASSERT_EQ(out.height(), c.h) << c.what;
    for (int i = 0; i < c.w * c.h; ++i)
      EXPECT_EQ(str(out.at(i % c.w, i / c.w)), str(c.want[size_t(i)])) << c.what << " @" << i;
  }
}

}  // namespace
