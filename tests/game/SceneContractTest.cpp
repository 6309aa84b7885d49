// Data the loader reads without fault can still leave the game unplayable: a door that stops
// the bolts, a button too small for a finger, a hero without one of his spells. Each is
// refused as its scene or template loads, naming the file and the field or object.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "support/GameSandbox.h"

namespace {

std::string shipped(const test::GameSandbox& g, const std::string& file) {
  std::ifstream in(g.assets.root() / file, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// `text` with the first `from` after the first `after` made `to`.
std::string edited(std::string text, const std::string& after, const std::string& from,
                   const std::string& to) {
  const std::size_t at = text.find(after);
  const std::size_t pos = at == std::string::npos ? at : text.find(from, at);
  if (pos == std::string::npos) throw std::logic_error("the shipped data has no " + from);
  return text.replace(pos, from.size(), to);
}

TEST(SceneContract, DataThatWouldLeaveTheGameUnplayableIsRefusedByName) {
  struct Case {
    const char* what;
    std::string file, after, from, to;
    std::string scene;  // loaded; empty: the file is the hero's template, loaded alone
    std::string place;  // file and JSON path of the refusal
    std::string says;
  };
  const Case cases[] = {
      {"a door without its layer", "templates/Door.json", "\"tag\"", "\"layer\": \"Door\",", "",
       "PlayScene", "scenes/PlayScene.json: /",
       "a door on the physics layer \"Door\" (its template's \"layer\"), which the bolts fly "
       "through, but it is on \"Default\" (needed by Door on \"Door To Test Room\")"},
      {"a hero button of no size", "scenes/StartScene.json", "\"name\": \"ButtonMage\"",
       "\"size\": [104, 104]", "\"size\": [0, 0]", "StartScene", "scenes/StartScene.json: /",
       "a start screen button 2 (object 'ButtonMage') at least 24x24 canvas units to be hit, but "
       "it is 0x0 (needed by StartCanvasManager on \"Canvas\")"},
      {"a start button too low for a finger", "scenes/StartScene.json", "\"name\": \"ButtonStart\"",
       "\"size\": [200, 90]", "\"size\": [200, 20]", "StartScene", "scenes/StartScene.json: /",
       "start screen button 4 (object 'ButtonStart')"},
      {"an attack button too narrow", "templates/PlaySceneCanvas.json",
       "\"name\": \"ButtonAttack\"", "\"size\": [136, 136]", "\"size\": [10, 136]", "PlayScene",
       "scenes/PlayScene.json: /",
       "control button 3 (object 'ButtonAttack') at least 24x24 canvas units to be hit, but it "
       "is 10x136"},
      {"a hero without his wind bolt", "templates/Player.json", "\"class\": \"Player\"",
       "\"wind1\": \"@wind1\",", "", "", "templates/Player.json: /components/4/wind1",
       "the template of the wind bolt, with a Bolt on its object, but the field names none"},
      {"a hero whose beam is a bolt", "templates/Player.json", "\"class\": \"Player\"",
       "\"final\": \"@laser\"", "\"final\": \"@fire1\"", "",
       "templates/Player.json: /components/4/final",
       "the template of the final beam, with a Laser on its object, but template \"fire1\" has "
       "none"},
      {"a hero whose fire wall is a tornado", "templates/Player.json", "\"class\": \"Player\"",
       "\"firewall2\": \"@firewall_center\"", "\"firewall2\": \"@tornado\"", "",
       "templates/Player.json: /components/4/firewall2", "with a Firewall on its object"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::GameSandbox g;
    g.assets.provide(c.file, edited(shipped(g, c.file), c.after, c.from, c.to));
    try {
      if (c.scene.empty())
        g.assets.templ("Player");
      else
        g.load(c.scene);
      ADD_FAILURE() << "loaded";
    } catch (const eng::DataError& e) {
      const std::string what = e.what();
      EXPECT_EQ(what.rfind(c.place + ": ", 0), 0u) << what;
      EXPECT_NE(what.find(c.says), std::string::npos) << what;
    }
  }
}

TEST(SceneContract, TheShippedScenesAndHeroKeepTheContract) {
  for (const char* scene : {"StartScene", "PlayScene"}) {
    test::GameSandbox g;
    EXPECT_NO_THROW(g.load(scene)) << scene;
  }
}

}  // namespace
