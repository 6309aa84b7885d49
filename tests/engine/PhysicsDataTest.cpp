// Physics values in data that Box2D cannot take are load errors naming the file and the field,
// never a crash in the middle of a run.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/assets/Assets.h"

namespace {

namespace fs = std::filesystem;

// Each test works on a scratch asset root under the system's temporary folder: write() puts a
// template file there, and an eng::Assets made on that root loads it by name. TearDown deletes the
// whole tree, so no template is left for the next test.
class PhysicsData : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test programs that run at the same time out of each other's folder.
    root = fs::temp_directory_path() / ("spellward-physics-data-" + std::to_string(::getpid()));
    fs::create_directories(root / "templates");
  }
  void TearDown() override { fs::remove_all(root); }
  // The components text goes between the array's brackets as it stands, so one string may hold
  // several objects with commas between them. The temporary stream closes at the end of the
  // statement, so the file is complete before anything loads it.
  void write(const std::string& name, const std::string& components) {
    std::ofstream(root / "templates" / (name + ".json"))
        << R"({"name": ")" << name << R"(", "components": [)" << components << "]}";
  }
  fs::path root;
};

TEST_F(PhysicsData, ValuesBox2dCannotTakeAreLoadErrorsNamingTheField) {
  struct Case {
    const char* components;
    // The number counts components from 0: in the circle case the Body is 0, so the Collider's
    // radius is /components/1/radius.
    const char* path;  // expected in the message
  };
  const Case cases[] = {
      {R"({"class": "Body", "linearDamping": -1})", "/components/0/linearDamping"},
      {R"({"class": "Body"}, {"class": "Collider", "shape": "circle", "radius": 0})",
       "/components/1/radius"},
      {R"({"class": "Collider", "size": [2, -1]})", "/components/0/size"},
      {R"({"class": "Collider", "shape": "capsule", "size": [0, 2]})", "/components/0/size"},
      {R"({"class": "Collider", "friction": -0.5})", "/components/0/friction"},
      {R"({"class": "Collider", "bounciness": -1})", "/components/0/bounciness"},
      {R"({"class": "WalkerSpawner", "count": 3})", "/components/0/walker"},
  };
  int i = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.components);
    // A fresh name per case, Bad0, Bad1 and so on, makes each message name its own file.
    std::string name = "Bad" + std::to_string(i++);
    write(name, c.components);
    eng::Assets assets(root);
    try {
      assets.templ(name);
      ADD_FAILURE() << "loaded";
    } catch (const eng::DataError& e) {
      std::string what = e.what();
      EXPECT_NE(what.find("templates/" + name + ".json"), std::string::npos) << what;
      EXPECT_NE(what.find(c.path), std::string::npos) << what;
    }
  }
  // The same fields within their limits load.
  write("Good", R"({"class": "Body", "linearDamping": 0.5},
                   {"class": "Collider", "shape": "capsule", "size": [0.5, 2], "friction": 0})");
  eng::Assets assets(root);
  EXPECT_NO_THROW(assets.templ("Good"));
}

}  // namespace
