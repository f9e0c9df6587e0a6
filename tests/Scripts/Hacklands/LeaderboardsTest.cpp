/*
 * Runs Leaderboards against a leaderboard service in a small engine and checks which high scores
 * arrive. A test builds its own BoardsWorld, sets the score variables, calls Leaderboards and then
 * runs a frame, because sign-ins and reports are answered in a frame and not inside the call.
 * Results are read from the service or from the log lines the world collects.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Quendrix/Scripts/Variables/Variables/IntVariable.h"
#include "Scripts/Hacklands/Leaderboards.h"
#include "platform/core/Log.h"
#include "platform/scene/Engine.h"
#include "platform/social/LeaderboardService.h"

namespace {

using Hacklands::Leaderboards;
using platform::social::LeaderboardService;
using Quendrix::Variables::IntVariable;

// An engine with an in-memory leaderboard service and the two high scores.
struct BoardsWorld {
  BoardsWorld() {
    service = &engine.AddSystem<LeaderboardService>("");
    boards = &engine.Assets().Create<Leaderboards>("Leaderboards");
    classic = &engine.Assets().Create<IntVariable>("Classic");
    clown = &engine.Assets().Create<IntVariable>("Clown");
    // The position in this list is the board's index, so swapping the two would send each score to
    // the other board.
    boards->_highScores = {classic, clown};
    previous = platform::core::Log::SetSink([this](std::string_view line) { log.emplace_back(line); });
  }
  // The sink is shared by the whole process and captures this world, so the previous one has to go
  // back before the log is destroyed.
  ~BoardsWorld() { platform::core::Log::SetSink(previous); }
  void SignIn() {
    service->SignIn([](bool) {});
    // The service answers the sign-in during this frame; without it the world would still be
    // signed out.
    engine.RunFrame(1.0 / 60);
  }
  size_t Reported(const char* board) { return service->Best(board, 10).size(); }

  platform::scene::Engine engine;
  LeaderboardService* service = nullptr;
  Leaderboards* boards = nullptr;
  IntVariable *classic = nullptr, *clown = nullptr;  // the scores of boards 0 and 1
  std::vector<std::string> log;
  platform::core::Log::Sink previous;
};

TEST(LeaderboardsTest, SubmitsOnlyHighScoresAboveZeroToTheirBoards) {
  struct Case {
    int classic, clown;
    size_t classicReports, clownReports;
  };
  // Each score is judged on its own: with -3 and 40 only the second board gets a report, and a
  // score of 0 is not sent.
  for (const Case c : {Case{1200, 0, 1, 0}, Case{0, 0, 0, 0}, Case{5, 7, 1, 1}, Case{-3, 40, 0, 1}}) {
    BoardsWorld w;
    w.SignIn();
    w.classic->SetValue(c.classic);
    w.clown->SetValue(c.clown);
    w.boards->SubmitScores();
    w.engine.RunFrame(1.0 / 60);
    EXPECT_EQ(w.Reported("HKLDX_CLASSIC"), c.classicReports) << c.classic;
    EXPECT_EQ(w.Reported("HKLDX_CLOWN"), c.clownReports) << c.clown;
    const auto submitted = std::count(w.log.begin(), w.log.end(), "Score submitted. True");
    EXPECT_EQ(size_t(submitted), c.classicReports + c.clownReports);
  }
}

TEST(LeaderboardsTest, SignedOutSendsNothing) {
  BoardsWorld w;
  w.classic->SetValue(900);
  w.boards->SubmitScores();
  w.engine.RunFrame(1.0 / 60);
  EXPECT_EQ(w.Reported("HKLDX_CLASSIC"), 0u);
  EXPECT_FALSE(w.service->IsSignedIn());
}

TEST(LeaderboardsTest, ShowingWhileSignedOutSignsInSubmitsThenOpensTheScreen) {
  BoardsWorld w;
  w.classic->SetValue(300);
  w.clown->SetValue(150);
  // One call starts a chain: sign in, then submit both scores and ask for the screen once the
  // answer arrives.
  w.boards->ShowLeaderboards();
  EXPECT_FALSE(w.service->ScreenRequested());
  w.engine.RunFrame(1.0 / 60);  // the sign-in answers
  EXPECT_TRUE(w.service->IsSignedIn());
  EXPECT_TRUE(w.service->ScreenRequested());
  w.engine.RunFrame(1.0 / 60);  // the reports answer
  EXPECT_EQ(w.Reported("HKLDX_CLASSIC"), 1u);
  EXPECT_EQ(w.Reported("HKLDX_CLOWN"), 1u);

  w.service->ClearScreenRequest();
  w.boards->ShowLeaderboards();  // signed in now: straight to the screen
  EXPECT_TRUE(w.service->ScreenRequested());
}

TEST(LeaderboardsTest, AnUnknownBoardIsLoggedAndSwallowed) {
  BoardsWorld w;
  w.SignIn();
  // Only boards 0 and 1 exist. Index 5 must end in a log line and not in an exception.
  w.boards->SubmitScore(5, 100);
  EXPECT_NE(std::find(w.log.begin(), w.log.end(), "Score not submitted."), w.log.end());
}

}  // namespace
