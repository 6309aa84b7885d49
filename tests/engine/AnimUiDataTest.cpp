// The animation, sprite and UI components as designers write them: field names, the assets
// they look up when loaded, and errors that name the file and the field.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/assets/Assets.h"
#include "engine/core/Registry.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/WorldText.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// Gives the button tests a registered class with one operation, so "DataProbe.Poke" names
// something real while "DataProbe.Prod" does not.
struct DataProbe : eng::Behaviour {
  ENG_COMPONENT(DataProbe)
  void Poke() {}
};
ENG_REGISTER(DataProbe);
ENG_OPERATION(DataProbe, Poke);

/// An assets folder with one sprite sheet and one graph; templates are added per test.
class AnimUiData : public ::testing::Test {
 protected:
  // The members are initialised before this body runs, so the folder is already there to write
  // into.
  AnimUiData() {
    write("sprites/walker.json", R"({"name": "walker", "image": "sprites/walker.png",
        "pixelsPerUnit": 32, "frames": [{"name": "idle0", "rect": [0, 0, 32, 32]},
                                        {"name": "walk0", "rect": [32, 0, 32, 32]}]})");
    // The entry is the second state in the list, so a loader that simply took the first one would
    // be caught by the state check below.
    write("anim/Walker.json", R"({"name": "Walker", "parameters": {"walk": false},
        "entry": "walk",
        "states": [{"name": "idle", "frames": ["walker/idle0"], "length": 0.5},
                   {"name": "walk", "frames": ["walker/walk0"], "length": 0.5}],
        "transitions": [{"from": "walk", "to": "idle", "when": [{"param": "walk", "is": false}]}]})");
  }
  void write(const std::string& rel, const std::string& text) { folder.write(rel, text); }
  /// A template named `name` holding one component given as JSON.
  void component(const std::string& name, const std::string& json) {
    // The name serves as both file name and template name; the error test builds the file it
    // expects from the same name.
    write("templates/" + name + ".json",
          R"({"name": ")" + name + R"(", "components": [)" + json + "]}");
  }

  // Must stay declared before `root`, which is a reference to the path this object holds.
  test::TempFolder folder{"spellward-animui"};
  const fs::path& root = folder.path();
};

// Loads one template that sets fields on nine kinds of component and reads them back from the
// template itself; no scene is made and nothing is spawned.
TEST_F(AnimUiData, EveryFieldLoadsByItsDataName) {
  write("templates/Hud.json", R"({"name": "Hud",
    "components": [{"class": "Canvas", "referenceWidth": 1000, "referenceHeight": 500,
                    "match": 1, "sortingOrder": 2}],
    "children": [{"name": "Button", "components": [
      {"class": "UiRect", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0, 0],
       "position": [5, -5], "size": [10, 20]},
      {"class": "UiImage", "sprite": "walker/idle0", "color": [1, 0, 0, 0.5], "fillAmount": 0.25,
       "enabled": false},
      {"class": "UiText", "text": "Go", "color": [0, 0, 1], "fontSize": 12,
       "alignment": "right", "enabled": false},
      {"class": "UiButton", "enabled": false, "interactable": false,
       "onPress": ["DataProbe.Poke"], "onRelease": [], "onClick": ["DataProbe.Poke@Manager"]}]},
     {"name": "Walker", "components": [
      {"class": "Sprite", "image": "walker/walk0", "flipX": true, "flipY": true,
       "color": [0.5, 0.5, 0.5], "enabled": false, "sortingOrder": -3},
      {"class": "Animator", "graph": "Walker"},
      {"class": "WorldText", "text": "12", "color": [1, 1, 0], "fontSize": 0.3,
       "enabled": false, "sortingOrder": 4},
      {"class": "Camera", "orthographicSize": 7.5}]}]})");
  eng::Assets assets(root);
  const eng::Template& t = assets.templ("Hud");
  const eng::Canvas& canvas = *t.root().get<eng::Canvas>();
  EXPECT_EQ(canvas.referenceWidth, 1000);
  EXPECT_EQ(canvas.referenceHeight, 500);
  // Whole numbers in the data have to arrive in the fields just as fractions do.
  EXPECT_EQ(canvas.match, 1);
  EXPECT_EQ(canvas.sortingOrder, 2);

  const eng::Object& button = *t.root().child("Button");
  const auto& r = *button.get<eng::UiRect>();
  EXPECT_EQ(r.anchorMin, (eng::Vec2{0, 1}));
  EXPECT_EQ(r.anchorMax, (eng::Vec2{1, 1}));
  EXPECT_EQ(r.pivot, (eng::Vec2{0, 0}));
  EXPECT_EQ(r.position, (eng::Vec2{5, -5}));
  EXPECT_EQ(r.size, (eng::Vec2{10, 20}));
  const auto& img = *button.get<eng::UiImage>();
  EXPECT_EQ(img.sprite, "walker/idle0");
  // Four numbers include the alpha; the text's colour further down gives three and must come out
  // with alpha 1.
  EXPECT_EQ(img.color, (eng::Color{1, 0, 0, 0.5f}));
  EXPECT_EQ(img.fillAmount, 0.25f);
  EXPECT_FALSE(img.enabled);
  const auto& text = *button.get<eng::UiText>();
  EXPECT_EQ(text.text, "Go");
  EXPECT_EQ(text.color, (eng::Color{0, 0, 1, 1}));
  EXPECT_EQ(text.fontSize, 12);
  // The data holds a word, which loading turns into the matching constant.
  EXPECT_EQ(text.alignment, eng::UiText::kRight);
  EXPECT_FALSE(text.enabled);
  const auto& b = *button.get<eng::UiButton>();
  EXPECT_FALSE(b.enabled);
  EXPECT_FALSE(b.interactable);
  EXPECT_EQ(b.onPress, std::vector<std::string>{"DataProbe.Poke"});
  EXPECT_TRUE(b.onRelease.empty());
  // The text is kept whole, with its "@Manager" part. The template has no object of that name, so
  // loading must not depend on finding one in it.
  EXPECT_EQ(b.onClick, std::vector<std::string>{"DataProbe.Poke@Manager"});

  const eng::Object& walker = *t.root().child("Walker");
  const auto& s = *walker.get<eng::Sprite>();
  // The data field is called "image", but the loaded frame is read through `frame()`.
  EXPECT_EQ(s.frame(), "walker/walk0");
  EXPECT_TRUE(s.flipX && s.flipY);
  EXPECT_EQ(s.color, (eng::Color{0.5f, 0.5f, 0.5f, 1}));
  EXPECT_FALSE(s.enabled);
  EXPECT_EQ(s.sortingOrder, -3);
  const auto& anim = *walker.get<eng::Animator>();
  // Fatal, unlike the other checks, because the state name read next needs a graph.
  ASSERT_NE(anim.graph(), nullptr);
  // Compares addresses: the animator must point at the graph the assets hand out, not at a second
  // copy.
  EXPECT_EQ(anim.graph(), &assets.animGraph("Walker"));
  EXPECT_EQ(anim.stateName(), "walk");  // the graph's entry, ready on every copy
  const auto& wt = *walker.get<eng::WorldText>();
  EXPECT_EQ(wt.text, "12");
  // 0.3 has no exact binary form, so this equality holds only if the loaded number ends up as the
  // same nearest float.
  EXPECT_EQ(wt.fontSize, 0.3f);
  EXPECT_FALSE(wt.enabled);
  EXPECT_EQ(wt.sortingOrder, 4);
  EXPECT_EQ(walker.get<eng::Camera>()->orthographicSize, 7.5f);
}

