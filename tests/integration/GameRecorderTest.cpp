// A retry reloads the game scene, and the game that follows starts the way
// every game starts: a physics world made anew, new pools, its own seed. It
// plays frame for frame as the same game started alone in a run of its own
// from the start taken of it (with the world the first game left, its
// zombies part from there within a few seconds of play).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Scripts/Hacklands/GameMode.h"
#include "content/Scenes/GameRecorder.h"
#include "content/Scenes/GameStart.h"
#include "platform/core/Random.h"
#include "platform/scene/StateFold.h"
#include "tests/integration/GameWorld.h"
#include "tests/support/ShippedModes.h"

namespace {

using game_testing::DataFolder;
using game_testing::GameWorld;
using STATE = Hacklands::GameRoot::STATE;

constexpr uint64_t kSeed = 777;
constexpr int kFrames = 900;  // the count-down, then zombies thrown, falling and leaving

// The clown mode with a time limit of `seconds`.
Hacklands::GameMode& Clown(GameWorld& world, int seconds) {
  Hacklands::GameMode& clown = *world.game->Mode(testing_support::kClownMode);
  clown.InitialTimeLimitInMs = seconds * 1000;
  return clown;
}

// The game scene's objects and the random generator after each of `frames` frames.
std::vector<uint64_t> Play(GameWorld& world, int frames) {
  std::vector<uint64_t> states;
  for (int i = 0; i < frames; ++i) {
    world.Step();
    platform::scene::StateFold state;
    state.Value(platform::core::Random::Shared().StateHash());
    state.Objects(*world.engine.Scenes().GetSceneByBuildIndex(content::kGameScene));
    states.push_back(state.Hash());
  }
  return states;
}

TEST(GameRecorderTest, ARetriedGamePlaysAsTheSameGameStartedInARunOfItsOwn) {
  DataFolder first{"retry-session"}, second{"retry-alone"};
  std::string start;
  std::vector<uint64_t> retried;
  {
    GameWorld session(first.path);
    // The first game leaves zombies, pairs and pools behind it; the retried one is short.
    session.StartGame(&Clown(session, 30));
    ASSERT_GT(session.StepUntilState(STATE::SHOWING_RETRY_MENU), 0);
    Clown(session, 6);
    session.game->Recorder->ReplayNext(kSeed);
    session.Root()->Retry();
    ASSERT_GT(session.StepUntil([&] { return session.engine.Scenes().LoadCount(content::kGameScene) == 2; }), 0);
    start = content::WriteGameStart(content::CaptureGameStart(session.engine, *session.game));
    retried = Play(session, kFrames);
    ASSERT_EQ(session.State(), STATE::SHOWING_RETRY_MENU) << "the second game ended too";
  }
  GameWorld alone(second.path, 5);
  Clown(alone, 6);
  std::string why;
  ASSERT_TRUE(content::StartRecordedGame(alone.engine, start, kSeed, why)) << why;
  const std::vector<uint64_t> played = Play(alone, kFrames);
  for (int i = 0; i < kFrames; ++i) ASSERT_EQ(played[size_t(i)], retried[size_t(i)]) << "frame " << i;
}

}  // namespace
