#pragma once
// What the sessions of a run played, for the program's summary: per game the
// mode, the final score, the cuts, the head shots, how long it was played
// and the highest multiplier it reached. The game scene's
// listeners count cuts and head shots as they happen; Watch, called at the
// end of every frame by PlayLogWatcher, notices each game's end by its
// controller's state.
#include <string>
#include <vector>

#include "platform/scene/DataAsset.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Object.h"

namespace Quendrix::Variables {
class IntVariable;
}
namespace Hacklands {
class GameModeReference;
}

namespace content {

struct GameResult {
  std::string mode;
  int score = 0;
  int cuts = 0;
  int headShots = 0;
  double seconds = 0;      // real time from the intro to the game over
  double playSeconds = 0;  // real time from the end of the count-down to the game over
  int topMultiplier = 1;
  // The game scene's objects and the random generator at the game over: a
  // game replayed alone ends in the same state as in its session.
  uint64_t state = 0;
};

class PlayLog : public platform::scene::DataAsset {
 public:
  static constexpr const char* kName = "PlayLog";

  const Quendrix::Variables::IntVariable* Score = nullptr;
  const Quendrix::Variables::IntVariable* Multiplier = nullptr;
  const Hacklands::GameModeReference* Mode = nullptr;

  PlayLog() { _games.reserve(64); }

  // Listener responses in the game scene: a cut anywhere, and a score event (head shots).
  void OnCut(platform::scene::Object, platform::scene::Object) { ++_cuts; }
  void OnScore(platform::scene::Object listener, platform::scene::Object data);

  // Records a game when the game scene's controller has just ended it.
  void Watch(platform::scene::Engine& engine);

  const std::vector<GameResult>& Games() const { return _games; }
  int TotalCuts() const;
  // Cuts of the game on screen, not yet in Games().
  int CutsInPlay() const { return _logged ? 0 : _cuts; }
  int TotalHeadShots() const;
  // The summary lines: games played; per game a line of its results and an
  // indented line of its play time, top multiplier and state at its end; total cuts and head shots.
  std::string Summary() const;

 private:
  std::vector<GameResult> _games;
  int _cuts = 0;
  int _headShots = 0;
  bool _logged = false;  // the game on screen is already in _games
  double _startedAt = -1;
  double _playStartedAt = -1;
  int _topMultiplier = 1;
};

// Runs the log's Watch at the end of every frame, windowed or headless.
class PlayLogWatcher : public platform::scene::EngineSystem {
 public:
  explicit PlayLogWatcher(PlayLog& log) : _log(log) {}
  void OnFrameEnd(platform::scene::Engine& engine) override { _log.Watch(engine); }

 private:
  PlayLog& _log;
};

}  // namespace content
