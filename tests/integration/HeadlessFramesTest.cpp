// A headless run builds no frames (nothing would look at them). Building them
// must change nothing in the game: a bot session plays out the same, to the
// state hash, whether the renderer skins and lists every frame or none.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/Bot.h"
#include "content/Scenes/PlayLog.h"
#include "platform/app/StateHash.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/null/NullBackend.h"
#include "tests/integration/GameWorld.h"
#include "tests/support/ShippedModes.h"

namespace {

using game_testing::DataFolder;
using game_testing::GameWorld;
using Frames = platform::render::NullBackend::Frames;

struct Session {
  uint64_t stateHash = 0;
  std::string games;
  size_t gamesPlayed = 0;
  size_t verticesBuilt = 0;
};

// A game of clown mode and one of classic, played to their ends by a weak bot.
Session Play(Frames frames) {
  DataFolder folder{"headless-frames"};
  GameWorld world{folder.path, 5};
  auto& render = *world.engine.Get<platform::render::RenderSystem>();
  render.SetBackend(std::make_unique<platform::render::NullBackend>(frames));
  content::Bot bot(world.engine, *world.script, {5, 0.5f});
  world.beforeFrame = [&bot] { bot.BeforeFrame(); };
  Session s;
  const content::PlayLog& log = *world.game->Log;
  for (Hacklands::GameMode* mode :
       {world.game->Mode(testing_support::kClownMode), world.game->Mode(testing_support::kClassicMode)}) {
    const size_t played = log.Games().size();
    world.StartGame(mode);
    world.StepUntil(
        [&] {
          s.verticesBuilt += render.LastFrame().vertices.size();
          return log.Games().size() > played;
        },
        10 * 60 * 60);
  }
  s.stateHash = platform::app::StateHash(world.engine);
  s.games = log.Summary();
  s.gamesPlayed = log.Games().size();
  return s;
}

TEST(HeadlessFramesTest, BuildingFramesOrNotPlaysTheSameSession) {
  const Session skipped = Play(Frames::Skip);
  const Session built = Play(Frames::Keep);
  EXPECT_EQ(skipped.gamesPlayed, 2u);    // both games ended, so there was play to compare
  EXPECT_EQ(skipped.verticesBuilt, 0u);  // nothing skinned when nobody looks
  EXPECT_GT(built.verticesBuilt, 0u);    // the zombies were skinned when asked for
  EXPECT_EQ(built.stateHash, skipped.stateHash);
  EXPECT_EQ(built.games, skipped.games);
}

}  // namespace
