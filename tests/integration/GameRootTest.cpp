// The game controller in the real game scene: the count-down, the time
// limit, pausing into the options menu, requests made while not playing, the
// game over and the ways out of the scene.
#include <gtest/gtest.h>

#include <limits>

#include "Quendrix/Scripts/DataAssets/GameEvent.h"
#include "Scripts/Hacklands/PowerUp/PowerUpManager.h"
#include "Scripts/Slice/SlicePointFeeder.h"
#include "content/PowerUpTable.h"
#include "platform/input/Input.h"
#include "tests/integration/GameWorld.h"
#include "tests/support/ShippedModes.h"

namespace {

using game_testing::DataFolder;
using game_testing::GameWorld;
using STATE = Hacklands::GameRoot::STATE;

constexpr float kPausedScale = std::numeric_limits<float>::denorm_min();

struct GameRootTest : ::testing::Test {
  DataFolder folder{"gameroot"};
  GameWorld world{folder.path};
  Hacklands::GameMode* Classic() { return world.game->Mode(testing_support::kClassicMode); }
  Hacklands::GameMode* Clown() { return world.game->Mode(testing_support::kClownMode); }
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

TEST_F(GameRootTest, TheTimeLimitCountsEachFramesOwnRealTime) {
  ASSERT_GT(PlayFrom(Clown()), 0);
  world.Step();
  struct Frame {
    double seconds;
    int ms;
  };
  // A hitch counts in its own frame, as one default step; the next frame counts only itself.
  const Frame frames[] = {{0.05, 50}, {GameWorld::kFrame, 16}, {0.5, 33}, {GameWorld::kFrame, 16}};
  for (const Frame& f : frames) {
    const int before = world.TimeLeft();
    world.engine.RunFrame(f.seconds);
    EXPECT_EQ(before - world.TimeLeft(), f.ms) << f.seconds;
  }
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

// Back, Escape or the game going to the background, in the intro, the
// count-down or play: the options menu opens and time stops; going to the
// background again while paused does not close it; back then returns to
// where the game was, and the intro and count-down still take four seconds of
// game time.
TEST(GameRootPauseTest, BackOrTheBackgroundPausesTheIntroTheCountDownAndPlayAndBackReturnsThere) {
  enum class Way { BackRequest, EscapeKey, Background };
  struct Case {
    STATE from;
    Way way;
    STATE resumesTo;
  } cases[] = {
      {STATE::SHOWING_INTRO, Way::BackRequest, STATE::SHOING_COUNT_DOWN},
      {STATE::SHOWING_INTRO, Way::Background, STATE::SHOING_COUNT_DOWN},
      {STATE::SHOING_COUNT_DOWN, Way::BackRequest, STATE::SHOING_COUNT_DOWN},
      {STATE::SHOING_COUNT_DOWN, Way::EscapeKey, STATE::SHOING_COUNT_DOWN},
      {STATE::SHOING_COUNT_DOWN, Way::Background, STATE::SHOING_COUNT_DOWN},
      {STATE::SHOWING_GAME_MENU, Way::BackRequest, STATE::SHOWING_GAME_MENU},
      {STATE::SHOWING_GAME_MENU, Way::EscapeKey, STATE::SHOWING_GAME_MENU},
      {STATE::SHOWING_GAME_MENU, Way::Background, STATE::SHOWING_GAME_MENU},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("from state " + std::to_string(int(c.from)) + ", way " + std::to_string(int(c.way)));
    DataFolder folder{"gameroot-pause"};
    GameWorld w{folder.path};
    auto* input = w.engine.Get<platform::input::Input>();
    w.StartGame(w.game->Mode(testing_support::kClassicMode));
    ASSERT_GT(w.StepUntilState(c.from == STATE::SHOWING_INTRO ? STATE::SHOWING_INTRO : STATE::SHOING_COUNT_DOWN), 0);
    double introAt = w.engine.Time().GameTime();         // the intro frame has just run
    if (c.from == STATE::SHOING_COUNT_DOWN) w.Step(70);  // the 3 is showing
    if (c.from == STATE::SHOWING_GAME_MENU) {
      ASSERT_GT(w.StepUntilState(STATE::SHOWING_GAME_MENU), 0);
    }
    const double gameTime = w.engine.Time().GameTime();
    switch (c.way) {
      case Way::BackRequest:
        w.Root()->Back();
        break;
      case Way::EscapeKey:
        w.Escape();
        break;
      case Way::Background:
        input->FeedFocus(false);
        break;
    }
    ASSERT_GT(w.StepUntilState(STATE::SHOWING_OPTIONS_MENU, 3), 0);
    if (c.from == STATE::SHOWING_INTRO) introAt = w.engine.Time().GameTime();  // the intro ran as it paused
    EXPECT_EQ(w.TimeScale(), kPausedScale);
    EXPECT_TRUE(w.Root()->_sliceFeeders.front()->Paused);
    w.Step(120);
    EXPECT_EQ(w.State(), STATE::SHOWING_OPTIONS_MENU) << "the count-down and the game wait";
    EXPECT_NEAR(w.engine.Time().GameTime(), gameTime, 3 * GameWorld::kFrame);
    if (c.way == Way::Background) {
      input->FeedFocus(true);
      w.Step(5);
      EXPECT_EQ(w.State(), STATE::SHOWING_OPTIONS_MENU) << "coming back leaves the game paused";
      input->FeedFocus(false);
      w.Step(5);
      EXPECT_EQ(w.State(), STATE::SHOWING_OPTIONS_MENU) << "going away again does not close the menu";
      input->FeedFocus(true);
    }
    w.Root()->Back();
    w.Step(2);
    EXPECT_EQ(w.State(), c.resumesTo);
    EXPECT_EQ(w.TimeScale(), 1.0f);
    EXPECT_FALSE(w.Root()->_sliceFeeders.front()->Paused);
    if (c.resumesTo == STATE::SHOING_COUNT_DOWN) {
      ASSERT_GT(w.StepUntilState(STATE::SHOWING_GAME_MENU), 0);
      EXPECT_NEAR(w.engine.Time().GameTime() - introAt, 4.0, 4 * GameWorld::kFrame);
    }
  }
}

TEST_F(GameRootTest, EscapeOnTheGameOverPanelGoesStraightOnToTheRetryMenuButABackRequestDoesNot) {
  ASSERT_GT(PlayFrom(Classic()), 0);
  world.game->Lives->SetValue(0);
  world.Root()->Back();  // in the same frame as the end: ignored
  world.Step();
  ASSERT_EQ(world.State(), STATE::SHOWING_GAME_OVER);
  world.Step(60);
  EXPECT_EQ(world.State(), STATE::SHOWING_GAME_OVER);
  world.Escape();
  EXPECT_EQ(world.StepUntilState(STATE::SHOWING_RETRY_MENU, 3), 2);  // Escape is released in the second frame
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
  // The new root may sit at the old one's address: the scene's load count tells the reload.
  const uint64_t loads = world.engine.Scenes().LoadCount(content::kGameScene);
  world.Root()->Retry();
  ASSERT_GT(
      world.StepUntil([&] { return world.engine.Scenes().LoadCount(content::kGameScene) > loads && world.Root(); }), 0);
  EXPECT_EQ(world.game->CurrentMode->Reference, Classic());
  EXPECT_EQ(world.Lives(), Classic()->Lives);
  EXPECT_GT(world.StepUntilState(STATE::SHOWING_GAME_MENU), 0);
}

}  // namespace

// The scene wires every power-up by id: slicing its bonus item (its hit event)
// starts that power-up on the next playing frame, and no other.
TEST_F(GameRootTest, EachPowerUpsHitEventStartsThatPowerUpOnly) {
  ASSERT_GT(PlayFrom(Classic()), 0);
  Hacklands::PowerUpManager& powerUps = *world.Root()->_powerUps;
  for (const content::PowerUpContent& entry : content::PowerUpTable()) {
    SCOPED_TRACE(entry.name);
    powerUps.ResetPowerUps();
    world.engine.Assets().Find<Quendrix::DataAssets::GameEvent>(entry.hitEvent)->Raise();
    world.Step();
    for (int id = 0; id < Hacklands::kPowerUpCount; ++id)
      EXPECT_EQ(powerUps.Running(Hacklands::PowerUpId(id)), Hacklands::PowerUpId(id) == entry.id) << id;
  }
}
