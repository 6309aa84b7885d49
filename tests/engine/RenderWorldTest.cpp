// The world pass: sprites placed by the camera at their pivot, scaled, turned, flipped,
// tinted with the material multipliers, sorted; only drawn sprites of active objects.
#include <gtest/gtest.h>

#include "RenderTestKit.h"

namespace {

using namespace render_test;
using eng::Vec3;

TEST_F(RenderTest, PlacesTheFrameAtItsPivotScaledByCameraAndObject) {
  struct Case {
    const char* frame;
    Vec3 at, scale;
    bool flipX;
    Vec3 camera;
    int x0, y0, x1, y1;  // expected lit box, screen pixels from the lower-left, inclusive
  };
  const Case cases[] = {
      {"grey", {0, 0}, {1, 1}, false, {0, 0}, 150, 80, 169, 99},
      {"foot", {2, 1}, {1, 1}, false, {0, 0}, 200, 110, 219, 129},  // pivot at its corner
      {"foot", {2, 1}, {1, 1}, true, {0, 0}, 180, 110, 199, 129},   // mirrored about it
      {"grey", {-3, 0}, {2, 0.5f}, false, {0, 0}, 80, 85, 119, 94},
      {"grey", {0, 0}, {1, 1}, false, {1, -1}, 130, 100, 149, 119},  // the camera moved
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.frame) + " at " + std::to_string(c.at.x));
    cameraObject->setPosition(c.camera);
    auto& s = sprite(c.frame, c.at);
    s.flipX = c.flipX;
    s.object().setLocalScale(c.scale);
    eachWay([&] {
      const Lit b = litBox(0, 0, kWidth - 1, kHeight - 1);
      EXPECT_EQ(b.x0, c.x0);
      EXPECT_EQ(b.y0, c.y0);
      EXPECT_EQ(b.x1, c.x1);
      EXPECT_EQ(b.y1, c.y1);
    });
    s.object().setActive(false);
  }
}

TEST_F(RenderTest, FlipsMirrorThePictureAndNegativeScaleFlipsToo) {
  struct Case {
    bool flipX, flipY;
    Vec3 scale;
    Pixel upperLeft, upperRight, lowerLeft, lowerRight;
  };
  const Case cases[] = {
      {false, false, {1, 1}, kRed, kGreen, kBlue, kWhite},
      {true, false, {1, 1}, kGreen, kRed, kWhite, kBlue},
      {false, true, {1, 1}, kBlue, kWhite, kRed, kGreen},
      {true, true, {1, 1}, kWhite, kBlue, kGreen, kRed},
      {false, false, {-1, 1}, kGreen, kRed, kWhite, kBlue},
      {true, false, {-1, 1}, kRed, kGreen, kBlue, kWhite},
  };
  auto& s = sprite("quad");  // covers 150..169 × 80..99
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "flip " << c.flipX << c.flipY << " scale " << c.scale.x);
    s.flipX = c.flipX;
    s.flipY = c.flipY;
    s.object().setLocalScale(c.scale);
    eachWay([&] {
      EXPECT_TRUE(near(at(155, 95), c.upperLeft));
      EXPECT_TRUE(near(at(165, 95), c.upperRight));
      EXPECT_TRUE(near(at(155, 85), c.lowerLeft));
      EXPECT_TRUE(near(at(165, 85), c.lowerRight));
    });
  }
  EXPECT_GT(renderer.scaledFrames().made(), 0);  // mirrored copies were drawn too
  EXPECT_GT(throughRenderer.scaledFrames().made(), 0);
}

TEST_F(RenderTest, TurnsAboutThePivotAnticlockwise) {
  struct Case {
    float degrees;
    int litX, litY, darkX, darkY;
  };
  // The bar is 40×10 pixels, hung at the middle of its left end.
  const Case cases[] = {{0, 190, 90, 160, 120}, {90, 160, 120, 190, 90}, {-90, 160, 60, 160, 120}};
  auto& s = sprite("bar");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.degrees);
    s.object().setRotation(c.degrees);
    eachWay([&] {
      EXPECT_TRUE(near(at(c.litX, c.litY), kYellow));
      EXPECT_FALSE(lit(at(c.darkX, c.darkY)));
    });
  }
}

