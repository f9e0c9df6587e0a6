// How games of the autoplay bot go with the shipped waves and modes, in game
// time: a classic game ramps up, so that a fair player plays on for a while
// and sees the multiplier rise, a weak one still gets a fair start and a
// strong one loses in the end; and in the clown mode the bot slices the
// brains that its head shots throw out, which buys it time. The bounds are
// wide on purpose (a few seeds only); scripts/balance.sh measures the same
// figures over many.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "Scripts/Hacklands/Brain.h"
#include "content/Bot.h"
#include "content/Scenes/PlayLog.h"
#include "tests/integration/GameWorld.h"
#include "tests/support/ShippedModes.h"

namespace {

using game_testing::DataFolder;
using game_testing::GameWorld;

constexpr int kFramesPerMinute = 60 * 60;

// Plays one game of the mode that `setup` picks (and may adjust) with the bot; its result, or none when
// it has not ended within `minutes` of play.
template <typename Setup>
std::optional<content::GameResult> PlayOne(uint64_t seed, float skill, int minutes, const Setup& setup) {
  DataFolder folder{"balance"};
  GameWorld world{folder.path, seed};
  content::Bot bot(world.engine, *world.script, {seed, skill});
  world.beforeFrame = [&bot] { bot.BeforeFrame(); };
  world.StartGame(setup(*world.game));
  const content::PlayLog& log = *world.game->Log;
  if (world.StepUntil([&] { return !log.Games().empty(); }, minutes * kFramesPerMinute) < 0) return std::nullopt;
  return log.Games().front();
}

std::optional<content::GameResult> PlayClassic(uint64_t seed, float skill, int minutes) {
  return PlayOne(seed, skill, minutes,
                 [](content::GameAssets& game) { return game.Mode(testing_support::kClassicMode); });
}

struct Figures {
  double medianSeconds = 0;
  int reachedX2 = 0;
  int unfinished = 0;
};

// Classic games of the seeds 1 to `games`, each given up to `minutes` of play.
Figures ClassicGames(int games, float skill, int minutes) {
  std::vector<double> seconds;
  Figures f;
  for (int seed = 1; seed <= games; ++seed) {
    const auto game = PlayClassic(uint64_t(seed), skill, minutes);
    if (!game) {
      ++f.unfinished;
      continue;
    }
    seconds.push_back(game->playSeconds);
    if (game->topMultiplier >= 2) ++f.reachedX2;
  }
  std::sort(seconds.begin(), seconds.end());
  if (!seconds.empty()) f.medianSeconds = seconds[seconds.size() / 2];
  return f;
}

TEST(GameBalanceTest, AClassicGameRampsUpFromAGentleStart) {
  // A weak player's game is not over in the first waves.
  const Figures weak = ClassicGames(3, 0.5f, 5);
  EXPECT_EQ(weak.unfinished, 0);
  EXPECT_GE(weak.medianSeconds, 30);

  // A fair player plays on for over a minute and most of the time sees the multiplier rise.
  const Figures fair = ClassicGames(3, 0.8f, 8);
  EXPECT_EQ(fair.unfinished, 0);
  EXPECT_GE(fair.medianSeconds, 70);
  EXPECT_GT(fair.medianSeconds, weak.medianSeconds);
  EXPECT_GE(fair.reachedX2, 2);
}

TEST(GameBalanceTest, AStrongPlayerStillLosesAClassicGame) {
  // The later waves come faster than it can cut: it gets far, but not for ever.
  const auto strong = PlayClassic(1, 0.95f, 10);
  ASSERT_TRUE(strong.has_value()) << "a classic game of a strong player did not end within 10 minutes";
  EXPECT_GE(strong->topMultiplier, 4);
}

TEST(GameBalanceTest, InTheClownModeTheBotSlicesBrainsForMoreTime) {
  // A short clock that grants one extension: the game runs its 30 s, or 50 s with a brain sliced.
  constexpr int kLimitMs = 30000;
  const auto shortClown = [](content::GameAssets& game) {
    game.Mode(testing_support::kClownMode)->InitialTimeLimitInMs = kLimitMs;
    game.Mode(testing_support::kClownMode)->MaxTimeLimitInMs = kLimitMs + 1;
    return game.Mode(testing_support::kClownMode);
  };
  // The clock counts whole milliseconds per frame: 16 of each 16.7.
  const double plainSeconds = kLimitMs / 16.0 / 60.0;
  const double extendedSeconds = (kLimitMs + Hacklands::Brain::kExtraSeconds * 1000) / 16.0 / 60.0;
  // Whether a brain flies within the bot's reach is up to the game's draws: some games get one.
  int extended = 0;
  for (const uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
    const auto game = PlayOne(seed, 0.95f, 2, shortClown);
    ASSERT_TRUE(game.has_value()) << seed;
    const bool plain = std::abs(game->playSeconds - plainSeconds) < 0.5;
    const bool longer = std::abs(game->playSeconds - extendedSeconds) < 0.5;
    EXPECT_TRUE(plain || longer) << "seed " << seed << ": " << game->playSeconds << " s";
    if (longer) ++extended;
  }
  EXPECT_GE(extended, 1) << "no clown game of 6 given more time by a sliced brain";
}

}  // namespace
