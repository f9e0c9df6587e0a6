#pragma once
// The local leaderboard service: an SQLite database in the data folder that
// keeps each player's best score per board (with the time it was first
// reached), a local player profile and the history of the games finished on
// this device. Signing in creates the profile; a player is signed in once a
// profile exists. Completion callbacks run at the start of the next frame, as
// a remote service would answer later.
//
// Reports are appended to a write-ahead log without waiting for the disk
// (see UseWriteAheadLog), so the frame a game ends in does not stall on them.
//
// Failures never throw and never stop play:
// - a database another program holds locked is waited for briefly (never long
//   enough to stall a frame noticeably); while it stays locked, reports are
//   kept in memory and written by a later call once it is free;
// - a database that fails SQLite's integrity check is moved aside and a new
//   one is created;
// - a database that cannot be opened at all (an unreachable folder) leaves
//   the service unavailable for the run, with one log line;
// - rows holding values of the wrong type are left out of every answer (and
//   left in the file), with one log line when the database is opened.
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

// One finished game of a board's mode.
struct GameEntry {
  std::string board;
  int64_t score = 0;
  int64_t unixMillis = 0;  // when it finished
  int64_t seconds = 0;     // how long it was played
  int64_t cuts = 0;
};

class LeaderboardService : public scene::EngineSystem {
 public:
  using Completion = std::function<void(bool ok)>;
  // How long a call waits for a database another program holds locked.
  static constexpr int kBusyWaitMillis = 200;

  // Opens (or creates) the database at `databasePath`; an empty path keeps
  // everything in memory for the run.
  explicit LeaderboardService(std::string databasePath, std::string playerName = "Player");
  ~LeaderboardService() override;

  bool IsSignedIn() const { return signedIn_; }
  void SignIn(Completion done);
  // Reports `score` to `board`: it replaces the player's best there only when
  // it beats it. False to the callback when not signed in, when the write
  // fails, or when it had to be kept for later because the database is locked.
  void ReportScore(int64_t score, const std::string& board, Completion done);
  // Adds a finished game to the history of `game.board` (kept on this device,
  // signed in or not); the service stamps the time. False to the callback
  // when the write fails or had to be kept for later.
  void RecordGame(GameEntry game, Completion done);
  // Asks for the leaderboard screen; the game's UI watches ScreenRequested().
  void ShowLeaderboardScreen();
  bool ScreenRequested() const { return screenRequested_; }
  void ClearScreenRequest() { screenRequested_ = false; }

  // The best `count` players of a board, each with their best score, highest
  // first (ties: reached earliest first).
  std::vector<ScoreEntry> Best(const std::string& board, int count);
  // The `count` highest-scoring games of a board, ties earliest first.
  std::vector<GameEntry> BestGames(const std::string& board, int count);
  bool IsOpen() const { return state_ == State::Ready; }
  // Reports kept in memory while the database was locked.
  size_t Unsaved() const { return unsavedScores_.size() + unsavedGames_.size(); }

  void OnFrameStart(scene::Engine&) override;

 private:
  enum class State { Ready, Busy, Damaged, Unavailable };
  // What became of one statement: done, stopped by a lock, or failed (logged).
  enum class Result { Done, Locked, Failed };
  struct UnsavedScore {
    std::string board;
    int64_t score = 0;
    int64_t unixMillis = 0;
  };

  void Connect();
  State Open();
  void UseWriteAheadLog();
  State Migrate();
  State ReadProfile();
  State Classify(int rc);
  void LogUnreadableRows();
  void MoveAside();
  void Close();
  // Reconnects to a database that was locked and writes the reports kept
  // meanwhile; true when the database can be used now. A database found
  // locked is not waited for again in the same frame.
  bool Settle();
  template <typename Report>
  bool WriteKept(std::vector<Report>& kept, Result (LeaderboardService::*write)(const Report&));
  template <typename Report>
  void Submit(Report report, std::vector<Report>& kept, Result (LeaderboardService::*write)(const Report&),
              Completion done);
  Result Outcome(int rc, const char* what);
  Result WriteScore(const UnsavedScore& s);
  Result WriteGame(const GameEntry& g);
  Result WriteProfile();
  void Answer(Completion done, bool ok);

  std::string path_;
  std::string player_;
  std::string error_;  // why the database could not be opened
  sqlite3* db_ = nullptr;
  uint64_t frame_ = 0;
  uint64_t lockedFrame_ = UINT64_MAX;  // the frame in which the database was last found locked
  State state_ = State::Unavailable;
  bool signedIn_ = false;
  bool profileUnsaved_ = false;
  bool screenRequested_ = false;
  std::vector<UnsavedScore> unsavedScores_;
  std::vector<GameEntry> unsavedGames_;
  std::vector<std::pair<Completion, bool>> pending_;
  std::vector<std::pair<Completion, bool>> running_;
};

}  // namespace platform::social
