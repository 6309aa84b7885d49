// Canvas scaling, element rectangles from anchors and pivots, and depth-first element lists.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/ui/Canvas.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "support/TestSupport.h"

namespace {

using eng::UiBox;
using eng::UiRect;
using eng::Vec2;

void expectBox(const UiBox& got, const UiBox& want) {
  EXPECT_NEAR(got.x, want.x, 1e-3f);
  EXPECT_NEAR(got.y, want.y, 1e-3f);
  EXPECT_NEAR(got.w, want.w, 1e-3f);
  EXPECT_NEAR(got.h, want.h, 1e-3f);
}

UiRect& addRect(eng::Object& o, Vec2 aMin, Vec2 aMax, Vec2 pivot, Vec2 pos, Vec2 size) {
  auto& r = o.add<UiRect>();
  r.anchorMin = aMin;
  r.anchorMax = aMax;
  r.pivot = pivot;
  r.position = pos;
  r.size = size;
  return r;
}

/// A canvas with a panel stretched over it (50 and 25 units in from the sides), and under a
/// plain group object a 40×20 badge hung from the panel's upper-right corner, 10 units in.
class UiLayout : public ::testing::Test {
 protected:
  UiLayout() {
    auto& s = box.scene();
    auto& root = s.create("Canvas");
    canvas = &root.add<eng::Canvas>();
    auto& panelObj = s.create("Panel", &root);
    panel = &addRect(panelObj, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-100, -50});
    auto& group = s.create("Group", &panelObj);
    badge = &addRect(s.create("Badge", &group), {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {40, 20});
  }
  void screen(int w, int h) {
    box.engine.services().screenWidth = w;
    box.engine.services().screenHeight = h;
  }
  test::Sandbox box;
  eng::Canvas* canvas;
  UiRect* panel;
  UiRect* badge;
};

TEST_F(UiLayout, ScaleBlendsWidthAndHeightByMatch) {
  struct Case {
    int w, h;
    float match, scale;
  };
  const Case cases[] = {
      {1280, 720, 0.5f, 1.0f}, {2560, 1440, 0.5f, 2.0f},           {1920, 720, 0.0f, 1.5f},
      {1920, 720, 1.0f, 1.0f}, {1920, 720, 0.5f, std::sqrt(1.5f)}, {2560, 720, 2.0f, 1.0f},
  };
  for (const Case& c : cases) {
    screen(c.w, c.h);
    canvas->match = c.match;
    EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f) << c.w << "x" << c.h << " m " << c.match;
    EXPECT_NEAR(canvas->size().x, c.w / c.scale, 1e-2f);
    EXPECT_NEAR(canvas->size().y, c.h / c.scale, 1e-2f);
  }
}

TEST_F(UiLayout, AnchorsAndPivotPlaceTheRectInItsParent) {
  screen(1920, 1080);  // scale 1.5: the canvas is 1280×720 units
  expectBox(panel->layoutRect(), {50, 25, 1180, 670});
  expectBox(badge->layoutRect(), {1180, 665, 40, 20});  // the plain group passes the panel on
  expectBox(badge->screenRect(), {1770, 997.5f, 60, 30});
  auto& note = addRect(box.scene().create("Note", &canvas->object()), {0.5f, 0.5f}, {0.5f, 0.5f},
                       {0, 1}, {10, -20}, {200, 100});
  expectBox(note.layoutRect(), {650, 240, 200, 100});  // upper-left corner at the pivot
  expectBox(canvas->object().add<UiRect>().layoutRect(), {0, 0, 1280, 720});
}

TEST_F(UiLayout, LayoutKeepsItsMarginsOnAScreenOfAnotherShape) {
  screen(2560, 720);
  canvas->match = 0;  // scale 2: the canvas is 1280×360 units
  const UiBox b = badge->screenRect();
  EXPECT_NEAR(b.x + b.w, 2560 - 2 * (50 + 10), 1e-3f);
  EXPECT_NEAR(b.y + b.h, 720 - 2 * (25 + 10), 1e-3f);
  EXPECT_NEAR(b.w, 80, 1e-3f);
}

TEST_F(UiLayout, SizeAndScreenPositionCanBeSetWhateverTheAnchors) {
  screen(1920, 1080);
  panel->setWidth(600);
  panel->setHeight(300);
  expectBox(panel->layoutRect(), {340, 210, 600, 300});
  badge->setScreenPosition({100, 200});
  EXPECT_NEAR(badge->screenPosition().x, 100, 1e-3f);
  EXPECT_NEAR(badge->screenPosition().y, 200, 1e-3f);
  expectBox(badge->screenRect(), {40, 170, 60, 30});  // pivot at its upper-right corner
}

