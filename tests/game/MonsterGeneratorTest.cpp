// The sandbox spawner: just over one interval per attempt, max_num - 1 copies in all, placed
// at its offset; with a limit of 1, none.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/flow/MonsterGenerator.h"
#include "support/GameSandbox.h"

namespace {

struct Case {
  int maxNum;
  int copies;
};

class Generator : public ::testing::TestWithParam<Case> {};

TEST_P(Generator, MakesOneCopyPerIntervalUpToOneBelowItsLimit) {
  eng::LogCapture quiet;
  test::GameSandbox g;
  g.assets.provide("templates/gen_rock.json", R"({"name": "gen_rock", "tag": "Monster"})");
  g.assets.provide("scenes/GenTest.json", R"({"name": "GenTest", "objects": [
    {"name": "Gen", "position": [3, 1], "components": [{"class": "MonsterGenerator",
      "monster": "@gen_rock", "spawn_pose_x": 2, "spawn_pose_y": -1, "max_num": )" +
                                              std::to_string(GetParam().maxNum) + "}]}]}");
  g.load("GenTest");
  auto copies = [&] { return static_cast<int>(g.scene().findAllWithTag("Monster").size()); };
  g.frames(60);  // exactly one second: not yet over it
  EXPECT_EQ(copies(), 0);
  g.frames(2);
  EXPECT_EQ(copies(), GetParam().maxNum > 1 ? 1 : 0);
  if (copies() > 0) {
    EXPECT_EQ(g.scene().findWithTag("Monster")->position().x, 5);
    EXPECT_EQ(g.scene().findWithTag("Monster")->position().y, 0);
  }
  g.frames(60 * 20);
  EXPECT_EQ(copies(), GetParam().copies);
  EXPECT_GT(g.scene().find("Gen")->get<game::MonsterGenerator>()->attempts(), 15)
      << "it goes on counting";
}

INSTANTIATE_TEST_SUITE_P(Limits, Generator, ::testing::Values(Case{10, 9}, Case{1, 0}, Case{2, 1}));

}  // namespace
