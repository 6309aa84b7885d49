// The input mapping file: what a broken one says, and how its key and pad names are spelled.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/assets/Assets.h"
#include "engine/assets/DataError.h"
#include "engine/input/InputMap.h"

namespace {

// Feeds small JSON texts to InputMap::parse and checks either the DataError it throws or the lists
// it returns. Each broken text is paired with the JSON path and a piece of the expectation that
// the error must carry. The good text shows how key names and pad names end up in one list for an
// axis direction, a button or a control. The last test goes through InputMap::read and a folder
// instead, and expects the same error type.
TEST(DevicesMap, ErrorsNameTheFileAndTheField) {
  struct Case {
    const char* text;
    const char* path;
    // Looked up with find in expected(), so the rest of the wording can change without touching
    // the table.
    const char* says;
  };
  // Array items count from 0: the bad name in "negative": ["lft"] is at
  // /axes/Horizontal/negative/0, while "keys": "space", a value of the wrong type, is reported at
  // the field itself.
  const Case cases[] = {
      {R"({"axes": {"Horizontal": {"negative": ["lft"]}}})", "/axes/Horizontal/negative/0",
       "\"lft\""},
      {R"({"buttons": {"Jump": {"keys": ["Space"]}}})", "/buttons/Jump/keys/0", "lower-case"},
      {R"({"buttons": {"Jump": {"keys": "space"}}})", "/buttons/Jump/keys", "an array"},
      {R"({"buttons": {"Jump": {"pad": ["z"]}}})", "/buttons/Jump/pad/0", "\"z\""},
      {R"({"buttons": {"Fire3": {"pad": ["righttrigger-"]}}})", "/buttons/Fire3/pad/0",
       "\"righttrigger-\""},
      {R"({"buttons": {"Jump": {"pad": ["A"]}}})", "/buttons/Jump/pad/0", "\"A\""},
      {R"({"buttons": {"Jump": {}, "Jump": {}}})", "/buttons/Jump", "repeats"},
      {R"({"axes": {"Horizontal": {"deadZone": 1}}})", "/axes/Horizontal/deadZone", "below 1"},
      {R"({"axes": {"Horizontal": {"deadZone": -0.1}}})", "/axes/Horizontal/deadZone", "in 0..1"},
      {R"({"axes": {"Horizontal": {"padAxis": "stick"}}})", "/axes/Horizontal/padAxis",
       "\"stick\""},
      {R"({"controls": {"jump": {"keys": ["space"]}}})", "/controls/jump/button", "required"},
      {R"({"controls": {"jump": {"button": "", "keys": ["space"]}}})", "/controls/jump/button",
       "non-empty"},
      {R"({"controls": {"jump": {"button": "ButtonJump", "key": ["space"]}}})",
       "/controls/jump/key", "not 'key'"},
      {R"({"control": {}})", "/control", "not 'control'"},
      {R"([])", "", "an object"},
      {R"({"axes": )", "", "well-formed JSON"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      eng::InputMap::parse(c.text, "input.json");
      // Reached only when parse accepts the text; ADD_FAILURE does not stop the test, so the
      // remaining cases still run.
      ADD_FAILURE() << "no error";
    } catch (const eng::DataError& e) {
      EXPECT_EQ(e.file(), "input.json");
      EXPECT_EQ(e.jsonPath(), c.path);
      EXPECT_NE(e.expected().find(c.says), std::string::npos) << e.what();
    }
  }
}

TEST(DevicesMap, KeysAndPadInputsShareOneListOfInputs) {
  auto map = eng::InputMap::parse(R"({
      "axes": {"Horizontal": {"negative": ["left"], "padNegative": ["dpleft"],
                              "positive": ["ac back"], "padAxis": "leftx"}},
      "buttons": {"Jump": {"keys": [";", "1"], "pad": ["leftshoulder", "lefty-"]}},
      "controls": {"jump": {"button": "ButtonJump", "pad": ["start"]}}})",
                                  "input.json");
  ASSERT_EQ(map.axes.size(), 1u);
  // Keys come first, then pad names with "pad " in front: ["left"] and ["dpleft"] give {"left",
  // "pad dpleft"}.
  EXPECT_EQ(map.axes[0].negative, (std::vector<std::string>{"left", "pad dpleft"}));
  EXPECT_EQ(map.axes[0].positive, (std::vector<std::string>{"ac back"}));
  EXPECT_EQ(map.axes[0].padAxis, "leftx");
  // The text sets no deadZone, so this is the default.
  EXPECT_EQ(map.axes[0].deadZone, 0.25f);
  ASSERT_EQ(map.buttons.size(), 1u);
  EXPECT_EQ(map.buttons[0].inputs,
            (std::vector<std::string>{";", "1", "pad leftshoulder", "pad lefty-"}));
  ASSERT_EQ(map.controls.size(), 1u);
  EXPECT_EQ(map.controls[0].button, "ButtonJump");
  EXPECT_EQ(map.controls[0].inputs, (std::vector<std::string>{"pad start"}));
}

TEST(DevicesMap, AMissingFileIsADataError) {
  try {
    eng::InputMap::read(eng::Assets(std::filesystem::path(SPELLWARD_TEST_DATA) / "no-such-folder"));
    ADD_FAILURE() << "no error";
  } catch (const eng::DataError& e) {
    EXPECT_EQ(e.file(), "input.json");
  }
}

}  // namespace
