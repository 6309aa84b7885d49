// The scenes the program opens on its own: the start screen's layout (the element order the
// start screen's behaviour will address) and the sprite gallery, which must show every frame
// of every sheet the art generator makes, apart and on the screen, whatever its shape.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/render/Camera.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "sandbox/Gallery.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

// The real assets, with the art the build made.
class WindowScenes : public ::testing::Test {
 protected:
  // Layers are loaded ahead of the scene, and the scene is built with the engine's own services,
  // the same ones screen() changes.
  void load(const std::string& name) {
    assets.loadLayers();
    box.engine.setScene(assets.loadScene(name, box.engine.services()));
  }
  // This only stores the size. Run a frame afterwards before measuring anything that depends on
  // it.
  void screen(int w, int h) {
    box.engine.services().screenWidth = w;
    box.engine.services().screenHeight = h;
  }
  eng::Scene& scene() { return box.scene(); }

  // Declared before `box`, so it is destroyed after it and outlives the scene loaded from it.
  eng::Assets assets{SPELLWARD_SOURCE_ASSETS, {SPELLWARD_GENERATED_ASSETS}};
  test::Sandbox box;
};

std::string nameOf(const eng::Component* c) { return c->object().name(); }

TEST_F(WindowScenes, StartScreenKeepsTheElementOrderItsBehaviourAddresses) {
  load("StartScene");
  const eng::Object* canvas = scene().find("Canvas");
  ASSERT_NE(canvas, nullptr);
  // The indexes checked below are positions in these three lists, so an element added early in the
  // scene shifts all that follow it.
  const auto images = canvas->getAllBeneath<eng::UiImage>(true);
  const auto buttons = canvas->getAllBeneath<eng::UiButton>(true);
  const auto texts = canvas->getAllBeneath<eng::UiText>(true);
  // These stop the test, since the lists are indexed below: the last portrait is image 9, which
  // needs at least ten images.
  ASSERT_EQ(buttons.size(), 5u);
  ASSERT_GE(images.size(), 10u);
  ASSERT_GE(texts.size(), 3u);

  EXPECT_EQ(images[0]->sprite, "ui/logo_0") << "image 0, on both screens, is the title logo";
  const char* heroes[] = {"ButtonPlay", "ButtonKnight", "ButtonMage", "ButtonRogue"};
  for (int b = 0; b < 4; ++b) EXPECT_EQ(nameOf(buttons[b]), heroes[b]);
  EXPECT_EQ(nameOf(buttons[4]), "ButtonStart");
  // Hero buttons 1, 2, 3 carry their portraits as images 5, 7, 9, the first image on them.
  const char* portraits[] = {"ui/portrait_knight_grey_0", "ui/portrait_mage_0",
                             "ui/portrait_rogue_grey_0"};
  for (int h = 0; h < 3; ++h) {
    // h = 0, 1, 2 gives images 5, 7 and 9, on buttons 1, 2 and 3.
    const eng::UiImage* portrait = images[static_cast<std::size_t>(5 + 2 * h)];
    EXPECT_EQ(&portrait->object(), &buttons[static_cast<std::size_t>(h + 1)]->object());
    EXPECT_EQ(buttons[static_cast<std::size_t>(h + 1)]->object().getBeneath<eng::UiImage>(),
              portrait);
    EXPECT_EQ(portrait->sprite, portraits[h]);
  }
  // The title screen's own elements (images 1-3, texts 0-1) hold the play button's look; the
  // hero choice (images 4 on, texts 2 on) holds every element of buttons 1-4.
  const eng::Object& play = buttons[0]->object();
  for (const eng::UiImage* i : play.getAllBeneath<eng::UiImage>(true)) {
    // Elements are matched by address. One missing from the list would come out as the list's
    // size, at least 10, and fail the range check.
    auto at = std::find(images.begin(), images.end(), i) - images.begin();
    EXPECT_TRUE(at >= 1 && at <= 3) << "play button image at " << at;
  }
  for (const eng::UiText* t : play.getAllBeneath<eng::UiText>(true))
    EXPECT_LE(std::find(texts.begin(), texts.end(), t) - texts.begin(), 1);
  // Starts at 1 to leave out the play button and runs through 4, the start button, which belongs
  // to the hero choice.
  for (std::size_t b = 1; b < 5; ++b) {
    for (const eng::UiImage* i : buttons[b]->object().getAllBeneath<eng::UiImage>(true))
      EXPECT_GE(std::find(images.begin(), images.end(), i) - images.begin(), 4);
    for (const eng::UiText* t : buttons[b]->object().getAllBeneath<eng::UiText>(true))
      EXPECT_GE(std::find(texts.begin(), texts.end(), t) - texts.begin(), 2);
  }
  EXPECT_FALSE(buttons[4]->interactable) << "no hero is chosen yet";

  // The buttons lie on the 1280×720 canvas and clear of one another.
  std::vector<eng::UiBox> boxes;
  for (const eng::UiButton* b : buttons) {
    const eng::UiBox r = b->object().get<eng::UiRect>()->layoutRect();
    EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.w <= 1280 && r.y + r.h <= 720) << nameOf(b);
    // Each box is compared with those before it, so each pair is tested once. The comparisons are
    // strict: a box ending at x = 100 and one starting there do not overlap.
    for (const eng::UiBox& o : boxes)
      EXPECT_FALSE(r.x < o.x + o.w && o.x < r.x + r.w && r.y < o.y + o.h && o.y < r.y + r.h)
          << nameOf(b) << " overlaps another button";
    boxes.push_back(r);
  }
  // The pixels are not looked at, so a small target will do; drawing has to get through the scene
  // without throwing.
  eng::OffscreenTarget target(320, 180);
  eng::Renderer renderer(target, assets);
  EXPECT_NO_THROW(renderer.draw(scene())) << "every picture and text of it can be drawn";
}

