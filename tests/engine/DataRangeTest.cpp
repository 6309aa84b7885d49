// Numbers in data that no level can hold are load errors naming the file, the JSON path and
// the range: every number by default, and tighter ranges where a field states one.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/core/Registry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMatrix.h"
#include "sandbox/WalkerSpawner.h"

namespace {

// Feeds templates, animation graphs and sprite sheets with chosen numbers to eng::Assets and
// checks which load and how the rest are refused. The table tests hand each JSON text to a fresh
// Assets under a data file's name, ask for it by name, and compare the file, JSON path and
// expected text of the eng::DataError. Turret and Chart are registered here so that templates can
// name them as component classes, one for plain and ranged fields, the other for tables of fixed
// shape. A further test loads numbers lying exactly on their limits and reads them back.
const std::filesystem::path kGood = std::filesystem::path(SPELLWARD_TEST_DATA) / "assets-good";

// A game behaviour as its authors write one: fields listed plainly get the default bound,
// one states its own range.
struct Turret : eng::Component {
  ENG_COMPONENT(Turret)
  float reach = 5;
  int shots = 3;
  eng::Vec2 aim;
  std::vector<float> delays;
  float share = 0.5f;
  float height = 1;  // a constant of its kind
  void fields(eng::FieldVisitor& v) override {
    v.field("reach", reach);
    v.field("shots", shots);
    // Without a range of its own, a vector is held to the default bound number by number, and the
    // error path carries the index: in "aim": [0, 3e38] the refused value is /components/0/aim/1.
    v.field("aim", aim);
    v.field("delays", delays);
    v.field("share", share, eng::Range{0, 1});
    // A constant is held to its range just as a field is: 10 loads and 11 is refused with 0..10.
    v.constant("height", height, eng::Range{0, 10});
  }
};
ENG_REGISTER(Turret);

// Designer tables of fixed shape: a 2 x 3 grid of whole numbers and a list of two names.
struct Chart : eng::Component {
  ENG_COMPONENT(Chart)
  std::array<std::array<int, 3>, 2> grid{{{1, 2, 3}, {4, 5, 6}}};
  std::array<std::string, 2> names{"a", "b"};
  void fields(eng::FieldVisitor& v) override {
    // Takes a pointer to the first of six whole numbers stored row after row, so the 2 and the 3
    // must match the array's own shape. The last cell, grid[1][2], is the sixth number. A larger
    // shape here would reach past the array.
    v.field("grid", eng::Cells<int>{grid[0].data(), 2, 3}, eng::Range{-9, 9});
    // Zero rows stands for a flat list: names are given as ["x", "y"], and a wrong length is
    // reported in values, not in rows.
    v.field("names", eng::Cells<std::string>{names.data(), 0, 2});
  }
};
ENG_REGISTER(Chart);

// Pastes both parts in as raw JSON. The object part must be empty or begin with its own comma, as
// in `, "position": [1e7, 0]`; the components part is the inside of the list, so several
// components are separated by commas and an empty string gives an empty list.
std::string templ(const std::string& object, const std::string& components) {
  return R"({"name": "T")" + object + R"(, "components": [)" + components + "]}";
}

// The templates name their layers; the names are the process's, so start from the defaults
// whatever a test before left.
class DataRange : public ::testing::Test {
 protected:
  void SetUp() override { eng::LayerMatrix::reset(); }
  void TearDown() override { eng::LayerMatrix::reset(); }
};

// Each row holds one number beyond its limit, with the path and range the error must report. Some
// rows use engine or sandbox components and others the local Turret, so both stated ranges and the
// default bound of a million either way are covered.
TEST_F(DataRange, NumbersOutsideTheirRangeAreRefusedWithTheRange) {
  const struct {
    const char* what;
    std::string text;
    const char* path;
    const char* range;
  } cases[] = {
      {"spawner width",
       templ("", R"({"class": "WalkerSpawner", "walker": "@Bolt", "width": 1.8e19})"),
       "/components/0/width", "0..1000000"},
      {"spawner count",
       templ("", R"({"class": "WalkerSpawner", "walker": "@Bolt", "count": 100000})"),
       "/components/0/count", "0..10000"},
      {"walker probe", templ("", R"({"class": "Walker", "probe": 1.8e19})"), "/components/0/probe",
       "0.001..1000000"},
      {"walker probe of nothing", templ("", R"({"class": "Walker", "probe": 0})"),
       "/components/0/probe", "0.001..1000000"},
      {"walker direction", templ("", R"({"class": "Walker", "direction": 2})"),
       "/components/0/direction", "-1..1"},
      {"collider size", templ("", R"({"class": "Collider", "size": [1, 1e-45]})"),
       "/components/0/size/1", "0.01..10000"},
      {"collider radius", templ("", R"({"class": "Collider", "shape": "circle", "radius": 1e5})"),
       "/components/0/radius", "0.01..10000"},
      {"body damping", templ("", R"({"class": "Body", "linearDamping": -0.5})"),
       "/components/0/linearDamping", "0..1000000"},
      {"plain float", templ("", R"({"class": "Turret", "reach": -2e6})"), "/components/0/reach",
       "-1000000..1000000"},
      {"plain int", templ("", R"({"class": "Turret", "shots": 2000000})"), "/components/0/shots",
       "-1000000..1000000"},
      {"plain vector", templ("", R"({"class": "Turret", "aim": [0, 3e38]})"), "/components/0/aim/1",
       "-1000000..1000000"},
      {"plain list", templ("", R"({"class": "Turret", "delays": [1, 2, 1e300]})"),
       "/components/0/delays/2", "-1000000..1000000"},
      {"stated range", templ("", R"({"class": "Turret", "share": 1.5})"), "/components/0/share",
       "0..1"},
      {"a kind's constant", templ("", R"({"class": "Turret", "height": 11})"),
       "/components/0/height", "0..10"},
      {"position", templ(R"(, "position": [1e7, 0])", ""), "/position/0", "-1000000..1000000"},
      {"scale", templ(R"(, "scale": [1, 5000])", ""), "/scale/1", "-1000..1000"},
      {"sound volume", templ("", R"({"class": "SoundSource", "volume": 2})"),
       "/components/0/volume", "0..1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The rows all provide templates/T.json, so each one starts from its own Assets and cannot
    // meet the template of the row before.
    eng::Assets assets(kGood);
    assets.provide("templates/T.json", c.text);
    try {
      assets.templ("T");
      ADD_FAILURE() << "loaded";
    } catch (const eng::DataError& e) {
      EXPECT_EQ(e.file(), "templates/T.json");
      EXPECT_EQ(e.jsonPath(), c.path) << e.what();
      // The words around the range make the match exact at both ends: "in 0..1, got" is not found
      // in "in 0..10000, got", whereas a bare "0..1" would be.
      EXPECT_NE(e.expected().find(std::string("in ") + c.range + ", got"), std::string::npos)
          << e.what();
    }
  }
}

// Rows with a null path must load and the others must be refused. A shape error points at the list
// that has the wrong length, a value error at the single cell: a short second row gives
// /components/0/grid/1, a 10 in its last place gives /components/0/grid/1/2.
TEST_F(DataRange, FixedShapeTablesTakeExactlyTheirShape) {
  const struct {
    const char* what;
    const char* fields;
    const char* path;  // of the refused value, or null when it loads
    const char* expected;
  } cases[] = {
      {"whole table", R"("grid": [[9, -9, 0], [1, 1, 1]], "names": ["x", "y"])", nullptr, ""},
      {"left out", "", nullptr, ""},
      {"out of range", R"("grid": [[1, 2, 3], [4, 5, 10]])", "/components/0/grid/1/2", "in -9..9"},
      {"not whole", R"("grid": [[1, 2, 3], [4, 5.5, 6]])", "/components/0/grid/1/1",
       "an integer in -9..9, got number 5.5"},
      {"short row", R"("grid": [[1, 2, 3], [4, 5]])", "/components/0/grid/1",
       "a list of 3 values, got 2"},
      {"extra row", R"("grid": [[1, 2, 3], [4, 5, 6], [7, 8, 9]])", "/components/0/grid",
       "a list of 2 rows, got 3"},
      {"flat for a table", R"("grid": [1, 2, 3, 4, 5, 6])", "/components/0/grid",
       "a list of 2 rows, got 6"},
      {"number in a row's place", R"("grid": [[1, 2, 3], 4])", "/components/0/grid/1", "array"},
      {"name of a number", R"("names": ["x", 3])", "/components/0/names/1", "string"},
      {"one name short", R"("names": ["x"])", "/components/0/names", "a list of 2 values, got 1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    eng::Assets assets(kGood);
    // The comma is added only when there are fields to follow; with none, the component stays
    // valid JSON as {"class": "Chart"}.
    const std::string fields = *c.fields ? std::string(", ") + c.fields : "";
    assets.provide("templates/T.json", templ("", R"({"class": "Chart")" + fields + "}"));
    try {
      const Chart* chart = assets.templ("T").root().get<Chart>();
      // Getting here means the template loaded, which is right only for rows without a path.
      // ASSERT leaves the whole test, so the rows after a wrong one are not run.
      ASSERT_EQ(c.path, nullptr) << "loaded";
      ASSERT_NE(chart, nullptr);
      if (*c.fields) {
        EXPECT_EQ(chart->grid, (std::array<std::array<int, 3>, 2>{{{9, -9, 0}, {1, 1, 1}}}));
        EXPECT_EQ(chart->names, (std::array<std::string, 2>{"x", "y"}));
      } else {
        // Tables left out of the data keep the values from Chart's own initialisers.
        EXPECT_EQ(chart->grid, (std::array<std::array<int, 3>, 2>{{{1, 2, 3}, {4, 5, 6}}}));
        EXPECT_EQ(chart->names, (std::array<std::string, 2>{"a", "b"}));
      }
    } catch (const eng::DataError& e) {
      // The counterpart of the check after loading: a row meant to load has no path to compare, so
      // the test stops here with the error's text.
      ASSERT_NE(c.path, nullptr) << e.what();
      EXPECT_EQ(e.file(), "templates/T.json");
      EXPECT_EQ(e.jsonPath(), c.path) << e.what();
      EXPECT_NE(e.expected().find(c.expected), std::string::npos) << e.what();
    }
  }
}

TEST_F(DataRange, NumbersAtTheEndsOfTheirRangeLoad) {
  eng::Assets assets(kGood);
  assets.provide(
      "templates/T.json",
      templ(R"(, "position": [-1e6, 1e6], "scale": [1000, -1000])",
            R"({"class": "Turret", "reach": 1e6, "shots": -1000000, "share": 0, "height": 10},
                          {"class": "Collider", "size": [0.01, 10000]},
                          {"class": "WalkerSpawner", "walker": "@Bolt", "count": 10000, "width": 0})"));
  const eng::Object& root = assets.templ("T").root();
  // Position and scale are given as two numbers; the third keeps 0 for position and 1 for scale.
  EXPECT_EQ(root.local().localPosition, (eng::Vec3{-1e6f, 1e6f, 0}));
  EXPECT_EQ(root.local().localScale, (eng::Vec3{1000, -1000, 1}));
  EXPECT_EQ(root.get<Turret>()->reach, 1e6f);
  EXPECT_EQ(root.get<Turret>()->shots, -1000000);
  EXPECT_EQ(root.get<Turret>()->height, 10);
  EXPECT_EQ(root.get<eng::Collider>()->size, (eng::Vec2{0.01f, 10000}));
  EXPECT_EQ(root.get<sandbox::WalkerSpawner>()->count, 10000);
}

TEST_F(DataRange, TheOtherDataFilesHoldTheirNumbersToRangesToo) {
  const struct {
    const char* file;
    const char* text;
    const char* path;
    const char* range;
  } cases[] = {
      {"anim/G.json", R"({"name": "G", "states": [{"name": "s", "length": 1e-45}]})",
       "/states/0/length", "0.001..1000000"},
      {"anim/G.json", R"({"name": "G", "states": [{"name": "s", "speed": 1e20}]})",
       "/states/0/speed", "0..1000000"},
      {"sprites/g.json", R"({"name": "g", "image": "sprites/g.png", "pixelsPerUnit": 1e-45,
                             "frames": []})",
       "/pixelsPerUnit", "0.001..1000000"},
  };
  for (const auto& c : cases) {
    // The text labels the row, since two rows share the file name anim/G.json.
    SCOPED_TRACE(c.text);
    eng::Assets assets(kGood);
    assets.provide(c.file, c.text);
    try {
      // The folder in the file name picks the reader, and the names asked for must match the rows:
      // G for the graphs, g for the sheet. A row for another kind of file needs a branch of its
      // own, or it would be read as a sheet.
      if (std::string(c.file).starts_with("anim/"))
        assets.animGraph("G");
      else
        assets.spriteSheet("g");
      ADD_FAILURE() << "loaded";
    } catch (const eng::DataError& e) {
      EXPECT_EQ(e.file(), c.file);
      EXPECT_EQ(e.jsonPath(), c.path) << e.what();
      EXPECT_NE(e.expected().find(c.range), std::string::npos) << e.what();
    }
  }
}

}  // namespace
