// The main menu's leaderboard button opens the in-game screen listing the
// best scores of both boards, and its close button closes it.
#include <gtest/gtest.h>

#include "Scripts/Hacklands/Leaderboards.h"
#include "Scripts/Hacklands/LeaderboardsScreen.h"
#include "Scripts/Hacklands/MainMenuRoot.h"
#include "platform/social/LeaderboardService.h"
#include "platform/ui/TextLabel.h"
#include "tests/integration/GameWorld.h"

namespace {

using game_testing::DataFolder;
using game_testing::GameWorld;

TEST(GameLeaderboardsTest, TheScreenListsTheBestScoresOfBothBoards) {
  DataFolder folder{"boards"};
  GameWorld world{folder.path};
  auto* service = world.engine.Get<platform::social::LeaderboardService>();
  world.engine.Scenes().LoadSceneNow(content::kMainMenuScene);
  world.Step(2);  // the start-up sign-in answers
  ASSERT_TRUE(service->IsSignedIn());
  for (int score : {300, 1200, 700}) service->ReportScore(score, "HKLDX_CLASSIC", [](bool) {});
  service->ReportScore(90, "HKLDX_CLOWN", [](bool) {});
  world.Step();

  platform::scene::Scene* menu = world.engine.Scenes().GetSceneByBuildIndex(content::kMainMenuScene);
  auto* screen = menu->FindObject("LeaderboardsCanvas")->GetComponent<Hacklands::LeaderboardsScreen>();
  ASSERT_NE(screen, nullptr);
  EXPECT_FALSE(screen->IsOpen());
  world.game->Leaderboards->ShowLeaderboards();
  world.Step();
  ASSERT_TRUE(screen->IsOpen());
  EXPECT_TRUE(screen->_panel->ActiveInHierarchy());
  EXPECT_EQ(screen->_rows[0][0]->Text(), "1.  1200");
  EXPECT_EQ(screen->_rows[0][1]->Text(), "2.  700");
  EXPECT_EQ(screen->_rows[0][2]->Text(), "3.  300");
  EXPECT_EQ(screen->_rows[0][3]->Text(), "4.  -");
  EXPECT_EQ(screen->_rows[1][0]->Text(), "1.  90");

  screen->Close();
  world.Step();
  EXPECT_FALSE(screen->IsOpen());
  EXPECT_FALSE(screen->_panel->ActiveInHierarchy());
}

TEST(GameLeaderboardsTest, TheBackKeyClosesTheOpenScreenInsteadOfAskingToQuit) {
  DataFolder folder{"boards_back"};
  GameWorld world{folder.path};
  world.engine.Scenes().LoadSceneNow(content::kMainMenuScene);
  world.Step(60);
  platform::scene::Scene* menu = world.engine.Scenes().GetSceneByBuildIndex(content::kMainMenuScene);
  auto* root = menu->FindObject("MainMenuRoot")->GetComponent<Hacklands::MainMenuRoot>();
  auto* screen = menu->FindObject("LeaderboardsCanvas")->GetComponent<Hacklands::LeaderboardsScreen>();
  ASSERT_EQ(root->State(), Hacklands::MainMenuRoot::STATE::SHOWING_MAIN_MENU);
  world.game->Leaderboards->ShowLeaderboards();
  world.Step();
  ASSERT_TRUE(screen->IsOpen());

  root->Back();
  world.Step(2);
  EXPECT_FALSE(screen->IsOpen());
  EXPECT_EQ(root->State(), Hacklands::MainMenuRoot::STATE::SHOWING_MAIN_MENU);
  // With the screen closed, back asks to quit as before.
  root->Back();
  world.Step();
  EXPECT_EQ(root->State(), Hacklands::MainMenuRoot::STATE::SHOWING_EXIT_CONFIRM);
}

}  // namespace