// Each case is a template with a single faulty component. Loading must throw a `DataError` that
// gives the template's file, the faulty field and the text that was wrong or the form expected.
TEST_F(AnimUiData, BadAssetReferencesNameTheFileAndTheField) {
  struct Case {
    const char* name;
    const char* json;
    // Only the end of the JSON path, so the cases don't depend on how the path to the component is
    // written.
    const char* pathEnd;
    // Text the message must contain: mostly the bad name, but for a missing graph the field's name
    // and for "DataProbe" without an operation the form "Class.Operation".
    const char* mentions;
  };
  // "EmptyGraph" leaves the field out altogether, yet the error must still point at it. "BadFrame"
  // names a frame missing from a sheet that exists, "BadPicture" a sheet that doesn't exist.
  const Case cases[] = {
      {"NoGraph", R"({"class": "Animator", "graph": "Runner"})", "/graph", "Runner"},
      {"EmptyGraph", R"({"class": "Animator"})", "/graph", "graph"},
      {"BadFrame", R"({"class": "Sprite", "image": "walker/jump3"})", "/image", "jump3"},
      {"BadPicture", R"({"class": "UiImage", "sprite": "nosheet/a"})", "/sprite", "nosheet"},
      {"BadOperation", R"({"class": "UiButton", "onClick": ["DataProbe.Prod"]})", "/onClick",
       "Prod"},
      {"BadClass", R"({"class": "UiButton", "onPress": ["Nobody.Poke@X"]})", "/onPress", "Nobody"},
      {"NoOperation", R"({"class": "UiButton", "onRelease": ["DataProbe"]})", "/onRelease",
       "Class.Operation"},
      {"BadAlignment", R"({"class": "UiText", "alignment": "middle"})", "/alignment", "middle"},
  };
  for (const Case& c : cases) {
    component(c.name, c.json);
    // New assets for each case, made after its file is written, so nothing loaded for an earlier
    // case can play a part.
    eng::Assets assets(root);
    try {
      assets.templ(c.name);
      // Not fatal, so the remaining cases still run; the case name tells which one loaded.
      ADD_FAILURE() << c.name << " loaded";
    } catch (const eng::DataError& e) {
      // The file is given relative to the assets folder, such as "templates/NoGraph.json", without
      // the temporary folder's path.
      EXPECT_EQ(e.file(), std::string("templates/") + c.name + ".json");
      const std::string& path = e.jsonPath();
      // An "ends with" test. The length is checked first because the subtraction is unsigned: a
      // path shorter than "/graph" would wrap round to a huge position, and `compare` would throw.
      EXPECT_TRUE(path.size() >= std::string(c.pathEnd).size() &&
                  path.compare(path.size() - std::string(c.pathEnd).size(), std::string::npos,
                               c.pathEnd) == 0)
          << c.name << ": " << path;
      EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos) << e.what();
    }
  }
}

}  // namespace