TEST_F(UiLayout, ElementListsGoDepthFirstCountHiddenAndSkipInactive) {
  auto& s = box.scene();
  eng::Object& root = canvas->object();
  root.add<eng::UiImage>().color = {0, 0, 0, 1};
  auto& a = s.create("A", &root);
  a.add<eng::UiImage>().color = {1, 0, 0, 1};
  a.add<eng::UiText>().text = "a";
  auto& b = s.create("B", &root);
  b.add<eng::UiImage>().color = {0, 1, 0, 1};
  b.setActive(false);
  auto& c = s.create("C", &root);
  auto& hidden = c.add<eng::UiImage>();
  hidden.enabled = false;
  auto& d = s.create("D", &c);
  auto& dImage = d.add<eng::UiImage>();
  d.add<eng::UiText>().text = "d";
  d.add<eng::UiButton>().enabled = false;

  auto images = root.getAllBeneath<eng::UiImage>();
  EXPECT_EQ(images, (std::vector<eng::UiImage*>{root.get<eng::UiImage>(), a.get<eng::UiImage>(),
                                                &hidden, &dImage}));
  auto texts = root.getAllBeneath<eng::UiText>();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[1]->text, "d");
  EXPECT_EQ(c.getAllBeneath<eng::UiImage>().front(), &hidden);  // an element's own image first
  EXPECT_EQ(root.getAllBeneath<eng::UiButton>().size(), 1u);
  b.setActive(true);
  EXPECT_EQ(root.getAllBeneath<eng::UiImage>()[2], b.get<eng::UiImage>());
}

// The screen's safe-area insets: elements right on the canvas hang their anchors in what the
// insets leave, except on an axis they stretch over from edge to edge; elements inside
// others follow their parents.
TEST_F(UiLayout, ElementsOnTheCanvasKeepInsideTheSafeArea) {
  auto& s = box.scene();
  auto& root = canvas->object();
  UiRect& corner = addRect(s.create("Corner", &root), {0, 0}, {0, 0}, {0, 0}, {10, 10}, {50, 50});
  UiRect& topRight = addRect(s.create("TopRight", &root), {1, 1}, {1, 1}, {1, 1}, {0, 0}, {50, 50});
  UiRect& middle = addRect(s.create("Middle", &root), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                           {0, 0}, {100, 100});
  UiRect& banner =
      addRect(s.create("Banner", &root), {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 40});
  // 1280×720 at scale 1: insets of 128 and 64 across, 36 below, 72 above.
  box.engine.services().safeInsets = {0.1f, 0.05f, 0.05f, 0.1f};
  expectBox(canvas->safeArea(), {128, 36, 1088, 612});
  expectBox(corner.layoutRect(), {138, 46, 50, 50});
  expectBox(topRight.layoutRect(), {1280 - 64 - 50, 720 - 72 - 50, 50, 50});
  expectBox(middle.layoutRect(), {128 + 544 - 50, 36 + 306 - 50, 100, 100});
  {
    SCOPED_TRACE("across, edge to edge");
    expectBox(banner.layoutRect(), {0, 36 + 306 - 20, 1280, 40});
  }
  {
    SCOPED_TRACE("stretched over both axes");
    expectBox(panel->layoutRect(), {50, 25, 1180, 670});
  }
  {
    SCOPED_TRACE("in its panel");
    expectBox(badge->layoutRect(), {1230 - 10 - 40, 695 - 10 - 20, 40, 20});
  }
  // None: the whole canvas.
  box.engine.services().safeInsets = {};
  expectBox(corner.layoutRect(), {10, 10, 50, 50});
  expectBox(topRight.layoutRect(), {1230, 670, 50, 50});
}

// Layout asked again after any of its inputs changed, within one frame, follows the change:
// an element's own fields, its parent's, what it hangs from, the canvas's settings, the screen
// and its safe area. Each step builds on the ones before it.
TEST_F(UiLayout, LayoutFollowsEveryChangeWithinAFrame) {
  auto& s = box.scene();
  UiRect& corner =
      addRect(s.create("Corner", &canvas->object()), {0, 0}, {0, 0}, {0, 0}, {10, 10}, {50, 50});
  eng::Object& group = *badge->object().parent();
  struct Step {
    const char* what;
    std::function<void()> change;
    UiBox corner, badge;  // screen pixels
  };
  const Step steps[] = {
      {"nothing yet", [] {}, {10, 10, 50, 50}, {1180, 665, 40, 20}},
      {"the panel moves",
       [&] {
         panel->position = {30, -5};
       },
       {10, 10, 50, 50},
       {1210, 660, 40, 20}},
      {"the badge grows",
       [&] {
         badge->size = {60, 20};
       },
       {10, 10, 50, 50},
       {1190, 660, 60, 20}},
      // 128 units off the left, 36 off the bottom; the panel stretches over both axes.
      {"the safe area shrinks",
       [&] {
         box.engine.services().safeInsets = {0.1f, 0, 0.05f, 0};
       },
       {138, 46, 50, 50},
       {1190, 660, 60, 20}},
      {"the screen doubles",
       [&] { screen(2560, 1440); },
       {276, 92, 100, 100},
       {2380, 1320, 120, 40}},
      {"the canvas is made for that screen",
       [&] {
         canvas->referenceWidth = 2560;
         canvas->referenceHeight = 1440;
       },
       {266, 82, 50, 50},
       {2470, 1380, 60, 20}},
      {"the group becomes a rect 100 units left of the panel",
       [&] {
         addRect(group, {0, 0}, {1, 1}, {0.5f, 0.5f}, {-100, 0}, {0, 0});
       },
       {266, 82, 50, 50},
       {2370, 1380, 60, 20}},
      {"the badge moves onto the canvas",
       [&] { badge->object().setParent(&canvas->object()); },
       {266, 82, 50, 50},
       {2490, 1410, 60, 20}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.change();
    expectBox(corner.screenRect(), step.corner);
    expectBox(badge->screenRect(), step.badge);
  }
}

}  // namespace