// The names of the sheets the build generated.
std::set<std::string> generatedSheets() {
  // Directory order is unspecified; a set makes the result comparable with the gallery's list.
  std::set<std::string> out;
  // The stem is the sheet's name as scenes use it: "mage.json" gives "mage". A missing folder
  // throws here and fails the test.
  for (const auto& f : fs::directory_iterator(fs::path(SPELLWARD_GENERATED_ASSETS) / "sprites"))
    if (f.path().extension() == ".json") out.insert(f.path().stem().string());
  return out;
}

TEST_F(WindowScenes, GalleryShowsEveryGeneratedFrameApartAndOnTheScreen) {
  load("Gallery");
  const sandbox::Gallery* gallery = scene().findComponent<sandbox::Gallery>();
  ASSERT_NE(gallery, nullptr);
  // A set drops repeats, so comparing its size with the list's finds a sheet named twice.
  const std::set<std::string> listed(gallery->sheets.begin(), gallery->sheets.end());
  EXPECT_EQ(listed.size(), gallery->sheets.size()) << "a sheet listed twice";
  const std::set<std::string> made = generatedSheets();
  ASSERT_FALSE(made.empty()) << "the build has made no sprite sheets";
  EXPECT_EQ(listed, made);

  // A multiset, so a frame shown twice fails just as one left out does. The keys have the
  // "sheet/frame" form that Sprite::frame() returns.
  std::multiset<std::string> frames;
  for (const std::string& sheet : gallery->sheets)
    for (const eng::SpriteFrame& f : assets.spriteSheet(sheet).frames)
      frames.insert(sheet + "/" + f.name);

  struct Size {
    int w, h;
  };
  // The scene is loaded once and resized, so the gallery has to arrange itself again for each
  // shape, wide, tall and very wide.
  for (Size size : {Size{1280, 720}, Size{720, 1280}, Size{2560, 1080}}) {
    SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h));
    screen(size.w, size.h);
    // Gives the scene a frame at the new size before positions are read.
    box.frames(1);
    const eng::Camera* camera = scene().findComponent<eng::Camera>();
    ASSERT_NE(camera, nullptr);

    // Every frame's picture as drawn, in screen pixels.
    std::multiset<std::string> shown;
    std::vector<eng::UiBox> boxes;
    for (const eng::Object* o : scene().objects()) {
      const eng::Sprite* s = o->get<eng::Sprite>();
      if (!s || !o->active()) continue;
      shown.insert(s->frame());
      const eng::SpriteFrame& f = assets.sprite(s->frame());
      // The sheet is the part before the slash: "ui/logo_0" belongs to "ui".
      const float ppu =
          assets.spriteSheet(s->frame().substr(0, s->frame().find('/'))).pixelsPerUnit;
      // Screen pixels for one picture pixel. With 100 screen pixels to a unit and a sheet of 50
      // pixels per unit, k is 2 and a frame 32 wide at scale 1 covers 64.
      const float k = camera->pixelsPerUnit() / ppu;
      const float w = static_cast<float>(f.w) * o->scale().x * k;
      const float h = static_cast<float>(f.h) * o->scale().y * k;
      const eng::Vec3 at = camera->worldToScreen(o->position());
      // The pivot is a fraction of the size and sits at the object's position: pivotX 0.5, w = 64
      // and at.x = 100 put the left edge at 68.
      boxes.push_back({at.x - f.pivotX * w, at.y - f.pivotY * h, w, h});
    }
    EXPECT_EQ(shown, frames);
    // Below the title bar (44 canvas units at the top), inside the screen, none overlapping.
    const float titleBar = 44 * scene().find("Canvas")->get<eng::Canvas>()->scaleFactor();
    int outside = 0, overlapping = 0;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
      const eng::UiBox& b = boxes[i];
      // y grows upwards, so the title bar is taken off the upper limit.
      if (b.x < 0 || b.y < 0 || b.x + b.w > size.w || b.y + b.h > size.h - titleBar) ++outside;
      for (std::size_t j = 0; j < i; ++j) {
        const eng::UiBox& o = boxes[j];
        if (b.x < o.x + o.w && o.x < b.x + b.w && b.y < o.y + o.h && o.y < b.y + b.h) ++overlapping;
      }
    }
    EXPECT_EQ(outside, 0);
    EXPECT_EQ(overlapping, 0);
    // The grid uses the screen: its frames are not shrunk to a corner of it.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    // Finds the rectangle around all frames; the huge starting values give way to the first box.
    for (const eng::UiBox& b : boxes) {
      x0 = std::min(x0, b.x), y0 = std::min(y0, b.y);
      x1 = std::max(x1, b.x + b.w), y1 = std::max(y1, b.y + b.h);
    }
    // Filling one direction is enough, as the other may be left short by the screen's shape. At
    // 1280×720 the grid must be wider than 1088 or taller than 540 pixels.
    EXPECT_TRUE(x1 - x0 > 0.85f * size.w || y1 - y0 > 0.75f * size.h)
        << "the grid fills " << x1 - x0 << " x " << y1 - y0;
  }
  const eng::UiText* summary = scene().find("Summary")->get<eng::UiText>();
  EXPECT_EQ(summary->text,
            std::to_string(made.size()) + " sheets, " + std::to_string(frames.size()) + " frames");
}

