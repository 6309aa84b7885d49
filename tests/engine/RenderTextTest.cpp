// Text: UI texts placed by their alignment and centred in their rect, world texts centred on
// their object and sorted with the sprites, outlines round the glyphs, and a text cache that
// renders each text once.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "RenderTestKit.h"
#include "engine/render/WorldText.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"

namespace {

using namespace render_test;

/// A canvas at scale 0.5 with one text in a rect at screen 20..299 × 50..99, 24 pixels high.
class RenderText : public RenderTest {
 protected:
  RenderText() {
    auto& root = box.scene().create("Canvas");
    auto& c = root.add<eng::Canvas>();
    c.referenceWidth = 640;
    c.referenceHeight = 360;
    auto& o = box.scene().create("Label", &root);
    auto& r = o.add<eng::UiRect>();
    r.anchorMin = r.anchorMax = r.pivot = {0, 0};
    r.position = {40, 100};
    r.size = {560, 100};
    label = &o.add<eng::UiText>();
    label->text = "Gold 1234";
    label->fontSize = 48;
  }
  Lit textBox() const { return litBox(0, 0, kWidth - 1, kHeight - 1); }

  eng::UiText* label;
};

TEST_F(RenderText, UiTextSitsByItsAlignmentAndCentredUpright) {
  struct Case {
    int alignment;
    const char* what;
    double (*offset)(const Lit&);  // from where the alignment puts the text; about 0
  };
  const Case cases[] = {
      {eng::UiText::kLeft, "left", [](const Lit& b) { return b.x0 - 20.0; }},
      {eng::UiText::kCenter, "center", [](const Lit& b) { return (b.x0 + b.x1) / 2.0 - 159.5; }},
      {eng::UiText::kRight, "right", [](const Lit& b) { return 299.0 - b.x1; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    label->alignment = c.alignment;
    draw();
    const Lit b = textBox();
    ASSERT_FALSE(b.empty());
    EXPECT_GE(b.x0, 20);
    EXPECT_LE(b.x1, 299);
    EXPECT_NEAR(c.offset(b), 0, 3);
    EXPECT_GT(b.x1 - b.x0, 60);  // nine glyphs at 24 pixels
    EXPECT_LT(b.x1 - b.x0, 160);
    // Glyphs reach from about the baseline to the cap height: most of a 24-pixel line.
    EXPECT_GT(b.y1 - b.y0, 12);
    EXPECT_LE(b.y1 - b.y0, 24);
    EXPECT_NEAR((b.y0 + b.y1) / 2.0, 75, 4);
  }
}

TEST_F(RenderText, TheLinesOfAnAlignedTextLineUpByItsAlignment) {
  label->text = "Gold 1234\n12";
  label->fontSize = 30;  // two lines of 15 pixels in the rect's 50
  struct Case {
    int alignment;
    const char* what;
    double (*offset)(const Lit& upper, const Lit& lower);  // about 0
  };
  const Case cases[] = {
      {eng::UiText::kLeft, "left", [](const Lit& u, const Lit& l) { return l.x0 - u.x0 + 0.0; }},
      {eng::UiText::kCenter, "center",
       [](const Lit& u, const Lit& l) { return (l.x0 + l.x1 - u.x0 - u.x1) / 2.0; }},
      {eng::UiText::kRight, "right", [](const Lit& u, const Lit& l) { return l.x1 - u.x1 + 0.0; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    label->alignment = c.alignment;
    draw();
    const Lit all = textBox();
    ASSERT_FALSE(all.empty());
    const int middle = (all.y0 + all.y1) / 2;
    const Lit lower = litBox(0, 0, kWidth - 1, middle - 1),
              upper = litBox(0, middle, kWidth - 1, kHeight - 1);
    ASSERT_FALSE(lower.empty());
    ASSERT_FALSE(upper.empty());
    EXPECT_LT(lower.x1 - lower.x0, (upper.x1 - upper.x0) / 2);  // "12" under "Gold 1234"
    EXPECT_NEAR(c.offset(upper, lower), 0, 3);
  }
}

TEST_F(RenderText, TextTakesItsColourAndScalesWithTheCanvas) {
  label->color = {1, 0, 0, 1};
  draw();
  const Lit small = textBox();
  int reddest = 0;
  for (int y = small.y0; y <= small.y1; ++y)
    for (int x = small.x0; x <= small.x1; ++x) {
      const Pixel p = at(x, y);
      EXPECT_LE(std::max(p.g, p.b), 2) << x << ", " << y;
      reddest = std::max<int>(reddest, p.r);
    }
  EXPECT_GE(reddest, 250);
  eng::OffscreenTarget big(2 * kWidth, 2 * kHeight);
  eng::Renderer(big.renderer(), assets).draw(box.scene());
  int wide = 0;
  for (int x = 0; x < big.width(); ++x)
    if (lit(big.pixel(x, 150))) wide = x;
  EXPECT_GT(wide, 2 * small.x1 - 30);  // twice the size on a screen twice as large
}

TEST_F(RenderText, ASteadyTextIsRenderedOnceAndAgainOnlyWhenItChanges) {
  auto& cache = renderer.texts();
  draw();
  const long long first = cache.renders();
  EXPECT_EQ(first, 1);
  for (int i = 0; i < 20; ++i) {
    label->color.a = 1.0f - i / 40.0f;  // a fade needs no new texture
    draw();
  }
  EXPECT_EQ(cache.renders(), first);
  label->text = "Gold 1235";
  draw();
  EXPECT_EQ(cache.renders(), first + 1);
  label->fontSize = 60;
  draw();
  EXPECT_EQ(cache.renders(), first + 2);
  EXPECT_EQ(cache.size(), 3u);
  label->fontSize = 48;
  label->text = "Gold 1234";  // still cached
  draw();
  EXPECT_EQ(cache.renders(), first + 2);
}

TEST_F(RenderText, AnOutlineRingsTheGlyphsWhereTheyStoodAndFadesWithThem) {
  label->color = {1, 0, 0, 1};
  draw();
  const Lit plain = textBox();
  std::vector<std::pair<int, int>> red;  // the glyphs' solid pixels without an outline
  for (int y = plain.y0; y <= plain.y1; ++y)
    for (int x = plain.x0; x <= plain.x1; ++x)
      if (near(at(x, y), kRed, 0)) red.emplace_back(x, y);
  ASSERT_GT(red.size(), 50u);

  label->outline = 6;  // 3 pixels at the canvas's scale of 0.5
  label->outlineColor = {0, 0, 1, 1};
  const long long before = renderer.texts().renders();
  for (float a : {1.0f, 0.5f}) {
    SCOPED_TRACE(a);
    label->color.a = a;
    draw();
    const Lit ringed = textBox();
    EXPECT_NEAR(ringed.x0, plain.x0 - 3, 1);
    EXPECT_NEAR(ringed.x1, plain.x1 + 3, 1);
    EXPECT_NEAR(ringed.y0, plain.y0 - 3, 1);
    EXPECT_NEAR(ringed.y1, plain.y1 + 3, 1);
    for (auto [x, y] : red) EXPECT_GE(at(x, y).r, 250 * a - 2) << x << ", " << y;
    // Round every solid glyph pixel, three pixels out, the outline's blue and nothing green.
    int blue = 0, ringPixels = 0;
    for (int y = ringed.y0; y <= ringed.y1; ++y)
      for (int x = ringed.x0; x <= ringed.x1; ++x) {
        const Pixel p = at(x, y);
        EXPECT_LE(p.g, 2);
        if (p.r == 0 && p.b > 0) {
          ++ringPixels;
          blue = std::max<int>(blue, p.b);
        }
      }
    EXPECT_GT(ringPixels, static_cast<int>(red.size()) / 2);
    EXPECT_NEAR(blue, 255 * a, 3);
  }
  EXPECT_EQ(renderer.texts().renders(), before + 1);  // rendered once, the fade modulates it

  label->enabled = false;
  auto& o = box.scene().create("Damage");
  auto& t = o.add<eng::WorldText>();
  t.text = "88";
  t.fontSize = 1;
  t.color = {1, 0, 0, 1};
  t.outline = 0.1f;  // 2 pixels
  t.outlineColor = {0, 0, 1, 1};
  draw();
  const Lit world = textBox();
  int worldBlue = 0;
  for (int y = world.y0; y <= world.y1; ++y)
    for (int x = world.x0; x <= world.x1; ++x) worldBlue += at(x, y).b > 200 && at(x, y).r < 5;
  EXPECT_GT(worldBlue, 20);
  EXPECT_NEAR((world.x0 + world.x1) / 2.0, 160, 2);  // centred on its object, ring and all
}

TEST_F(RenderText, TextsUnusedForAWhileAreDropped) {
  auto& cache = renderer.texts();
  for (int i = 0; i < 50; ++i) {  // a counter that changes every frame
    label->text = std::to_string(i);
    draw();
  }
  EXPECT_EQ(cache.size(), 50u);
  for (long long i = 0; i < eng::TextCache::kKeepFrames; ++i) draw();
  EXPECT_EQ(cache.size(), 1u);  // only the one still shown
  EXPECT_EQ(cache.renders(), 50);
  label->text = "0";
  draw();
  EXPECT_EQ(cache.renders(), 51);  // dropped, so made again
}

TEST_F(RenderText, WorldTextIsCentredOnItsObjectAndFades) {
  label->enabled = false;
  auto& o = box.scene().create("Damage");
  o.setPosition({2, 1});  // screen 200, 110
  auto& t = o.add<eng::WorldText>();
  t.text = "88";
  t.fontSize = 1;  // 20 pixels
  draw();
  const Lit b = textBox();
  ASSERT_FALSE(b.empty());
  EXPECT_NEAR((b.x0 + b.x1) / 2.0, 200, 2);
  EXPECT_NEAR((b.y0 + b.y1) / 2.0, 110, 4);
  EXPECT_GT(b.y1 - b.y0, 10);
  t.color.a = 0.5f;
  draw();
  int brightest = 0;
  for (int y = b.y0; y <= b.y1; ++y)
    for (int x = b.x0; x <= b.x1; ++x) brightest = std::max<int>(brightest, at(x, y).g);
  EXPECT_NEAR(brightest, 128, 3);
}

TEST_F(RenderText, WorldTextSortsWithTheSprites) {
  label->enabled = false;
  auto& o = box.scene().create("Damage");
  auto& t = o.add<eng::WorldText>();
  t.text = "8";
  t.fontSize = 1;
  t.color = {0, 1, 0, 1};
  auto& s = sprite("grey");  // made later, so on top at equal order
  draw();
  EXPECT_FALSE(litBox(0, 0, kWidth - 1, kHeight - 1).empty());
  bool green = false;
  for (int y = 80; y < 100; ++y)
    for (int x = 150; x < 170; ++x) green |= at(x, y).g > 200 && at(x, y).r < 50;
  EXPECT_FALSE(green);
  t.sortingOrder = s.sortingOrder + 1;
  draw();
  for (int y = 80; y < 100; ++y)
    for (int x = 150; x < 170; ++x) green |= at(x, y).g > 200 && at(x, y).r < 50;
  EXPECT_TRUE(green);
}

}  // namespace
