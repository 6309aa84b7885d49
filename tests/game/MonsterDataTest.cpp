// A monster whose data would leave it hanging forever, and so block its level, is refused
// when its template loads: an animation graph without the attack state its attack waits on
// or the after-death state its coin drop starts from, or a coin drop naming no template.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/assets/DataError.h"
#include "engine/core/Log.h"
#include "support/GameSandbox.h"

namespace {

std::string ShippedFile(const std::string& relative) {
  std::ifstream in(std::string(SPELLWARD_SOURCE_ASSETS) + "/" + relative);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

/// Every occurrence of `from` in `text` replaced by `to`.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

struct BadMonster {
  const char* templ;  ///< the shipped template the bad one is made from
  const char* graph;  ///< its shipped animation graph
  const char* state;  ///< the state renamed away in the graph copy (null: graph kept)
  const char* coin;   ///< the coin template it names instead of its own (null: kept)
  const char* says;   ///< what the message must name besides the file
};

// Each bad copy keeps everything of the shipped monster but one thing. A state is renamed
// (in the state list and in every transition) so that the graph itself stays sound.
TEST(MonsterData, AMonsterThatWouldHangIsRefusedNamingTemplateGraphAndState) {
  const BadMonster rows[] = {
      {"goblin", "goblin", "Monster_Goblin_Attack", nullptr, "Monster_Goblin_Attack"},
      {"goblin", "goblin", "Monster_Goblin_After_Death", nullptr, "Monster_Goblin_After_Death"},
      {"goblin_red", "goblin_red", "Monster_Goblin_Attack", nullptr, "Monster_Goblin_Attack"},
      {"Orc", "Orc", "Monster_Orc_Attack", nullptr, "Monster_Orc_Attack"},
      {"Ent", "Ent", "Monster_Ent_After_Death", nullptr, "Monster_Ent_After_Death"},
      {"Imp", "Imp", "Monster_Imp_Attack", nullptr, "Monster_Imp_Attack"},
      {"Imp_Fire", "Imp_Fire", "Monster_Imp_Fire_After_Death", nullptr,
       "Monster_Imp_Fire_After_Death"},
      {"goblin", "goblin", nullptr, "No_Such_Coin", "No_Such_Coin"},
      {"Orc", "Orc", nullptr, "No_Such_Coin", "No_Such_Coin"},
      {"Imp_Fire", "Imp_Fire", nullptr, "No_Such_Coin", "No_Such_Coin"},
  };
  for (const BadMonster& r : rows) {
    SCOPED_TRACE(std::string(r.templ) + " " + (r.state ? r.state : r.coin));
    eng::LogCapture quiet;
    test::GameSandbox g;
    const std::string bad = std::string("bad_") + r.templ, file = "templates/" + bad + ".json";
    std::string templ = ShippedFile("templates/" + std::string(r.templ) + ".json");
    ASSERT_FALSE(templ.empty());
    templ =
        Replaced(templ, "\"name\": \"" + std::string(r.templ) + "\"", "\"name\": \"" + bad + "\"");
    if (r.state) {
      const std::string graph = ShippedFile("anim/" + std::string(r.graph) + ".json");
      ASSERT_NE(graph.find(r.state), std::string::npos);
      std::string badGraph = Replaced(graph, std::string("\"") + r.state + "\"",
                                      std::string("\"") + r.state + "_Renamed\"");
      badGraph = Replaced(badGraph, "\"name\": \"" + std::string(r.graph) + "\"",
                          "\"name\": \"" + bad + "_graph\"");
      g.assets.provide("anim/" + bad + "_graph.json", badGraph);
      templ = Replaced(templ, "\"graph\": \"" + std::string(r.graph) + "\"",
                       "\"graph\": \"" + bad + "_graph\"");
    }
    if (r.coin) templ = Replaced(templ, "\"@Item_Coin\"", std::string("\"@") + r.coin + "\"");
    g.assets.provide(file, templ);
    try {
      g.assets.templ(bad);
      ADD_FAILURE() << "loaded";
    } catch (const eng::DataError& e) {
      const std::string what = e.what();
      EXPECT_EQ(e.file(), file) << what;
      EXPECT_NE(what.find(r.says), std::string::npos) << what;
      if (r.state) {
        EXPECT_NE(what.find(bad + "_graph"), std::string::npos) << "names the graph: " << what;
      } else {
        EXPECT_NE(what.find("drop_item_coin"), std::string::npos) << "names the field: " << what;
      }
    }
  }
}

}  // namespace
