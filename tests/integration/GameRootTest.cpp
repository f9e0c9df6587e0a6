// The game controller in the real game scene: the count-down, the time
// limit, pausing into the options menu, requests made while not playing, the
// game over and the ways out of the scene.
#include <gtest/gtest.h>

#include <limits>

#include "Scripts/Hacklands/PowerUp/PowerUpManager.h"
#include "Scripts/Slice/SlicePointFeeder.h"
#include "tests/integration/GameWorld.h"

namespace {

using game_testing::DataFolder;
using game_testing::GameWorld;
using STATE = Hacklands::GameRoot::STATE;

constexpr float kPausedScale = std::numeric_limits<float>::denorm_min();

struct GameRootTest : ::testing::Test {
  DataFolder folder{"gameroot"};
  GameWorld world{folder.path};
  Hacklands::GameMode* Classic() { return world.game->Classic; }
  Hacklands::GameMode* Clown() { return world.game->Clown; }
  // Starts a game of `mode` and steps to its first playing frame.
  int PlayFrom(Hacklands::GameMode* mode) {
    world.StartGame(mode);
    return world.StepUntilState(STATE::SHOWING_GAME_MENU);
  }
};

TEST_F(GameRootTest, IntroAndCountDownTakeFourSecondsOfGameTimeThenTheWavesStart) {
  world.StartGame(Classic());
  ASSERT_EQ(world.StepUntilState(STATE::SHOING_COUNT_DOWN, 5), 2);  // LIMBO, then the intro's frame
  const double introAt = world.engine.Time().GameTime();
  ASSERT_GT(world.StepUntilState(STATE::SHOWING_GAME_MENU), 0);
  EXPECT_NEAR(world.engine.Time().GameTime() - introAt, 4.0, 2 * GameWorld::kFrame);
  EXPECT_EQ(world.Lives(), Classic()->Lives);  // the mode's lives were applied
}

TEST_F(GameRootTest, AZeroTimeLimitEndsTheGameOnItsFirstPlayingFrameAndTheRetryMenuFollowsThreeSecondsLater) {
  Clown()->InitialTimeLimitInMs = 0;
  ASSERT_GT(PlayFrom(Clown()), 0);
  world.Step();
  EXPECT_EQ(world.State(), STATE::SHOWING_GAME_OVER);
  const double overAt = world.engine.Time().RealTime();
  ASSERT_GT(world.StepUntilState(STATE::SHOWING_RETRY_MENU), 0);
  EXPECT_NEAR(world.engine.Time().RealTime() - overAt, 3.0, 2 * GameWorld::kFrame);
}

TEST_F(GameRootTest, TheLastLifeEndsTheGameInTheNextFrameEvenWithBackPressed) {
  ASSERT_GT(PlayFrom(Classic()), 0);
  world.game->Lives->SetValue(1);
  world.Root()->LoseLife();
  world.Step();
  EXPECT_EQ(world.Lives(), 0);
  EXPECT_EQ(world.State(), STATE::SHOWING_GAME_MENU);
  world.Root()->Back();
  world.Step();
  EXPECT_EQ(world.State(), STATE::SHOWING_GAME_OVER);
}

TEST_F(GameRootTest, EscapePausesTimeTheClockAndTheSlicersAndEscapeAgainResumes) {
  ASSERT_GT(PlayFrom(Clown()), 0);
  world.Step(30);
  world.Escape();
  ASSERT_GT(world.StepUntilState(STATE::SHOWING_OPTIONS_MENU, 5), 0);
  EXPECT_EQ(world.TimeScale(), kPausedScale);
  EXPECT_TRUE(world.Root()->_sliceFeeders.front()->Paused);
  const int left = world.TimeLeft();
  const double gameTime = world.engine.Time().GameTime();
  world.Step(120);
  EXPECT_EQ(world.TimeLeft(), left);
  EXPECT_NEAR(world.engine.Time().GameTime(), gameTime, 1e-6);

  world.Escape();
  ASSERT_GT(world.StepUntilState(STATE::SHOWING_GAME_MENU, 5), 0);
  EXPECT_EQ(world.TimeScale(), 1.0f);
  EXPECT_FALSE(world.Root()->_sliceFeeders.front()->Paused);
  world.Step(60);
  EXPECT_LT(world.TimeLeft(), left - 900);
}

TEST_F(GameRootTest, RequestsMadeOutsidePlayAreKeptOrDroppedAsTheyShouldBe) {
  world.StartGame(Classic());
  world.StepUntilState(STATE::SHOING_COUNT_DOWN);
  world.Root()->LoseLife();  // during the count-down: applied on the first playing frame
  ASSERT_GT(world.StepUntilState(STATE::SHOWING_GAME_MENU), 0);
  world.Step();
  EXPECT_EQ(world.Lives(), Classic()->Lives - 1);

  world.Root()->Back();
  world.Step();
  ASSERT_EQ(world.State(), STATE::SHOWING_OPTIONS_MENU);
  world.Root()->LoseLife();       // while paused: dropped when play resumes
  world.Root()->ActivateSloMo();  // while paused: applied on the first playing frame after
  world.Step(10);
  EXPECT_EQ(world.TimeScale(), kPausedScale);
  world.Root()->Back();
  world.Step(3);
  EXPECT_EQ(world.State(), STATE::SHOWING_GAME_MENU);
  EXPECT_EQ(world.Lives(), Classic()->Lives - 1);
  EXPECT_EQ(world.TimeScale(), Hacklands::PowerUpManager::kSloMoScale);
}

TEST_F(GameRootTest, PausingDuringSlowMotionResumesItAndLeavingForTheMainMenuRestoresNormalTime) {
  ASSERT_GT(PlayFrom(Clown()), 0);
  world.Root()->ActivateSloMo();
  world.Step(2);
  ASSERT_EQ(world.TimeScale(), Hacklands::PowerUpManager::kSloMoScale);
  world.Root()->Back();
  world.Step();
  ASSERT_EQ(world.TimeScale(), kPausedScale);
  world.Root()->Back();
  world.Step();
  EXPECT_EQ(world.TimeScale(), Hacklands::PowerUpManager::kSloMoScale);

  world.Root()->Back();
  world.Step();
  world.Root()->ShowMainMenu();
  world.Step();
  EXPECT_EQ(world.TimeScale(), 1.0f);
  ASSERT_GT(world.StepUntil([&] { return world.engine.Scenes().GetSceneByBuildIndex(content::kMainMenuScene); }), 0);
  EXPECT_EQ(world.engine.Scenes().GetSceneByBuildIndex(content::kGameScene), nullptr);
}

TEST_F(GameRootTest, SlowMotionRunningAtGameOverDoesNotFollowIntoTheMainMenu) {
  ASSERT_GT(PlayFrom(Classic()), 0);
  world.Root()->ActivateSloMo();
  world.Step(2);
  world.game->Lives->SetValue(0);
  ASSERT_GT(world.StepUntilState(STATE::SHOWING_RETRY_MENU), 0);
  EXPECT_EQ(world.TimeScale(), Hacklands::PowerUpManager::kSloMoScale);  // still slow on the menus
  world.Root()->ShowMainMenu();
  world.Step(2);
  EXPECT_EQ(world.TimeScale(), 1.0f);
}

TEST_F(GameRootTest, QuittingWhilePausedLeavesTheClockRunningForWhatComesNext) {
  ASSERT_GT(PlayFrom(Classic()), 0);
  world.Root()->Back();
  world.Step();
  world.Root()->Quit();
  world.Step();
  ASSERT_EQ(world.State(), STATE::SHOWING_EXIT_CONFIRM);
  world.Root()->Yes();
  world.Step();
  EXPECT_EQ(world.State(), STATE::QUITTING);
  EXPECT_TRUE(world.engine.QuitRequested());
  world.engine.Scenes().LoadSceneNow(content::kMainMenuScene);
  world.Step(2);
  EXPECT_EQ(world.TimeScale(), 1.0f);
}

TEST_F(GameRootTest, RetryReloadsTheSceneWithTheSameModeAndFreshCounters) {
  ASSERT_GT(PlayFrom(Classic()), 0);
  world.game->Lives->SetValue(0);
  ASSERT_GT(world.StepUntilState(STATE::SHOWING_RETRY_MENU), 0);
  const Hacklands::GameRoot* first = world.Root();
  world.Root()->Retry();
  ASSERT_GT(world.StepUntil([&] { return world.Root() && world.Root() != first; }), 0);
  EXPECT_EQ(world.game->CurrentMode->Reference, Classic());
  EXPECT_EQ(world.Lives(), Classic()->Lives);
  EXPECT_GT(world.StepUntilState(STATE::SHOWING_GAME_MENU), 0);
}

}  // namespace
