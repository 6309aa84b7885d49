// The canvas pass: elements at their screen rectangles on top of the world, depth-first,
// fill bars cut from the left, hidden and inactive elements left out, button looks.
#include <gtest/gtest.h>

#include "RenderTestKit.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"

namespace {

using namespace render_test;
using eng::Color;
using eng::Vec2;

constexpr Color kRedC{1, 0, 0, 1}, kGreenC{0, 1, 0, 1}, kBlueC{0, 0, 1, 1}, kWhiteC{1, 1, 1, 1},
    kYellowC{1, 1, 0, 1};

/// A canvas made for 640×360 on the 320×180 target: half a pixel per canvas unit.
class RenderUi : public RenderTest {
 protected:
  RenderUi() { canvas = &makeCanvas("Canvas"); }

  eng::Canvas& makeCanvas(const std::string& name) {
    auto& c = box.scene().create(name).add<eng::Canvas>();
    c.referenceWidth = 640;
    c.referenceHeight = 360;
    return c;
  }
  /// An image whose lower-left corner is at `corner` in its parent's rectangle (canvas units).
  eng::UiImage& image(eng::Object& parent, Vec2 corner, Vec2 size, Color color,
                      const std::string& sprite = "") {
    auto& o = box.scene().create("Image", &parent);
    auto& r = o.add<eng::UiRect>();
    r.anchorMin = r.anchorMax = r.pivot = {0, 0};
    r.position = corner;
    r.size = size;
    auto& i = o.add<eng::UiImage>();
    i.color = color;
    i.sprite = sprite;
    return i;
  }
  eng::Object& root() { return canvas->object(); }

  eng::Canvas* canvas;
};

TEST_F(RenderUi, AnAnchoredImageSitsAtItsScreenRectOnTopOfTheWorld) {
  sprite("grey", {6.5f, 3.5f});  // screen 280..299 × 150..169, under the image
  auto& o = box.scene().create("Badge", &root());
  auto& r = o.add<eng::UiRect>();
  r.anchorMin = r.anchorMax = r.pivot = {1, 1};
  r.position = {-20, -20};
  r.size = {80, 40};
  o.add<eng::UiImage>().color = kRedC;
  draw();
  const Lit b = litBox(0, 0, kWidth - 1, kHeight - 1);
  EXPECT_EQ(b.x0, 270);
  EXPECT_EQ(b.y0, 150);
  EXPECT_EQ(b.x1, 309);
  EXPECT_EQ(b.y1, 169);
  for (auto [x, y] : {std::pair{271, 151}, {290, 160}, {308, 168}})
    EXPECT_TRUE(near(at(x, y), kRed)) << x << ", " << y;
}

TEST_F(RenderUi, FillAmountShowsTheLeftShareOfTheBar) {
  struct Case {
    float fill;
    int lastLitX;  // -1: nothing drawn
  };
  const Case cases[] = {{0.3f, 129}, {0.5f, 149}, {1, 199}, {1.5f, 199}, {0, -1}, {-1, -1}};
  auto& bar = image(root(), {200, 100}, {200, 20}, kGreenC);  // screen 100..199 × 50..59
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fill);
    bar.fillAmount = c.fill;
    eachWay([&] {
      const Lit b = litBox(0, 0, kWidth - 1, kHeight - 1);
      if (c.lastLitX < 0) {
        EXPECT_TRUE(b.empty());
        return;
      }
      EXPECT_EQ(b.x0, 100);
      EXPECT_EQ(b.x1, c.lastLitX);
      EXPECT_EQ(b.y0, 50);
      EXPECT_EQ(b.y1, 59);
    });
  }
}

TEST_F(RenderUi, AFilledPictureIsCutNotSquashed) {
  auto& bar = image(root(), {200, 100}, {200, 20}, kWhiteC, "t/quad");
  bar.fillAmount = 0.5f;
  eachWay([&] {
    EXPECT_EQ(litBox(0, 0, kWidth - 1, kHeight - 1).x1, 149);
    // The left half of the picture, at its full-width scale: red over blue, no green or white.
    EXPECT_TRUE(near(at(140, 57), kRed));
    EXPECT_TRUE(near(at(140, 52), kBlue));
  });
}

