// The main menu's leaderboard button opens the in-game screen listing, for
// both boards, the best entries and the player's best games; its close
// button closes it. Game overs reach the board and the history.
#include <gtest/gtest.h>

#include <iterator>
#include <vector>

#include "Scripts/Hacklands/Leaderboards.h"
#include "Scripts/Hacklands/LeaderboardsScreen.h"
#include "Scripts/Hacklands/MainMenuRoot.h"
#include "Scripts/Hacklands/Menus/RetryMenu.h"
#include "Scripts/Hacklands/SliceStats/SliceStat.h"
#include "content/Modes.h"
#include "platform/social/LeaderboardService.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UIRect.h"
#include "tests/integration/GameWorld.h"
#include "tests/support/ShippedModes.h"

namespace {

using game_testing::DataFolder;
using game_testing::GameWorld;
using platform::ui::Rect;
using STATE = Hacklands::GameRoot::STATE;

// The main menu's board screen, opened through the main menu's leaderboard button.
Hacklands::LeaderboardsScreen* OpenBoards(GameWorld& world) {
  world.engine.Scenes().LoadSceneNow(content::kMainMenuScene);
  world.Step(2);  // the start-up sign-in answers
  platform::scene::Scene* menu = world.engine.Scenes().GetSceneByBuildIndex(content::kMainMenuScene);
  auto* screen = menu->FindObject("LeaderboardsCanvas")->GetComponent<Hacklands::LeaderboardsScreen>();
  if (!screen || screen->IsOpen()) return nullptr;
  world.game->Leaderboards->ShowLeaderboards();
  world.Step();
  return screen->IsOpen() ? screen : nullptr;
}

Rect ScreenRect(const platform::scene::SceneObject& o) {
  platform::core::Vec3 c[4];
  o.GetComponent<platform::ui::UIRect>()->GetWorldCorners(c);
  return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
}

bool Overlap(const Rect& a, const Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

TEST(GameLeaderboardsTest, TheScreenListsEachBoardsBestOnceAndThePlayersBestGames) {
  DataFolder folder{"boards"};
  GameWorld world{folder.path};
  auto* service = world.engine.Get<platform::social::LeaderboardService>();
  world.engine.Scenes().LoadSceneNow(content::kMainMenuScene);
  world.Step(2);
  ASSERT_TRUE(service->IsSignedIn());
  // The game submits its high score at every game over: the board keeps one entry.
  for (int score : {300, 1200, 700, 1200, 1200}) service->ReportScore(score, "HKLDX_CLASSIC", {});
  service->ReportScore(90, "HKLDX_CLOWN", {});
  for (int64_t score : {300, 1200, 700}) service->RecordGame({"HKLDX_CLASSIC", score, 0, 151, score / 10}, {});
  world.Step();

  Hacklands::LeaderboardsScreen* screen = OpenBoards(world);
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(screen->_panel->ActiveInHierarchy());
  EXPECT_EQ(screen->_rows[0][0]->Text(), "1.  1200");
  EXPECT_EQ(screen->_rows[0][1]->Text(), "2.  -");
  EXPECT_EQ(screen->_rows[1][0]->Text(), "1.  90");
  const auto& games = screen->_games[0];
  ASSERT_EQ(games.size(), size_t(Hacklands::LeaderboardsScreen::kRows));
  const char* scores[] = {"1200", "700", "300", "-"};
  for (size_t i = 0; i < std::size(scores); ++i) EXPECT_EQ(games[i].Score->Text(), scores[i]) << i;
  EXPECT_EQ(games[0].Time->Text(), "2:31");
  EXPECT_EQ(games[0].Cuts->Text(), "120");
  EXPECT_EQ(games[0].Day->Text().size(), 10u);  // the local day, 2026-03-14
  EXPECT_EQ(games[3].Day->Text(), "");
  EXPECT_EQ(screen->_games[1][0].Score->Text(), "-");

  screen->Close();
  world.Step();
  EXPECT_FALSE(screen->IsOpen());
  EXPECT_FALSE(screen->_panel->ActiveInHierarchy());
}

// Every row lies inside the panel and clear of the back button, and the
// screen's shade hides the main menu beneath.
TEST(GameLeaderboardsTest, EveryRowIsClearOfTheBackButtonAndTheMenuBeneathIsHidden) {
  DataFolder folder{"boards_layout"};
  GameWorld world{folder.path};
  Hacklands::LeaderboardsScreen* screen = OpenBoards(world);
  ASSERT_NE(screen, nullptr);
  const platform::scene::SceneObject* back = nullptr;
  const platform::scene::SceneObject* shade = nullptr;
  const platform::scene::SceneObject* panel = nullptr;
  for (const auto* child : screen->_panel->GetTransform().Children()) {
    const auto& o = child->Object();
    if (o.GetComponent<platform::ui::Button>()) back = &o;
    if (o.Name() == "Shade") shade = &o;
    if (o.Name() == "Panel") panel = &o;
  }
  ASSERT_TRUE(back && shade && panel);
  EXPECT_GE(shade->GetComponent<platform::ui::Image>()->Color().a, 0.99f);
  std::vector<platform::ui::TextLabel*> labels;
  for (int board = 0; board < 2; ++board) {
    labels.insert(labels.end(), screen->_rows[board].begin(), screen->_rows[board].end());
    for (const auto& row : screen->_games[board]) labels.insert(labels.end(), {row.Score, row.Day, row.Time, row.Cuts});
  }
  ASSERT_EQ(labels.size(), 2u * 5u * Hacklands::LeaderboardsScreen::kRows);
  const Rect sheet = ScreenRect(*panel);
  for (size_t i = 0; i < labels.size(); ++i) {
    const Rect r = ScreenRect(labels[i]->Object());
    EXPECT_FALSE(Overlap(r, ScreenRect(*back))) << "label " << i;
    EXPECT_TRUE(r.x >= sheet.x && r.y >= sheet.y && r.x + r.width <= sheet.x + sheet.width &&
                r.y + r.height <= sheet.y + sheet.height)
        << "label " << i;
  }
}

// Two games of the timed mode, the second worse: each game over adds the game
// (its score, real play time without the pause, and cuts) to the history,
// the board keeps the best once, and the retry menu says when a game beat the best.
TEST(GameLeaderboardsTest, EveryGameOverAddsTheGameToTheHistoryAndTheBoardKeepsTheBest) {
  DataFolder folder{"boards_games"};
  GameWorld world{folder.path};
  auto& assets = world.engine.Assets();
  auto* score = assets.Find<Quendrix::Variables::IntVariable>(content::kCurrentScore);
  auto* arms = assets.Find<Hacklands::SliceStat>("LeftArmStat");
  Hacklands::GameMode* clown = world.game->Mode(testing_support::kClownMode);
  clown->InitialTimeLimitInMs = 10000;
  struct Game {
    int score, cuts;
    bool newBest;
  };
  const Game games[] = {{420, 3, true}, {300, 5, false}};
  world.StartGame(clown);
  for (const Game& g : games) {
    SCOPED_TRACE(g.score);
    ASSERT_GT(world.StepUntilState(STATE::SHOWING_GAME_MENU), 0);
    for (int i = 0; i < g.cuts; ++i) arms->Increase();
    score->SetValue(g.score);
    world.Step(120);
    world.Escape();
    ASSERT_GT(world.StepUntilState(STATE::SHOWING_OPTIONS_MENU, 5), 0);
    world.Step(300);  // five paused seconds are not play
    world.Escape();
    ASSERT_GT(world.StepUntilState(STATE::SHOWING_GAME_MENU, 5), 0);
    ASSERT_GT(world.StepUntilState(STATE::SHOWING_RETRY_MENU), 0);
    world.Step(3);  // the menu comes in
    platform::scene::Scene* scene = world.engine.Scenes().GetSceneByBuildIndex(content::kGameScene);
    auto* retry = scene->FindObject("RetryMenu")->GetComponent<Hacklands::RetryMenu>();
    ASSERT_NE(retry->_newBest, nullptr);
    EXPECT_EQ(retry->_newBest->ActiveInHierarchy(), g.newBest);
    EXPECT_EQ(scene->FindObject("hud.best_value")->GetComponent<platform::ui::TextLabel>()->Text(), "BEST 420");
    world.Root()->Retry();
    world.Step();
  }

  auto* service = world.engine.Get<platform::social::LeaderboardService>();
  const auto history = service->BestGames("HKLDX_CLOWN", 5);
  ASSERT_EQ(history.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(history[i].score, games[i].score);
    EXPECT_EQ(history[i].cuts, games[i].cuts);
    EXPECT_EQ(history[i].seconds, 10);  // the time limit, played in real time
  }
  Hacklands::LeaderboardsScreen* screen = OpenBoards(world);
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->_rows[1][0]->Text(), "1.  420");
  EXPECT_EQ(screen->_rows[1][1]->Text(), "2.  -");
  EXPECT_EQ(screen->_games[1][1].Score->Text(), "300");
  EXPECT_EQ(screen->_games[1][1].Time->Text(), "0:10");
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
