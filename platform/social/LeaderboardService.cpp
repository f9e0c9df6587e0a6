#include "platform/social/LeaderboardService.h"

#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <optional>

#include "platform/core/Log.h"
#include "platform/storage/BrowserSync.h"

namespace platform::social {

using core::Log;

namespace {

int64_t NowMillis() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// The tables of version 0 (profile and scores) are created as they always
// were, so a file written by this version still opens in an older one;
// version 1 adds the history of finished games.
constexpr int kSchemaVersion = 1;
constexpr const char* kMigrateToVersion1 =
    "BEGIN IMMEDIATE;"
    "CREATE TABLE IF NOT EXISTS profile (id INTEGER PRIMARY KEY CHECK (id = 1), name TEXT NOT NULL, created INTEGER "
    "NOT NULL);"
    "CREATE TABLE IF NOT EXISTS scores (id INTEGER PRIMARY KEY, board TEXT NOT NULL, player TEXT NOT NULL,"
    " score INTEGER NOT NULL, reported INTEGER NOT NULL);"
    "CREATE INDEX IF NOT EXISTS scores_by_board ON scores (board, score DESC, reported);"
    "CREATE TABLE IF NOT EXISTS games (id INTEGER PRIMARY KEY, board TEXT NOT NULL, score INTEGER NOT NULL,"
    " finished INTEGER NOT NULL, seconds INTEGER NOT NULL, cuts INTEGER NOT NULL);"
    "CREATE INDEX IF NOT EXISTS games_by_board ON games (board, score DESC, finished);"
    "PRAGMA user_version = 1;"
    "COMMIT;";

// Rows whose columns hold what the service writes; a file edited by other
// tools, or written before the columns were declared NOT NULL, may hold others.
#define HK_VALID_SCORE \
  "typeof(board) = 'text' AND typeof(player) = 'text' AND typeof(score) = 'integer' AND typeof(reported) = 'integer'"
#define HK_VALID_GAME                                                                          \
  "typeof(board) = 'text' AND typeof(score) = 'integer' AND typeof(finished) = 'integer' AND " \
  "typeof(seconds) = 'integer' AND typeof(cuts) = 'integer'"

constexpr const char* kUnreadableRows = "SELECT (SELECT COUNT(*) FROM scores WHERE NOT (" HK_VALID_SCORE
                                        ")) + (SELECT COUNT(*) FROM games WHERE NOT (" HK_VALID_GAME "));";

// Databases written before reports were compared kept a row per report;
// each player's best row is the first that reached their highest score.
constexpr const char* kBestPerPlayer =
    "WITH ranked AS (SELECT player, score, reported, ROW_NUMBER() OVER"
    " (PARTITION BY player ORDER BY score DESC, reported ASC, id ASC) AS rank"
    " FROM scores WHERE board = ?1 AND " HK_VALID_SCORE
    ") SELECT player, score, reported FROM ranked WHERE rank = 1 ORDER BY score DESC, reported ASC LIMIT ?2;";

// A report is stored only when it beats the player's best (readable) row on the board.
constexpr const char* kInsertBetterScore =
    "INSERT INTO scores (board, player, score, reported) SELECT ?1, ?2, ?3, ?4 WHERE NOT EXISTS"
    " (SELECT 1 FROM scores WHERE board = ?1 AND player = ?2 AND " HK_VALID_SCORE " AND score >= ?3);";

constexpr const char* kBestGames =
    "SELECT score, finished, seconds, cuts FROM games WHERE board = ?1 AND " HK_VALID_GAME
    " ORDER BY score DESC, finished ASC, id ASC LIMIT ?2;";

#undef HK_VALID_SCORE
#undef HK_VALID_GAME

bool IsLock(int rc) {
  rc &= 0xff;
  return rc == SQLITE_BUSY || rc == SQLITE_LOCKED;
}

// A prepared statement, finalized on every path. A failure to prepare or
// bind is kept and returned by Step, so callers check one result.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) { rc_ = sqlite3_prepare_v2(db, sql, -1, &st_, nullptr); }
  ~Statement() { sqlite3_finalize(st_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  Statement& Bind(int index, const std::string& text) {
    return Check(rc_ == SQLITE_OK ? sqlite3_bind_text(st_, index, text.c_str(), -1, SQLITE_TRANSIENT) : rc_);
  }
  Statement& Bind(int index, int64_t value) {
    return Check(rc_ == SQLITE_OK ? sqlite3_bind_int64(st_, index, value) : rc_);
  }
  int Step() { return rc_ == SQLITE_OK ? sqlite3_step(st_) : rc_; }
  // A column's value when it holds the type asked for; nothing otherwise (NULL included).
  std::optional<std::string> Text(int column) const {
    const unsigned char* text =
        sqlite3_column_type(st_, column) == SQLITE_TEXT ? sqlite3_column_text(st_, column) : nullptr;
    if (!text) return std::nullopt;
    return std::string(reinterpret_cast<const char*>(text));
  }
  std::optional<int64_t> Int(int column) const {
    if (sqlite3_column_type(st_, column) != SQLITE_INTEGER) return std::nullopt;
    return sqlite3_column_int64(st_, column);
  }

 private:
  Statement& Check(int rc) {
    rc_ = rc;
    return *this;
  }
  sqlite3_stmt* st_ = nullptr;
  int rc_ = SQLITE_OK;
};

}  // namespace

LeaderboardService::LeaderboardService(std::string databasePath, std::string playerName)
    : path_(std::move(databasePath)), player_(std::move(playerName)) {
  pending_.reserve(8);
  running_.reserve(8);
  Connect();
  if (state_ == State::Busy)
    Log::Warn("Leaderboard database is locked by another program; scores are kept and saved once it is free");
  else if (state_ == State::Unavailable)
    Log::Warn("Leaderboards are unavailable (" + error_ + "); scores are not saved this run");
}

LeaderboardService::~LeaderboardService() { Close(); }

void LeaderboardService::Close() {
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
}

// Only a failed integrity check moves the file aside: a locked file is
// someone else's use of a healthy one, and an unreachable one is not ours to move.
void LeaderboardService::Connect() {
  state_ = Open();
  if (state_ == State::Damaged) {
    Close();
    MoveAside();
    state_ = Open();
    if (state_ == State::Damaged) state_ = State::Unavailable;
  }
  if (state_ != State::Ready) Close();
  if (state_ == State::Busy) lockedFrame_ = frame_;
}

LeaderboardService::State LeaderboardService::Open() {
  Close();
  const std::string name = path_.empty() ? ":memory:" : path_;
  const int rc = sqlite3_open_v2(name.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    error_ = sqlite3_errstr(rc);
    return State::Unavailable;
  }
  sqlite3_busy_timeout(db_, kBusyWaitMillis);
  UseWriteAheadLog();
  {
    Statement check(db_, "PRAGMA quick_check;");
    const int step = check.Step();
    if (step != SQLITE_ROW) return Classify(step);
    if (check.Text(0) != "ok") {
      error_ = "integrity check failed";
      return State::Damaged;
    }
  }
  if (const State migrated = Migrate(); migrated != State::Ready) return migrated;
  if (const State profile = ReadProfile(); profile != State::Ready) return profile;
  LogUnreadableRows();
  return State::Ready;
}

// A report is a commit made in the frame a game ends in. With the rollback
// journal each commit waited for the disk twice (the journal, then the
// database); appended to a write-ahead log without waiting for the disk it
// costs a write, and a killed program still loses nothing (the log is in the
// system's hands; only a power cut may take back the last reports, never the
// file). The log is folded into the database when the program opens it and
// when it closes, never during play. The browser's files live in memory,
// where nothing waits for a disk, and it has no shared memory for the log's index.
void LeaderboardService::UseWriteAheadLog() {
#ifndef __EMSCRIPTEN__
  if (path_.empty()) return;
  sqlite3_exec(db_, "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL; PRAGMA wal_checkpoint(TRUNCATE);", nullptr,
               nullptr, nullptr);
  sqlite3_wal_autocheckpoint(db_, 0);
#endif
}

LeaderboardService::State LeaderboardService::Classify(int rc) {
  if (IsLock(rc)) return State::Busy;
  error_ = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
  const int primary = rc & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB ? State::Damaged : State::Unavailable;
}

LeaderboardService::State LeaderboardService::Migrate() {
  {
    Statement version(db_, "PRAGMA user_version;");
    const int rc = version.Step();
    if (rc != SQLITE_ROW) return Classify(rc);
    if (version.Int(0).value_or(0) >= kSchemaVersion) return State::Ready;
  }
  const int rc = sqlite3_exec(db_, kMigrateToVersion1, nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK) return State::Ready;
  const State state = Classify(rc);
  sqlite3_exec(db_, "ROLLBACK;", nullptr, nullptr, nullptr);
  return state;
}

LeaderboardService::State LeaderboardService::ReadProfile() {
  Statement st(db_, "SELECT name FROM profile WHERE id = 1;");
  const int rc = st.Step();
  if (rc == SQLITE_DONE) return State::Ready;
  if (rc != SQLITE_ROW) return Classify(rc);
  signedIn_ = true;
  profileUnsaved_ = false;
  if (auto name = st.Text(0))
    player_ = *name;
  else
    Log::Warn("Leaderboard profile has no readable name; playing as " + player_);
  return State::Ready;
}

// Bad rows are left out of every answer but kept in the file: one bad value
// says nothing about the other rows, and moving the whole file aside would
// hide every good score and game in it.
void LeaderboardService::LogUnreadableRows() {
  Statement st(db_, kUnreadableRows);
  if (st.Step() != SQLITE_ROW) return;
  if (const int64_t bad = st.Int(0).value_or(0); bad > 0)
    Log::Warn("Leaderboard database: " + std::to_string(bad) + " unreadable rows are left out");
}

void LeaderboardService::MoveAside() {
  if (path_.empty()) return;
  // Keep the damaged file for inspection and start a fresh database.
  const std::string aside = path_ + ".damaged-" + std::to_string(NowMillis());
  std::error_code ec;
  std::filesystem::rename(path_, aside, ec);
  Log::Warn("Leaderboard database was damaged (" + error_ + "); kept as " + aside +
            (ec ? " (rename failed: " + ec.message() + ")" : ""));
}

bool LeaderboardService::Settle() {
  if (lockedFrame_ == frame_) return false;
  if (state_ == State::Busy) {
    Connect();
    if (state_ == State::Unavailable)
      Log::Warn("Leaderboards are unavailable (" + error_ + "); scores are not saved this run");
    if (state_ != State::Ready) return false;
    Log::Write("Leaderboard database is free again; saving " + std::to_string(Unsaved()) + " kept reports");
  }
  if (state_ != State::Ready) return false;
  if (profileUnsaved_) {
    const Result r = WriteProfile();
    if (r == Result::Locked) return true;
    profileUnsaved_ = false;
  }
  if (WriteKept(unsavedScores_, &LeaderboardService::WriteScore))
    WriteKept(unsavedGames_, &LeaderboardService::WriteGame);
  return true;
}

// Writes kept reports in order; false when the database is locked again (the rest stay kept).
template <typename Report>
bool LeaderboardService::WriteKept(std::vector<Report>& kept, Result (LeaderboardService::*write)(const Report&)) {
  size_t done = 0;
  while (done < kept.size() && (this->*write)(kept[done]) != Result::Locked) ++done;
  kept.erase(kept.begin(), kept.begin() + std::ptrdiff_t(done));
  return kept.empty();
}

template <typename Report>
void LeaderboardService::Submit(Report report, std::vector<Report>& kept,
                                Result (LeaderboardService::*write)(const Report&), Completion done) {
  Result r = Result::Locked;
  if (Settle())
    r = (this->*write)(report);
  else if (state_ == State::Unavailable)
    r = Result::Failed;
  if (r == Result::Locked) {
    kept.push_back(std::move(report));
    Log::Warn("Leaderboard database is locked; the report is kept and saved later");
  }
  if (r == Result::Done) storage::NoteDataWritten();
  Answer(std::move(done), r == Result::Done);
}

LeaderboardService::Result LeaderboardService::Outcome(int rc, const char* what) {
  if (rc == SQLITE_DONE || rc == SQLITE_ROW || rc == SQLITE_OK) return Result::Done;
  if (IsLock(rc)) {
    lockedFrame_ = frame_;
    return Result::Locked;
  }
  Log::Warn(std::string("Leaderboard ") + what + " failed: " + sqlite3_errmsg(db_));
  return Result::Failed;
}

LeaderboardService::Result LeaderboardService::WriteProfile() {
  Statement st(db_, "INSERT OR IGNORE INTO profile (id, name, created) VALUES (1, ?1, ?2);");
  return Outcome(st.Bind(1, player_).Bind(2, NowMillis()).Step(), "sign-in");
}

LeaderboardService::Result LeaderboardService::WriteScore(const UnsavedScore& s) {
  Statement st(db_, kInsertBetterScore);
  return Outcome(st.Bind(1, s.board).Bind(2, player_).Bind(3, s.score).Bind(4, s.unixMillis).Step(), "score report");
}

LeaderboardService::Result LeaderboardService::WriteGame(const GameEntry& g) {
  Statement st(db_, "INSERT INTO games (board, score, finished, seconds, cuts) VALUES (?1, ?2, ?3, ?4, ?5);");
  return Outcome(st.Bind(1, g.board).Bind(2, g.score).Bind(3, g.unixMillis).Bind(4, g.seconds).Bind(5, g.cuts).Step(),
                 "game record");
}

void LeaderboardService::Answer(Completion done, bool ok) {
  if (done) pending_.emplace_back(std::move(done), ok);
}

void LeaderboardService::SignIn(Completion done) {
  const bool ready = Settle();
  if (!signedIn_ && state_ != State::Unavailable) {
    // While the database is locked the player plays signed in; the profile is written once it is free.
    const Result r = ready ? WriteProfile() : Result::Locked;
    signedIn_ = r != Result::Failed;
    profileUnsaved_ = r == Result::Locked;
  }
  Answer(std::move(done), signedIn_);
}

void LeaderboardService::ReportScore(int64_t score, const std::string& board, Completion done) {
  if (!signedIn_) {
    Answer(std::move(done), false);
    return;
  }
  Submit(UnsavedScore{board, score, NowMillis()}, unsavedScores_, &LeaderboardService::WriteScore, std::move(done));
}

void LeaderboardService::RecordGame(GameEntry game, Completion done) {
  game.unixMillis = NowMillis();
  Submit(std::move(game), unsavedGames_, &LeaderboardService::WriteGame, std::move(done));
}

void LeaderboardService::ShowLeaderboardScreen() {
  Settle();
  screenRequested_ = true;
}

std::vector<ScoreEntry> LeaderboardService::Best(const std::string& board, int count) {
  std::vector<ScoreEntry> out;
  if (count <= 0 || !Settle()) return out;
  Statement st(db_, kBestPerPlayer);
  st.Bind(1, board).Bind(2, int64_t(count));
  int rc;
  while ((rc = st.Step()) == SQLITE_ROW) {
    auto player = st.Text(0);
    auto score = st.Int(1);
    auto reported = st.Int(2);
    if (player && score && reported) out.push_back({board, std::move(*player), *score, *reported});
  }
  Outcome(rc, "board read");
  return out;
}

std::vector<GameEntry> LeaderboardService::BestGames(const std::string& board, int count) {
  std::vector<GameEntry> out;
  if (count <= 0 || !Settle()) return out;
  Statement st(db_, kBestGames);
  st.Bind(1, board).Bind(2, int64_t(count));
  int rc;
  while ((rc = st.Step()) == SQLITE_ROW) {
    auto score = st.Int(0), finished = st.Int(1), seconds = st.Int(2), cuts = st.Int(3);
    if (score && finished && seconds && cuts) out.push_back({board, *score, *finished, *seconds, *cuts});
  }
  Outcome(rc, "game history read");
  return out;
}

void LeaderboardService::OnFrameStart(scene::Engine&) {
  ++frame_;
  if (pending_.empty()) return;
  running_.swap(pending_);
  for (auto& [done, ok] : running_) done(ok);
  running_.clear();
}

}  // namespace platform::social
