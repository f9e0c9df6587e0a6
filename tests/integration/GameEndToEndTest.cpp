// Whole sessions as a player has them: from the splash through the main menu
// into a classic and then a clown game played by the autoplay bot, each to
// its end; the results reach the saved record, the statistics file and the
// leaderboards, and a new run on the same data folder shows them.
#include <gtest/gtest.h>

#include "Scripts/Hacklands/SliceStats/SliceStat.h"
#include "Scripts/Hacklands/SliceStats/SliceStats.h"
#include "content/Bot.h"
#include "content/Scenes/PlayLog.h"
#include "platform/social/LeaderboardService.h"
#include "tests/integration/GameWorld.h"
#include "tests/support/ShippedModes.h"

namespace {

using game_testing::DataFolder;
using game_testing::GameWorld;

constexpr int kClownLimitMs = 8000;

int StatsTotal(const content::GameAssets& game) {
  int total = 0;
  for (const Hacklands::SliceStat* stat : game.Stats->Stats) total += stat->AllTimeAmount();
  return total;
}

bool InMainMenu(GameWorld& world) {
  auto* scene = world.engine.Scenes().GetSceneByBuildIndex(content::kMainMenuScene);
  auto* object = scene ? scene->FindObject("MainMenuRoot") : nullptr;
  auto* root = object ? object->GetComponent<Hacklands::MainMenuRoot>() : nullptr;
  return root && root->State() == Hacklands::MainMenuRoot::STATE::SHOWING_MAIN_MENU;
}

TEST(GameEndToEndTest, BotGamesOfBothModesEndAndTheirResultsOutliveTheRun) {
  DataFolder folder{"endtoend"};
  std::vector<content::GameResult> games;
  int statsTotal = 0;
  {
    GameWorld world{folder.path, 21};
    world.game->Mode(testing_support::kClownMode)->InitialTimeLimitInMs =
        world.game->Mode(testing_support::kClownMode)->MaxTimeLimitInMs = kClownLimitMs;
    content::Bot bot(world.engine, *world.script, {21, 0.35f});
    world.beforeFrame = [&bot] { bot.BeforeFrame(); };
    world.engine.Scenes().LoadSceneNow(content::kSplashScene);
    const content::PlayLog& log = *world.game->Log;
    ASSERT_GT(world.StepUntil([&] { return log.Games().size() >= 2; }, 60 * 60 * 10), 0) << log.Games().size();
    games = log.Games();
    ASSERT_EQ(games[0].mode, "Classic");
    ASSERT_EQ(games[1].mode, "Clown");
    EXPECT_GT(games[0].cuts, 0);
    // The clown game ends on its time limit: the intro and count-down, then 8 s counted in
    // whole milliseconds per frame (16 of each 16.7).
    EXPECT_NEAR(games[1].seconds, 4 + kClownLimitMs / 16 / 60.0, 0.1);
    EXPECT_EQ(world.game->Mode(testing_support::kClassicMode)->HighScore->Value(), games[0].score);
    EXPECT_EQ(world.game->Mode(testing_support::kClownMode)->HighScore->Value(), games[1].score);

    auto* boards = world.engine.Get<platform::social::LeaderboardService>();
    world.Step(2);  // the last reports are answered
    for (const auto& [board, score] : {std::pair{"HKLDX_CLASSIC", games[0].score}, {"HKLDX_CLOWN", games[1].score}}) {
      const auto best = boards->Best(board, 1);
      if (score == 0) {
        EXPECT_TRUE(best.empty()) << board;
      } else {
        ASSERT_EQ(best.size(), 1u) << board;
        EXPECT_EQ(best[0].score, score) << board;
      }
    }
    statsTotal = StatsTotal(*world.game);
    EXPECT_GT(statsTotal, 0);
  }
  for (const char* file : {"save.bin", "slicestats.xml", "leaderboards.db"})
    EXPECT_TRUE(std::filesystem::exists(folder.path / file)) << file;

  GameWorld fresh{folder.path, 99};
  fresh.engine.Scenes().LoadSceneNow(content::kSplashScene);
  ASSERT_GT(fresh.StepUntil([&] { return InMainMenu(fresh); }, 60 * 20), 0);
  EXPECT_EQ(fresh.game->Mode(testing_support::kClassicMode)->HighScore->Value(), games[0].score);
  EXPECT_EQ(fresh.game->Mode(testing_support::kClownMode)->HighScore->Value(), games[1].score);
  EXPECT_EQ(StatsTotal(*fresh.game), statsTotal);
}

}  // namespace
