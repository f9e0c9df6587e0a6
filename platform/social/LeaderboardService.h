#pragma once
// The local leaderboard service: an SQLite database in the data folder that
// keeps every reported score per board with the time it was reported, and a
// local player profile. Signing in creates the profile; a player is signed in
// once a profile exists. Completion callbacks run at the start of the next
// frame, as a remote service would answer later. A damaged database is moved
// aside and a new one is created; every failure is logged and reported to the
// callback as false, never thrown.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/scene/Engine.h"

struct sqlite3;

namespace platform::social {

struct ScoreEntry {
  std::string board;
  std::string player;
  int64_t score = 0;
  int64_t unixMillis = 0;
};

class LeaderboardService : public scene::EngineSystem {
 public:
  using Completion = std::function<void(bool ok)>;

  // Opens (or creates) the database at `databasePath`; an empty path keeps
  // everything in memory for the run.
  explicit LeaderboardService(std::string databasePath, std::string playerName = "Player");
  ~LeaderboardService() override;

  bool IsSignedIn() const { return signedIn_; }
  void SignIn(Completion done);
  // Reports `score` to `board`; false to the callback when not signed in or the write fails.
  void ReportScore(int64_t score, const std::string& board, Completion done);
  // Asks for the leaderboard screen; the game's UI watches ScreenRequested().
  void ShowLeaderboardScreen() { screenRequested_ = true; }
  bool ScreenRequested() const { return screenRequested_; }
  void ClearScreenRequest() { screenRequested_ = false; }

  // The best `count` scores of a board, highest first (ties: earliest first).
  std::vector<ScoreEntry> Best(const std::string& board, int count) const;
  bool IsOpen() const { return db_ != nullptr; }

  void OnFrameStart(scene::Engine&) override;

 private:
  bool Open();
  bool Exec(const char* sql) const;
  void Answer(Completion done, bool ok);

  std::string path_;
  std::string player_;
  sqlite3* db_ = nullptr;
  bool signedIn_ = false;
  bool screenRequested_ = false;
  std::vector<std::pair<Completion, bool>> pending_;
  std::vector<std::pair<Completion, bool>> running_;
};

}  // namespace platform::social
