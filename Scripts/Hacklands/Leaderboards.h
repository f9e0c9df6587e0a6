#pragma once
// Submits the modes' high scores to the platform's leaderboard service and
// opens its leaderboard screen, signing the player in first when needed.
// Board i is the board of the high score at position i (authored from the
// mode table; the boards the classic and clown modes have always used are the
// identifiers' default, which the mode table must keep).
// Submitting never disturbs the game: without a signed-in player nothing is
// sent, and a failure is logged and swallowed. Every finished game is also
// kept in the service's history of the mode's board, signed in or not.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/scene/DataAsset.h"

namespace Quendrix::Variables {
class IntVariable;
}
namespace platform::social {
class LeaderboardService;
}

namespace Hacklands {

class GameMode;
class SliceStat;

class Leaderboards : public platform::scene::DataAsset {
 public:
  std::vector<std::string> _iosLeaderboardID{"HKLDX_CLASSIC", "HKLDX_CLOWN"};
  // The high score submitted to each board, at the board's position.
  std::vector<Quendrix::Variables::IntVariable*> _highScores;
  // The body-part counters whose current amounts add up to a game's cuts.
  std::vector<SliceStat*> _cutStats;

  // Submits each high score that is above 0, in board order.
  void SubmitScores();
  void SubmitScore(int leaderboard, int64_t score);
  void ShowLeaderboards();
  // Adds a finished game of `mode` to its board's history; `seconds` of play.
  void RecordGame(const GameMode& mode, int score, float seconds);
  // The board of `mode` (the one whose high score it keeps), or -1.
  int BoardOf(const GameMode& mode) const;

 private:
  platform::social::LeaderboardService* Service() const;
  void SignedIn(bool ok);
};

}  // namespace Hacklands
