/*
 * Ties high scores to the platform's boards by position: index i means the same board in
 * _highScores and in _iosLeaderboardID. Scores are reported only for a signed-in player, while
 * finished games go into the service's history regardless. ShowLeaderboards opens the screen at
 * once or signs in first and carries on in SignedIn.
 */
#include "Scripts/Hacklands/Leaderboards.h"

#include <cmath>

#include "Quendrix/Scripts/Variables/Variables/IntVariable.h"
#include "Scripts/Hacklands/GameMode.h"
#include "Scripts/Hacklands/SliceStats/SliceStat.h"
#include "platform/core/Log.h"
#include "platform/scene/Engine.h"
#include "platform/social/LeaderboardService.h"
#include "platform/social/OnlineBoards.h"

namespace Hacklands {

using platform::core::Log;

platform::social::LeaderboardService* Leaderboards::Service() const {
  return GetEngine() ? GetEngine()->Get<platform::social::LeaderboardService>() : nullptr;
}

void Leaderboards::SubmitScores() {
  for (size_t board = 0; board < _highScores.size(); ++board)
    if (_highScores[board] && _highScores[board]->Value() > 0) SubmitScore(int(board), _highScores[board]->Value());
}

void Leaderboards::SubmitScore(int leaderboard, int64_t score) {
  auto* service = Service();
  if (!service || !service->IsSignedIn()) return;
  // The two lists can differ in length, so the index is checked against the identifiers too; the
  // negative test comes first because -1 cast to size_t would be huge.
  if (leaderboard < 0 || size_t(leaderboard) >= _iosLeaderboardID.size()) {
    Log::Write("Score not submitted.");
    return;
  }
  service->ReportScore(score, _iosLeaderboardID[size_t(leaderboard)],
                       [](bool ok) { Log::Write(ok ? "Score submitted. True" : "Score submitted. False"); });
}

void Leaderboards::ShowLeaderboards() {
  auto* service = Service();
  if (!service) return;
  if (service->IsSignedIn()) {
    service->ShowLeaderboardScreen();
    return;
  }
  service->SignIn([this](bool ok) { SignedIn(ok); });
}

int Leaderboards::BoardOf(const GameMode& mode) const {
  // Without this test a mode with no high score would match the first empty slot of the list.
  if (!mode.HighScore) return -1;
  for (size_t board = 0; board < _highScores.size(); ++board)
    if (_highScores[board] == mode.HighScore) return int(board);
  return -1;
}

void Leaderboards::RecordGame(const GameMode& mode, int score, float seconds) {
  auto* service = Service();
  const int board = BoardOf(mode);
  // A service was found through the engine, so GetEngine() is not null below.
  if (!service || board < 0 || size_t(board) >= _iosLeaderboardID.size()) return;
  platform::social::GameEntry game;
  game.board = _iosLeaderboardID[size_t(board)];
  game.score = score;
  game.seconds = std::lround(seconds);
  for (const SliceStat* stat : _cutStats)
    if (stat) game.cuts += stat->CurrentAmount();
  // The online boards take the game with the session's tape, for the server to replay.
  if (auto* online = GetEngine()->Get<platform::social::OnlineBoards>()) online->SubmitGame(game.board, score);
  // The entry is moved away here, so the online submission, which reads game.board, has to come
  // before.
  service->RecordGame(std::move(game), {});
}

void Leaderboards::SignedIn(bool ok) {
  if (!ok) return;
  SubmitScores();
  if (auto* service = Service(); service && service->IsSignedIn()) service->ShowLeaderboardScreen();
}

}  // namespace Hacklands