TEST(WindowScenesData, AnUnknownSheetOrBadFieldIsALoadErrorNamingIt) {
  struct Case {
    const char* component;
    const char* want;
  };
  // `want` is text the error message must contain. The first case puts a real sheet ahead of the
  // unknown one, so the message has to name the right entry.
  const Case cases[] = {
      {R"({"class": "Gallery", "sheets": ["mage", "no_such_sheet"]})", "no_such_sheet"},
      {R"({"class": "Gallery", "sheets": []})", "sheets"},
      {R"({"class": "Gallery", "sheets": ["mage"], "fill": 0})", "fill"},
      {R"({"class": "Gallery", "sheets": ["mage"], "cell": -1})", "cell"},
      {R"({"class": "Gallery", "sheets": ["mage"], "maxSpan": 0})", "maxSpan"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.component);
    eng::Assets assets(SPELLWARD_SOURCE_ASSETS, {SPELLWARD_GENERATED_ASSETS});
    // Supplies the scene as text under the path loadScene("G") reads, with the case's component as
    // the only one on its only object.
    assets.provide("scenes/G.json", std::string(R"({"name": "G", "objects": [{"name": "G",
        "components": [)") + c.component +
                                        "]}]}");
    eng::Services services;
    try {
      assets.loadScene("G", services);
      // Reached only when the bad scene loads. An exception other than DataError is not caught
      // below and fails the test too.
      ADD_FAILURE() << "loaded";
    } catch (const eng::DataError& e) {
      EXPECT_EQ(e.file(), "scenes/G.json");
      EXPECT_NE(std::string(e.what()).find(c.want), std::string::npos) << e.what();
    }
  }
}

}  // namespace