TEST_F(RenderTest, AnOffsetMovesThePivotInTheObjectsSpaceButTheFlipKeepsIt) {
  struct Case {
    eng::Vec2 offset;
    float scale, degrees;
    bool flipX;
    int x0, y0, x1, y1;  // expected lit box of the 20-pixel grey square
  };
  const Case cases[] = {
      {{1, 0.5f}, 1, 0, false, 170, 90, 189, 109},
      {{1, 0.5f}, 1, 0, true, 170, 90, 189, 109},   // a mirrored picture stays where it was
      {{1, 0.5f}, 2, 0, false, 180, 90, 219, 129},  // twice as far and twice as big
      {{1, 0}, 1, 90, false, 150, 100, 169, 119},   // turned a quarter: the offset points up
      {{0, -0.5f}, 1, 0, false, 150, 70, 169, 89},
  };
  auto& s = sprite("grey");
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.offset.x << "," << c.offset.y << " x" << c.scale << " "
                                      << c.degrees << "deg flip " << c.flipX);
    s.offset = c.offset;
    s.flipX = c.flipX;
    s.object().setLocalScale({c.scale, c.scale, 1});
    s.object().setRotation(c.degrees);
    eachWay([&] {
      const Lit b = litBox(0, 0, kWidth - 1, kHeight - 1);
      EXPECT_EQ(b.x0, c.x0);
      EXPECT_EQ(b.y0, c.y0);
      EXPECT_EQ(b.x1, c.x1);
      EXPECT_EQ(b.y1, c.y1);
    });
  }
}

TEST_F(RenderTest, TintAndMaterialMultipliersColourThePicture) {
  struct Case {
    const char* what;
    eng::Color tint;
    float r, g, b;
    Pixel want;  // the grey picture is 128 in every channel, over black
  };
  const Case cases[] = {
      {"plain", {1, 1, 1, 1}, 1, 1, 1, kGrey},
      {"tinted", {1, 0.5f, 0.25f, 1}, 1, 1, 1, {128, 64, 32, 255}},
      {"half transparent", {1, 1, 1, 0.5f}, 1, 1, 1, {64, 64, 64, 255}},
      {"slowed: blue up, red and green down", {1, 1, 1, 1}, 0.5f, 0.5f, 1.5f, {64, 64, 192, 255}},
      {"multiplier on top of the tint", {0.5f, 1, 1, 1}, 2, 1, 1, kGrey},
      {"brightened past white clips", {1, 1, 1, 1}, 1, 1, 2.5f, {128, 128, 255, 255}},
      {"brightened and half transparent", {1, 1, 1, 0.5f}, 1, 1, 1.5f, {64, 64, 96, 255}},
  };
  auto& s = sprite("grey");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    s.color = c.tint;
    s.setMaterialFloat("_R_Multi", c.r);
    s.setMaterialFloat("_G_Multi", c.g);
    s.setMaterialFloat("_B_Multi", c.b);
    eachWay([&] {
      EXPECT_TRUE(near(at(160, 90), c.want));
      EXPECT_FALSE(lit(at(175, 90)));  // the tint stays inside the picture
    });
  }
  EXPECT_GE(renderer.scaledFrames().made(),
            static_cast<long long>(std::size(cases)));  // a tinted copy each
}

TEST_F(RenderTest, HigherSortingOrderDrawsOnTopAndTiesGoByCreation) {
  struct Case {
    int redOrder, blueOrder;
    bool redMadeFirst;
    Pixel top;
  };
  const Case cases[] = {
      {1, 0, true, kRed}, {0, 0, true, kBlue}, {0, 0, false, kRed}, {-1, 0, false, kBlue}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.redOrder << " " << c.blueOrder << " " << c.redMadeFirst);
    eng::Sprite* first = &sprite(c.redMadeFirst ? "red" : "blue");
    eng::Sprite* second = &sprite(c.redMadeFirst ? "blue" : "red");
    eng::Sprite* red = c.redMadeFirst ? first : second;
    eng::Sprite* blue = c.redMadeFirst ? second : first;
    red->sortingOrder = c.redOrder;
    blue->sortingOrder = c.blueOrder;
    draw();
    EXPECT_TRUE(near(at(160, 90), c.top));
    first->object().setActive(false);
    second->object().setActive(false);
  }
}

TEST_F(RenderTest, ManyTiesKeepCreationOrder) {
  // Enough sprites that an unstable sort would reorder them; each is tinted by its index.
  constexpr int kCount = 40;
  for (int i = 0; i < kCount; ++i) {
    auto& s = sprite("grey");
    s.sortingOrder = i % 2;
    s.color = {static_cast<float>(i % 8) / 7, static_cast<float>(i / 8) / 4, 1, 1};
  }
  draw();
  EXPECT_TRUE(near(at(160, 90), kGrey));  // the last made of the upper order: tint white
}

