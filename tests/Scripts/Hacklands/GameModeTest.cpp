// Game modes: applying a mode, lives, the time limit with its cap, and the high score.
#include <gtest/gtest.h>

#include "tests/Scripts/Hacklands/RulesAssets.h"

namespace rules_testing {
namespace {

TEST(GameModeTest, ApplyGameModeStartsTheCountersOfTheCurrentMode) {
  RulesAssets a;
  a.mode.Lives = 3;
  // The arguments are the starting time and the cap on the total, both in milliseconds.
  a.TimeLimit(60000, 120000);
  int highScoreNotes = 0;
  a.highScoreRef.OnChanged.AddOwned([&] { ++highScoreNotes; });
  // Leftovers as from an earlier game. Applying the mode must overwrite them rather than add to
  // them.
  a.lives.SetValue(-2);
  a.timeLeft.SetValue(5);
  a.reference._totalTime = 99;
  a.reference.ApplyGameMode();
  EXPECT_EQ(a.lives.Value(), 3);
  EXPECT_EQ(a.skinsRef.Value, &a.skins);
  EXPECT_EQ(a.highScoreRef.Variable(), &a.highScore);
  // Pointing the reference at the mode's high score notifies its listeners exactly once.
  EXPECT_EQ(highScoreNotes, 1);
  EXPECT_EQ(a.reference.TotalTime(), 60000);
  EXPECT_EQ(a.timeLeft.Value(), 60000);
}

TEST(GameModeTest, OutOfLivesOnlyWhenTheModeEndsOnLives) {
  struct Case {
    bool gameOverWhenOutOfLives;
    int lives;
    bool out;
  };
  // Zero and below both count as out, but only in a mode that ends on lives; without that flag
  // even -5 goes on.
  for (const Case c : {Case{true, 1, false}, Case{true, 0, true}, Case{true, -1, true}, Case{false, 0, false},
                       Case{false, -5, false}}) {
    RulesAssets a;
    a.mode.GameOverWhenOutOfLives = c.gameOverWhenOutOfLives;
    a.lives.SetValue(c.lives);
    EXPECT_EQ(a.reference.OutOfLives(), c.out) << c.gameOverWhenOutOfLives << " " << c.lives;
  }
}

TEST(GameModeTest, ThirdLifeTakenEndsAThreeLifeGame) {
  RulesAssets a;
  a.mode.Lives = 3;
  a.mode.GameOverWhenOutOfLives = true;
  a.reference.ApplyGameMode();
  // The check comes before the life is taken, so it sees 3, 2 and 1 lives. Only the 0 left after
  // the loop ends the game.
  for (int taken = 1; taken <= 3; ++taken) {
    EXPECT_FALSE(a.reference.OutOfLives()) << taken;
    a.lives.SetValue(a.lives.Value() - 1);
  }
  EXPECT_TRUE(a.reference.OutOfLives());
}

TEST(GameModeTest, TimeRunsOutOnlyWithATimeLimit) {
  RulesAssets a;
  a.TimeLimit(0, 0);
  a.reference.ApplyGameMode();
  EXPECT_TRUE(a.reference.OutOfTime());  // a limit of 0 is over at once

  // No time limit is set on this mode, so the time left has no say in whether the game is over.
  RulesAssets lives;
  lives.reference.ApplyGameMode();
  lives.reference.DecreaseTime(1000);
  EXPECT_EQ(lives.timeLeft.Value(), -1000);  // runs negative and does not matter
  EXPECT_FALSE(lives.reference.OutOfTime());
}

TEST(GameModeTest, ExtensionsAreGrantedUntilTheTotalReachesTheCap) {
  RulesAssets a;
  a.TimeLimit(60000, 80000);
  a.reference.ApplyGameMode();
  a.reference.DecreaseTime(10000);
  a.reference.IncreaseTime(15000);
  EXPECT_EQ(a.reference.TotalTime(), 75000);
  EXPECT_FALSE(a.reference.TimeMaxedOut());
  // The cap is tested before the grant and does not trim it: 75000 is below 80000, so the total
  // may overshoot to 95000. Time already used does not lower the total, while the time left goes
  // 60000 - 10000 + 15000 + 20000 = 85000.
  a.reference.IncreaseTime(20000);  // 5 s below the cap: granted in full
  EXPECT_EQ(a.reference.TotalTime(), 95000);
  EXPECT_EQ(a.timeLeft.Value(), 85000);
  EXPECT_TRUE(a.reference.TimeMaxedOut());
  a.reference.IncreaseTime(20000);  // refused
  EXPECT_EQ(a.timeLeft.Value(), 85000);
}

TEST(GameModeTest, HighScoreRisesOnlyWhenBeatenInAScoringMode) {
  struct Case {
    bool keepScore;
    int score;
    int expected;
  };
  // An equal score, a lower one and a high one in a mode without scoring all leave the 100
  // standing.
  for (const Case c : {Case{true, 101, 101}, Case{true, 100, 100}, Case{true, 50, 100}, Case{false, 500, 100}}) {
    RulesAssets a;
    a.highScore.SetValue(100);
    a.mode.KeepScore = c.keepScore;
    a.mode.UpdateHighScore(c.score);
    EXPECT_EQ(a.highScore.Value(), c.expected) << c.keepScore << " " << c.score;
  }
}

TEST(GameModeTest, ReferenceWithoutAModeIsHarmless) {
  RulesAssets a;
  // With no mode set, applying leaves the lives alone, neither end condition holds and an
  // extension adds nothing.
  a.reference.Reference = nullptr;
  a.lives.SetValue(7);
  a.reference.ApplyGameMode();
  EXPECT_EQ(a.lives.Value(), 7);
  EXPECT_FALSE(a.reference.OutOfLives());
  EXPECT_FALSE(a.reference.OutOfTime());
  a.reference.IncreaseTime(1000);
  EXPECT_EQ(a.reference.TotalTime(), 0);
}

}  // namespace
}  // namespace rules_testing
