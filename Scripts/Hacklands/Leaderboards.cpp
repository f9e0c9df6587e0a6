#include "Scripts/Hacklands/Leaderboards.h"

#include "Quendrix/Scripts/Variables/Variables/IntVariable.h"
#include "platform/core/Log.h"
#include "platform/scene/Engine.h"
#include "platform/social/LeaderboardService.h"

namespace Hacklands {

using platform::core::Log;

platform::social::LeaderboardService* Leaderboards::Service() const {
  return GetEngine() ? GetEngine()->Get<platform::social::LeaderboardService>() : nullptr;
}

void Leaderboards::SubmitScores() {
  if (_classicHighScore && _classicHighScore->Value() > 0) SubmitScore(0, _classicHighScore->Value());
  if (_clownHighScore && _clownHighScore->Value() > 0) SubmitScore(1, _clownHighScore->Value());
}

void Leaderboards::SubmitScore(int leaderboard, int64_t score) {
  auto* service = Service();
  if (!service || !service->IsSignedIn()) return;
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

void Leaderboards::SignedIn(bool ok) {
  if (!ok) return;
  SubmitScores();
  if (auto* service = Service(); service && service->IsSignedIn()) service->ShowLeaderboardScreen();
}

}  // namespace Hacklands