TEST_F(RenderTest, ASpriteAddedLaterDrawsInItsObjectsTurn) {
  // Ties go by the objects' creation, then by place on the object, not by when the sprite
  // came: red's object is made first but gets its sprite last, and blue still covers it;
  // a second sprite on blue's object, added after, covers blue.
  eng::Object& early = box.scene().create("Early");
  eng::Sprite& blue = sprite("blue");
  auto& red = early.add<eng::Sprite>();
  red.image = "t/red";
  draw();
  EXPECT_TRUE(near(at(160, 90), kBlue));
  blue.object().add<eng::Sprite>().image = "t/red";
  draw();
  EXPECT_TRUE(near(at(160, 90), kRed));
}

TEST_F(RenderTest, OpaquePicturesHideWhatIsBehindAndTheClearColourShowsElsewhere) {
  renderer.clearColor = throughRenderer.clearColor = {1, 0, 0, 1};
  auto& hill = sprite("hill");  // the whole screen: clear above y 90, green below
  hill.object().setLocalScale({16, 9});
  sprite("grey", {0, -2}).sortingOrder = -1;  // behind the green half
  sprite("grey").sortingOrder = -1;           // 80..99: its upper half shows
  sprite("foot", {3, -3}).sortingOrder = 1;   // in front: 220..239 × 30..49
  auto& gone = sprite("foot", {-6, 3});       // top left, then taken away
  gone.sortingOrder = 2;
  draw();
  draw();
  EXPECT_TRUE(near(at(40, 150), kWhite));
  gone.enabled = false;
  eachWay([&] {
    EXPECT_TRUE(near(at(40, 150), kRed));  // cleared again where nothing covers the screen
    EXPECT_TRUE(near(at(10, 170), kRed));
    EXPECT_TRUE(near(at(160, 90), kGrey));
    EXPECT_TRUE(near(at(160, 89), kGreen));
    EXPECT_TRUE(near(at(160, 50), kGreen));
    EXPECT_TRUE(near(at(230, 40), kWhite));
  });
  // A band as wide as the screen that does not reach its bottom hides nothing below it.
  hill.enabled = false;
  auto& strip = sprite("grey", {0, 3});  // rows 140..159
  strip.object().setLocalScale({16, 1});
  strip.sortingOrder = 3;
  eachWay([&] {
    EXPECT_TRUE(near(at(160, 150), kGrey));
    EXPECT_TRUE(near(at(160, 50), kGrey));
    EXPECT_TRUE(near(at(10, 10), kRed));
  });
}

TEST_F(RenderTest, ScaledCopiesAreMadeForSteadyPicturesOnlyAndDroppedWhenUnused) {
  auto& s = sprite("grey");
  for (int i = 0; i < 30; ++i) {  // growing every frame: never the same copy twice
    s.object().setLocalScale({1 + i * 0.1f, 1});
    draw();
  }
  EXPECT_EQ(renderer.scaledFrames().made(), 0);
  for (int i = 0; i < 3; ++i) draw();
  EXPECT_EQ(renderer.scaledFrames().made(), 1);
  s.enabled = false;
  for (long long i = 0; i <= eng::ScaledFrameCache::kKeepFrames; ++i) draw();
  EXPECT_EQ(renderer.scaledFrames().size(), 0u);
}

