// Every file the game reads from its data folders is confined to them: a link that leads out
// of the assets folder (or a generated one) is refused, whichever reader meets it.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/input/InputMap.h"
#include "engine/render/FontFinder.h"
#include "support/TempFolder.h"
#include "support/WavBytes.h"

namespace {

namespace fs = std::filesystem;

// Plants symbolic links in a temporary data tree and checks what each reader does on meeting one.
// The first test walks a table of file paths, contents and readers: the content goes outside the
// data folders, a link to it takes the file's place, and the read must end in an eng::DataError
// that names the link's target. The second test links to a file within assets and expects a normal
// load, so links as such are not refused.
TEST(DataConfinement, ALinkOutOfTheDataFoldersIsRefusedByEveryReader) {
  const struct {
    const char* file;  // in the assets folder, or the generated one under "gen/"
    std::string content;
    std::function<void(eng::Assets&)> read;
  } cases[] = {
      {"input.json", R"({"buttons": {"Jump": {"keys": ["space"]}}})",
       [](eng::Assets& a) { eng::InputMap::read(a); }},
      {"layers.json", R"({"layers": {"1": "Ground"}})", [](eng::Assets& a) { a.loadLayers(); }},
      {"templates/T.json", R"({"name": "T"})", [](eng::Assets& a) { a.templ("T"); }},
      {"scenes/S.json", R"({"name": "S", "objects": []})",
       [](eng::Assets& a) {
         eng::Services services;
         a.loadScene("S", services);
       }},
      {"sounds/s.wav", test::wavBytes(8000, 1, 16, 100), [](eng::Assets& a) { a.sound("s"); }},
      {"gen/sounds/s.wav", test::wavBytes(8000, 1, 16, 100), [](eng::Assets& a) { a.sound("s"); }},
      {"sprites/s.png", "a picture",
       [](eng::Assets& a) {
         a.spriteSheet("s");  // the sheet names sprites/s.png, written beside it
       }},
      {"fonts/DejaVuSans.ttf", "a font", [](eng::Assets& a) { eng::FontFinder::find(a); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    test::TempFolder dir("spellward-confined");
    // Written for each case because the sprites/s.png case needs a real sheet to get as far as its
    // linked picture; the other readers do not ask for it.
    dir.write("assets/sprites/s.json", R"({"name": "s", "image": "sprites/s.png",
      "frames": [{"name": "a", "rect": [0, 0, 1, 1]}]})");
    dir.write("outside/file", c.content);
    std::string rel = c.file;
    const bool generated = rel.starts_with("gen/");
    // Generated paths already carry their folder, so they join the temporary root directly:
    // "gen/sounds/s.wav" lands in gen/sounds, while "input.json" gets assets put before it.
    const fs::path link = dir.path() / (generated ? "" : "assets") / rel;
    fs::create_directories(link.parent_path());
    fs::create_symlink(dir.path() / "outside/file", link);
    eng::Assets assets(dir.path() / "assets", {dir.path() / "gen"});
    try {
      c.read(assets);
      // Records the failure without leaving the test, so the remaining readers still get their
      // turn.
      ADD_FAILURE() << "read through a link out of the folder";
    } catch (const eng::DataError& e) {
      EXPECT_NE(e.expected().find("stays inside"), std::string::npos) << e.what();
      EXPECT_NE(e.expected().find((dir.path() / "outside/file").string()), std::string::npos)
          << e.what();
    }
  }
}

TEST(DataConfinement, ALinkThatStaysInsideIsFollowed) {
  test::TempFolder dir("spellward-confined");
  dir.write("assets/shared/keys.json", R"({"buttons": {"Jump": {"keys": ["space"]}}})");
  fs::create_symlink(dir.path() / "assets/shared/keys.json", dir.path() / "assets/input.json");
  eng::Assets assets(dir.path() / "assets");
  const eng::InputMap map = eng::InputMap::read(assets);
  ASSERT_EQ(map.buttons.size(), 1u);
  EXPECT_EQ(map.buttons[0].inputs, (std::vector<std::string>{"space"}));
}

}  // namespace