TEST_F(RenderUi, ElementsDrawDepthFirstSkippingHiddenAndInactiveOnes) {
  auto& panel = image(root(), {0, 0}, {640, 360}, kRedC);
  auto& a = image(panel.object(), {40, 40}, {80, 80}, kBlueC);          // screen 20..59
  image(a.object(), {0, 0}, {20, 20}, kYellowC);                        // 20..29, A's child
  image(panel.object(), {80, 80}, {80, 80}, kGreenC);                   // 40..79, after A's child
  image(panel.object(), {400, 40}, {80, 80}, kWhiteC).enabled = false;  // 200..239
  auto& off = image(panel.object(), {520, 40}, {80, 80}, kWhiteC);      // 260..299
  image(off.object(), {0, 0}, {80, 80}, kWhiteC);
  off.object().setActive(false);
  draw();
  EXPECT_TRUE(near(at(25, 25), kYellow));  // a child over its parent
  EXPECT_TRUE(near(at(35, 35), kBlue));
  EXPECT_TRUE(near(at(55, 55), kGreen));  // the next sibling over the first one's children
  EXPECT_TRUE(near(at(220, 40), kRed));   // hidden
  EXPECT_TRUE(near(at(280, 40), kRed));   // inactive, and its child with it
}

TEST_F(RenderUi, CanvasesDrawBySortingOrderThenCreation) {
  struct Case {
    int firstOrder, secondOrder;
    Pixel top;
  };
  const Case cases[] = {{0, 0, kBlue}, {1, 0, kRed}, {0, -1, kRed}, {-1, 0, kBlue}};
  image(root(), {0, 0}, {640, 360}, kRedC);
  auto& second = makeCanvas("Second");
  image(second.object(), {0, 0}, {640, 360}, kBlueC);
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.firstOrder << " " << c.secondOrder);
    canvas->sortingOrder = c.firstOrder;
    second.sortingOrder = c.secondOrder;
    draw();
    EXPECT_TRUE(near(at(160, 90), c.top));
  }
  second.object().setActive(false);
  draw();
  EXPECT_TRUE(near(at(160, 90), kRed));
}

TEST_F(RenderUi, PressedButtonsAreDarkerAndNonInteractableOnesGreyed) {
  auto button = [&](float x) -> eng::UiButton& {
    return image(root(), {x, 100}, {100, 100}, kWhiteC, "t/foot").object().add<eng::UiButton>();
  };
  button(0);  // screen x 0..49
  auto& pressed = button(200);
  auto& greyed = button(400);
  greyed.interactable = false;
  auto& chosen = button(500);  // locked, but meaning "picked": full colour
  chosen.interactable = false;
  chosen.dimWhenLocked = false;
  ASSERT_TRUE(pressed.press(0));
  auto level = [](float shade) { return static_cast<std::uint8_t>(shade * 255 + 0.5f); };
  const std::uint8_t p = level(eng::Renderer::kPressedShade);
  const std::uint8_t g = level(eng::Renderer::kDisabledShade * eng::Renderer::kDisabledAlpha);
  eachWay([&] {
    EXPECT_TRUE(near(at(25, 75), kWhite));
    EXPECT_TRUE(near(at(125, 75), {p, p, p, 255}));
    EXPECT_TRUE(near(at(225, 75), {g, g, g, 255}));
    EXPECT_TRUE(near(at(275, 75), kWhite));
  });
  pressed.release(0);
  eachWay([&] { EXPECT_TRUE(near(at(125, 75), kWhite)); });
}

TEST_F(RenderUi, AnElementsOpacityThinsItsPicturesAndThoseInsideIt) {
  auto& plate = image(root(), {0, 200}, {200, 40}, kRedC);  // screen 0..99 × 60..79 from the top
  image(plate.object(), {220, 0}, {200, 40}, kGreenC);      // beside it: 110..209
  image(root(), {0, 100}, {200, 40}, kBlueC);               // a sibling, untouched
  plate.object().get<eng::UiRect>()->opacity = 0.5f;
  eachWay([&] {
    EXPECT_TRUE(near(at(50, 110), {128, 0, 0, 255}));
    EXPECT_TRUE(near(at(160, 110), {0, 128, 0, 255}));
    EXPECT_TRUE(near(at(50, 60), kBlue));
  });
  plate.object().get<eng::UiRect>()->opacity = 0;
  eachWay([&] { EXPECT_TRUE(near(at(160, 110), kBlack)); });
}

}  // namespace