TEST_F(RenderTest, OnlyDrawnSpritesOfActiveObjectsThroughAnActiveCameraAppear) {
  auto& s = sprite("grey");
  auto& parent = box.scene().create("Parent");
  s.object().setParent(&parent);
  struct Case {
    const char* what;
    std::function<void()> change;
    bool shown;
  };
  const Case cases[] = {
      {"drawn", [] {}, true},
      {"hidden", [&] { s.enabled = false; }, false},
      {"inactive", [&] { s.object().setActive(false); }, false},
      {"inactive parent", [&] { parent.setActive(false); }, false},
      {"no image", [&] { s.image.clear(); }, false},
      {"camera inactive", [&] { cameraObject->setActive(false); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.change();
    draw();
    EXPECT_EQ(lit(at(160, 90)), c.shown);
    s.enabled = true;
    s.image = "t/grey";
    s.object().setActive(true);
    parent.setActive(true);
    cameraObject->setActive(true);
  }
}

TEST_F(RenderTest, WhatChangesBetweenFramesShowsInTheNextOne) {
  // The renderer keeps each sprite's frame lookup and the last draw order from frame to
  // frame: a change made between two frames shows in the second, each way of drawing.
  // Sheet "u" names its frames as "t" does, over other pixels of the same picture.
  folder.write("sprites/u.json", R"({"name": "u", "image": "sprites/t.png", "pixelsPerUnit": 2,
    "frames": [{"name": "red", "rect": [11, 0, 1, 1]},
      {"name": "a_name_longer_than_any_name_kept_beside_the_sprite_red", "rect": [10, 0, 1, 1]},
      {"name": "a_name_longer_than_any_name_kept_beside_the_sprite_blue", "rect": [11, 0, 1, 1]}]})");
  const std::string longName = "u/a_name_longer_than_any_name_kept_beside_the_sprite_";
  struct Case {
    const char* what;
    std::function<void(eng::Sprite& red, eng::Sprite& blue)> change;
    Pixel before, after;
    std::function<void(eng::Sprite& red)> first = [](eng::Sprite&) {};
  };
  const Case cases[] = {
      {"frame shown", [](eng::Sprite& r, eng::Sprite&) { r.setFrame("t/blue"); }, kRed, kBlue},
      {"frame back to the image", [](eng::Sprite& r, eng::Sprite&) { r.setFrame(""); }, kBlue, kRed,
       [](eng::Sprite& r) { r.setFrame("t/blue"); }},
      {"image", [](eng::Sprite& r, eng::Sprite&) { r.image = "t/blue"; }, kRed, kBlue},
      {"sheet", [](eng::Sprite& r, eng::Sprite&) { r.image = "u/red"; }, kRed, kBlue},
      {"long name", [&](eng::Sprite& r, eng::Sprite&) { r.setFrame(longName + "blue"); }, kRed,
       kBlue, [&](eng::Sprite& r) { r.setFrame(longName + "red"); }},
      {"sorting order", [](eng::Sprite& r, eng::Sprite&) { r.sortingOrder = -1; }, kRed, kBlue},
      {"order of the one beneath", [](eng::Sprite&, eng::Sprite& b) { b.sortingOrder = 2; }, kRed,
       kBlue},
      {"tint",
       [](eng::Sprite& r, eng::Sprite&) {
         r.color = {0, 1, 0, 1};
       },
       kRed, kBlack},
      {"multiplier", [](eng::Sprite& r, eng::Sprite&) { r.setMaterialFloat("_R_Multi", 0); }, kRed,
       kBlack},
      {"hidden", [](eng::Sprite& r, eng::Sprite&) { r.enabled = false; }, kRed, kBlue},
  };
  for (eng::Renderer* r : {&renderer, &throughRenderer})
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message()
                   << c.what << (r == &renderer ? ", blitted" : ", through the renderer"));
      auto& blue = sprite("blue");
      auto& red = sprite("red");
      red.sortingOrder = 1;
      c.first(red);
      r->draw(box.scene());
      r->draw(box.scene());
      EXPECT_TRUE(near(at(160, 90), c.before));
      c.change(red, blue);
      r->draw(box.scene());
      EXPECT_TRUE(near(at(160, 90), c.after));
      red.object().setActive(false);
      blue.object().setActive(false);
    }
}

TEST_F(RenderTest, AFrameLookupIsNotTakenFromAnotherRenderer) {
  // A sprite drawn by one renderer after another, each made where the last one was once it
  // is gone: each finds the frame in its own textures.
  auto& s = sprite("red");
  for (int i = 0; i < 3; ++i) {
    auto r = std::make_unique<eng::Renderer>(target.renderer(), assets);
    r->draw(box.scene());
    EXPECT_TRUE(near(at(160, 90), kRed));
    EXPECT_EQ(s.drawnFrame().frame, &r->textures().frame("t/red"));
  }
}

TEST_F(RenderTest, TheFirstActiveCameraShowsTheWorld) {
  sprite("grey", {5, 0});
  auto& second = box.scene().create("Second camera");
  second.add<eng::Camera>().orthographicSize = 4.5f;
  second.setPosition({5, 0});
  draw();
  EXPECT_FALSE(lit(at(160, 90)));  // the first camera sees it 100 pixels right of centre
  EXPECT_TRUE(lit(at(260, 90)));
  cameraObject->setActive(false);
  draw();
  EXPECT_TRUE(lit(at(160, 90)));
}

}  // namespace
