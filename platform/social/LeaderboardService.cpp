#include "platform/social/LeaderboardService.h"

#include <sqlite3.h>

#include <chrono>
#include <filesystem>

#include "platform/core/Log.h"

namespace platform::social {

namespace {
int64_t NowMillis() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS profile (id INTEGER PRIMARY KEY CHECK (id = 1), name TEXT NOT NULL, created INTEGER "
    "NOT NULL);"
    "CREATE TABLE IF NOT EXISTS scores (id INTEGER PRIMARY KEY, board TEXT NOT NULL, player TEXT NOT NULL,"
    " score INTEGER NOT NULL, reported INTEGER NOT NULL);"
    "CREATE INDEX IF NOT EXISTS scores_by_board ON scores (board, score DESC, reported);";
}  // namespace

LeaderboardService::LeaderboardService(std::string databasePath, std::string playerName)
    : path_(std::move(databasePath)), player_(std::move(playerName)) {
  pending_.reserve(8);
  running_.reserve(8);
  if (!Open()) {
    if (!path_.empty() && std::filesystem::exists(path_)) {
      // Keep the damaged file for inspection and start a fresh database.
      const std::string aside = path_ + ".damaged-" + std::to_string(NowMillis());
      std::error_code ec;
      std::filesystem::rename(path_, aside, ec);
      core::Log::Warn("Leaderboard database was damaged; kept as " + aside + (ec ? " (rename failed)" : ""));
      Open();
    }
  }
  if (!db_) core::Log::Warn("Leaderboards are unavailable: the database could not be opened");
}

LeaderboardService::~LeaderboardService() {
  if (db_) sqlite3_close(db_);
}

bool LeaderboardService::Open() {
  if (db_) {
    sqlite3_close(db_);
    db_ = nullptr;
  }
  const std::string name = path_.empty() ? ":memory:" : path_;
  if (sqlite3_open_v2(name.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
    return false;
  }
  sqlite3_busy_timeout(db_, 200);
  sqlite3_stmt* check = nullptr;
  bool ok = sqlite3_prepare_v2(db_, "PRAGMA quick_check;", -1, &check, nullptr) == SQLITE_OK &&
            sqlite3_step(check) == SQLITE_ROW &&
            std::string(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok";
  sqlite3_finalize(check);
  ok = ok && Exec(kSchema);
  if (!ok) {
    sqlite3_close(db_);
    db_ = nullptr;
    return false;
  }
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db_, "SELECT name FROM profile WHERE id = 1;", -1, &st, nullptr) == SQLITE_OK) {
    if (sqlite3_step(st) == SQLITE_ROW) {
      signedIn_ = true;
      player_ = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    }
  }
  sqlite3_finalize(st);
  return true;
}

bool LeaderboardService::Exec(const char* sql) const {
  char* error = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
    core::Log::Warn(std::string("Leaderboard database error: ") + (error ? error : "unknown"));
    sqlite3_free(error);
    return false;
  }
  return true;
}

void LeaderboardService::Answer(Completion done, bool ok) {
  if (done) pending_.emplace_back(std::move(done), ok);
}

void LeaderboardService::SignIn(Completion done) {
  if (!db_) {
    Answer(std::move(done), false);
    return;
  }
  if (!signedIn_) {
    sqlite3_stmt* st = nullptr;
    bool ok = sqlite3_prepare_v2(db_, "INSERT OR IGNORE INTO profile (id, name, created) VALUES (1, ?, ?);", -1, &st,
                                 nullptr) == SQLITE_OK;
    ok = ok && sqlite3_bind_text(st, 1, player_.c_str(), -1, SQLITE_TRANSIENT) == SQLITE_OK &&
         sqlite3_bind_int64(st, 2, NowMillis()) == SQLITE_OK && sqlite3_step(st) == SQLITE_DONE;
    sqlite3_finalize(st);
    if (!ok) core::Log::Warn(std::string("Sign-in failed: ") + sqlite3_errmsg(db_));
    signedIn_ = ok;
  }
  Answer(std::move(done), signedIn_);
}

void LeaderboardService::ReportScore(int64_t score, const std::string& board, Completion done) {
  if (!db_ || !signedIn_) {
    Answer(std::move(done), false);
    return;
  }
  sqlite3_stmt* st = nullptr;
  bool ok = sqlite3_prepare_v2(db_, "INSERT INTO scores (board, player, score, reported) VALUES (?, ?, ?, ?);", -1, &st,
                               nullptr) == SQLITE_OK;
  ok = ok && sqlite3_bind_text(st, 1, board.c_str(), -1, SQLITE_TRANSIENT) == SQLITE_OK &&
       sqlite3_bind_text(st, 2, player_.c_str(), -1, SQLITE_TRANSIENT) == SQLITE_OK &&
       sqlite3_bind_int64(st, 3, score) == SQLITE_OK && sqlite3_bind_int64(st, 4, NowMillis()) == SQLITE_OK &&
       sqlite3_step(st) == SQLITE_DONE;
  sqlite3_finalize(st);
  if (!ok) core::Log::Warn(std::string("Score report failed: ") + sqlite3_errmsg(db_));
  Answer(std::move(done), ok);
}

std::vector<ScoreEntry> LeaderboardService::Best(const std::string& board, int count) const {
  std::vector<ScoreEntry> out;
  if (!db_ || count <= 0) return out;
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db_,
                         "SELECT player, score, reported FROM scores WHERE board = ? "
                         "ORDER BY score DESC, reported ASC, id ASC LIMIT ?;",
                         -1, &st, nullptr) == SQLITE_OK &&
      sqlite3_bind_text(st, 1, board.c_str(), -1, SQLITE_TRANSIENT) == SQLITE_OK &&
      sqlite3_bind_int(st, 2, count) == SQLITE_OK) {
    while (sqlite3_step(st) == SQLITE_ROW) {
      ScoreEntry e;
      e.board = board;
      e.player = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
      e.score = sqlite3_column_int64(st, 1);
      e.unixMillis = sqlite3_column_int64(st, 2);
      out.push_back(std::move(e));
    }
  }
  sqlite3_finalize(st);
  return out;
}

void LeaderboardService::OnFrameStart(scene::Engine&) {
  if (pending_.empty()) return;
  running_.swap(pending_);
  for (auto& [done, ok] : running_) done(ok);
  running_.clear();
}

}  // namespace platform::social
