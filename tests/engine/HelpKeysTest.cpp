// --help and the README tell the keys and pad inputs as assets/input.json binds them, each
// control on a line of its own, so that neither can drift from the data.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "app/Options.h"
#include "engine/input/InputMap.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using eng::InputMap;

/// The help's lines "  jump: Space, pad a." by control ("jump" -> "Space, pad a"); a note in
/// brackets after the name, "  left (walk left): ...", is not part of it.
std::map<std::string, std::string> KeyLines(const std::string& help, std::string& block) {
  static const std::regex line(R"(^  ([a-z][a-z ]*?)(?: \([^)]*\))?: (.+)\.$)");
  std::map<std::string, std::string> out;
  std::istringstream in(help);
  std::smatch m;
  for (std::string l; std::getline(in, l);) {
    if (!std::regex_match(l, m, line)) continue;
    EXPECT_TRUE(out.emplace(m[1], m[2]).second) << "control told twice: " << l;
    block += l + "\n";
  }
  return out;
}

std::string Labels(const std::vector<std::string>& inputs) {
  std::string out;
  for (const std::string& in : inputs) out += (out.empty() ? "" : ", ") + InputMap::label(in);
  return out;
}

TEST(HelpKeys, HelpAndReadmeTellEveryBindingOfTheInputMap) {
  const fs::path assets = SPELLWARD_SOURCE_ASSETS;
  const InputMap map = InputMap::parse(test::slurp(assets / "input.json"), "input.json");
  ASSERT_FALSE(map.controls.empty());

  std::string block;
  const auto lines = KeyLines(app::usage(), block);
  std::set<std::string> told;
  for (const InputMap::Control& c : map.controls) {
    auto it = lines.find(c.name);
    ASSERT_NE(it, lines.end()) << "--help has no line for the control \"" << c.name << "\"";
    EXPECT_EQ(it->second, Labels(c.inputs)) << "the keys of \"" << c.name << "\"";
    for (const std::string& in : c.inputs) told.insert(InputMap::label(in));
  }
  EXPECT_EQ(lines.size(), map.controls.size()) << "a line for a control the map does not have";

  // The axes and named buttons use the same inputs as the controls, or they go untold.
  for (const InputMap::Axis& a : map.axes) {
    std::vector<std::string> inputs = a.negative;
    inputs.insert(inputs.end(), a.positive.begin(), a.positive.end());
    if (!a.padAxis.empty())
      for (const char* way : {"-", "+"})
        inputs.push_back(std::string(InputMap::kPadPrefix) + a.padAxis + way);
    for (const std::string& in : inputs)
      EXPECT_TRUE(told.contains(InputMap::label(in))) << "axis " << a.name << ": " << in;
  }
  for (const InputMap::Button& b : map.buttons)
    for (const std::string& in : b.inputs)
      EXPECT_TRUE(told.contains(InputMap::label(in))) << "button " << b.name << ": " << in;

  const std::string readme = test::slurp(assets.parent_path() / "README.md");
  EXPECT_NE(readme.find(block), std::string::npos) << "the README lists the keys as --help does:\n"
                                                   << block;
}

}  // namespace
