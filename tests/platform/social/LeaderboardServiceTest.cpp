#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/social/LeaderboardService.h"

namespace platform::social {
namespace {

namespace fs = std::filesystem;

class LeaderboardServiceTest : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("hacklands-lb-" + std::to_string(::getpid()) + "-" +
                                        testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string Db() const { return (dir_ / "leaderboards.db").string(); }
  // Runs `sql` on the database file through a connection of the test's own.
  void Sql(const std::string& sql) const {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(Db().c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
  }
  // The first column of the first row of `query`.
  int64_t Rows(const char* query) const {
    sqlite3* db = nullptr;
    sqlite3_stmt* st = nullptr;
    int64_t value = -1;
    if (sqlite3_open(Db().c_str(), &db) == SQLITE_OK && sqlite3_prepare_v2(db, query, -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW)
      value = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    sqlite3_close(db);
    return value;
  }
  int DamagedFiles() const {
    int kept = 0;
    for (const auto& e : fs::directory_iterator(dir_))
      kept += e.path().filename().string().find(".damaged-") != std::string::npos;
    return kept;
  }
  // Runs the callbacks queued so far, as the next frame would.
  static void NextFrame(LeaderboardService& s) {
    scene::Engine engine;
    s.OnFrameStart(engine);
  }
  fs::path dir_;
};

TEST_F(LeaderboardServiceTest, ReportsNeedASignedInPlayerAndAnswerNextFrame) {
  LeaderboardService service(Db());
  EXPECT_FALSE(service.IsSignedIn());
  int answers = 0;
  bool last = true;
  service.ReportScore(100, "HKLDX_CLASSIC", [&](bool ok) { ++answers, last = ok; });
  EXPECT_EQ(answers, 0);
  NextFrame(service);
  EXPECT_EQ(answers, 1);
  EXPECT_FALSE(last);
  service.SignIn([&](bool ok) { ++answers, last = ok; });
  NextFrame(service);
  EXPECT_TRUE(last);
  EXPECT_TRUE(service.IsSignedIn());
  service.ReportScore(100, "HKLDX_CLASSIC", [&](bool ok) { last = ok; });
  NextFrame(service);
  EXPECT_TRUE(last);
}

TEST_F(LeaderboardServiceTest, KeepsEachPlayersBestPerBoardAcrossRuns) {
  {
    LeaderboardService service(Db());
    service.SignIn({});
    for (int64_t s : {300, 1200, 700, 1200}) service.ReportScore(s, "HKLDX_CLASSIC", {});
    service.ReportScore(50, "HKLDX_CLOWN", {});
  }
  LeaderboardService again(Db());
  EXPECT_TRUE(again.IsSignedIn());
  const auto best = again.Best("HKLDX_CLASSIC", 3);
  ASSERT_EQ(best.size(), 1u);
  EXPECT_EQ(best[0].score, 1200);
  EXPECT_EQ(best[0].player, "Player");
  EXPECT_EQ(again.Best("HKLDX_CLOWN", 10).size(), 1u);
  EXPECT_TRUE(again.Best("unknown", 10).empty());
  // Reports that do not beat the best change nothing, not even its time.
  again.ReportScore(1200, "HKLDX_CLASSIC", {});
  again.ReportScore(900, "HKLDX_CLASSIC", {});
  EXPECT_EQ(Rows("SELECT COUNT(*) FROM scores WHERE board = 'HKLDX_CLASSIC'"), 2);
  EXPECT_EQ(again.Best("HKLDX_CLASSIC", 3).at(0).unixMillis, best[0].unixMillis);
  again.ReportScore(1300, "HKLDX_CLASSIC", {});
  EXPECT_EQ(again.Best("HKLDX_CLASSIC", 3).at(0).score, 1300);
}

// Files written while every report added a row hold copies of the same
// high score; they read as one entry per player, at the time it was first
// reached, and open with the game history added.
TEST_F(LeaderboardServiceTest, AnOldFileWithARowPerReportReadsOneEntryPerPlayer) {
  Sql("CREATE TABLE profile (id INTEGER PRIMARY KEY CHECK (id = 1), name TEXT NOT NULL, created INTEGER NOT NULL);"
      "CREATE TABLE scores (id INTEGER PRIMARY KEY, board TEXT NOT NULL, player TEXT NOT NULL,"
      " score INTEGER NOT NULL, reported INTEGER NOT NULL);"
      "INSERT INTO profile VALUES (1, 'Player', 1);"
      "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 12)"
      " INSERT INTO scores (board, player, score, reported) SELECT 'HKLDX_CLASSIC', 'Player', 78, 100 + i FROM n;"
      "INSERT INTO scores (board, player, score, reported) VALUES ('HKLDX_CLASSIC', 'Player', 40, 50),"
      " ('HKLDX_CLASSIC', 'Ann', 90, 300), ('HKLDX_CLASSIC', 'Bo', 78, 99), ('HKLDX_CLOWN', 'Player', 5, 7);");
  LeaderboardService service(Db());
  ASSERT_TRUE(service.IsOpen());
  const auto best = service.Best("HKLDX_CLASSIC", 5);
  ASSERT_EQ(best.size(), 3u);
  EXPECT_EQ(best[0].player, "Ann");
  EXPECT_EQ(best[1].player, "Bo");  // 78 too, but reached first
  EXPECT_EQ(best[2].player, "Player");
  EXPECT_EQ(best[2].score, 78);
  EXPECT_EQ(best[2].unixMillis, 101);
  EXPECT_EQ(service.Best("HKLDX_CLASSIC", 2).size(), 2u);
  EXPECT_EQ(Rows("SELECT COUNT(*) FROM scores"), 16);  // nothing in the file is thrown away
  EXPECT_EQ(Rows("PRAGMA user_version"), 1);
  service.RecordGame({"HKLDX_CLASSIC", 78, 0, 60, 30}, {});
  EXPECT_EQ(service.BestGames("HKLDX_CLASSIC", 5).size(), 1u);
}

TEST_F(LeaderboardServiceTest, KeepsTheFinishedGamesOfEachBoardSignedInOrNot) {
  {
    LeaderboardService service(Db());
    ASSERT_FALSE(service.IsSignedIn());
    bool answer = false;
    service.RecordGame({"HKLDX_CLASSIC", 400, 0, 95, 41}, [&](bool ok) { answer = ok; });
    NextFrame(service);
    EXPECT_TRUE(answer);
    for (int64_t score : {250, 900, 400, 0}) service.RecordGame({"HKLDX_CLASSIC", score, 0, 60, 20}, {});
    service.RecordGame({"HKLDX_CLOWN", 77, 0, 30, 9}, {});
  }
  LeaderboardService again(Db());
  const auto games = again.BestGames("HKLDX_CLASSIC", 3);
  ASSERT_EQ(games.size(), 3u);
  EXPECT_EQ(games[0].score, 900);
  EXPECT_EQ(games[1].score, 400);
  EXPECT_EQ(games[1].seconds, 95);  // of the two 400s, the earlier one
  EXPECT_EQ(games[1].cuts, 41);
  EXPECT_GT(games[1].unixMillis, 0);
  EXPECT_LE(games[1].unixMillis, games[2].unixMillis);
  EXPECT_EQ(again.BestGames("HKLDX_CLASSIC", 10).size(), 5u);
  ASSERT_EQ(again.BestGames("HKLDX_CLOWN", 10).size(), 1u);
  EXPECT_EQ(again.BestGames("HKLDX_CLOWN", 10)[0].score, 77);
  EXPECT_TRUE(again.Best("HKLDX_CLASSIC", 5).empty());  // the history is not the board
}

TEST_F(LeaderboardServiceTest, ADamagedDatabaseIsKeptAsideAndRecreated) {
  {
    std::ofstream garbage(Db(), std::ios::binary);
    for (int i = 0; i < 4096; ++i) garbage.put(char(i * 31));
  }
  LeaderboardService service(Db());
  EXPECT_TRUE(service.IsOpen());
  EXPECT_FALSE(service.IsSignedIn());
  EXPECT_EQ(DamagedFiles(), 1);
  service.SignIn({});
  service.ReportScore(5, "HKLDX_CLOWN", {});
  EXPECT_EQ(service.Best("HKLDX_CLOWN", 1).at(0).score, 5);
}

TEST_F(LeaderboardServiceTest, AnUnopenableDatabaseFailsQuietly) {
  LeaderboardService service((dir_ / "missing-folder" / "db").string());
  EXPECT_FALSE(service.IsOpen());
  bool answer = true;
  service.SignIn([&](bool ok) { answer = ok; });
  NextFrame(service);
  EXPECT_FALSE(answer);
  EXPECT_TRUE(service.Best("HKLDX_CLASSIC", 5).empty());
}

// Another program holding the file locked is not damage: the file stays,
// reports made meanwhile are kept and written by a later call once it is free.
TEST_F(LeaderboardServiceTest, ALockedDatabaseIsWaitedForAndWrittenOnceFree) {
  struct Case {
    const char* lock;
    bool readable;  // whether the lock still lets the board be read
  };
  // With the write-ahead log another program's write, exclusive or not, keeps readers out of nothing.
  for (const Case c : {Case{"BEGIN EXCLUSIVE;", true}, Case{"BEGIN IMMEDIATE;", true}}) {
    SCOPED_TRACE(c.lock);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    {
      LeaderboardService first(Db());
      first.SignIn({});
      first.ReportScore(1200, "HKLDX_CLASSIC", {});
    }
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(Db().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, c.lock, nullptr, nullptr, nullptr), SQLITE_OK);

    LeaderboardService service(Db());
    EXPECT_EQ(DamagedFiles(), 0);
    EXPECT_EQ(service.IsSignedIn(), c.readable);
    service.SignIn({});
    NextFrame(service);
    EXPECT_TRUE(service.IsSignedIn());  // play goes on signed in
    bool answer = true;
    service.ReportScore(1500, "HKLDX_CLASSIC", [&](bool ok) { answer = ok; });
    service.RecordGame({"HKLDX_CLASSIC", 1500, 0, 80, 33}, {});
    NextFrame(service);
    EXPECT_FALSE(answer);
    EXPECT_EQ(service.Unsaved(), 2u);
    EXPECT_EQ(service.Best("HKLDX_CLASSIC", 5).size(), c.readable ? 1u : 0u);

    sqlite3_exec(other, "COMMIT;", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    NextFrame(service);
    service.ShowLeaderboardScreen();  // opening the board writes what was kept
    EXPECT_EQ(service.Unsaved(), 0u);
    EXPECT_TRUE(service.IsOpen());
    EXPECT_EQ(DamagedFiles(), 0);
    LeaderboardService later(Db());
    EXPECT_EQ(later.Best("HKLDX_CLASSIC", 5).at(0).score, 1500);
    EXPECT_EQ(later.BestGames("HKLDX_CLASSIC", 5).size(), 1u);
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM profile"), 1);
  }
}

// Reports go to the write-ahead log, so that the frame a game ends in does
// not wait for the disk; the log is folded into the database when the
// service closes, and a killed program's log when the next one opens it.
TEST_F(LeaderboardServiceTest, ReportsGoToTheWriteAheadLogFoldedInAtCloseAndOpen) {
  const fs::path log = Db() + "-wal";
  {
    LeaderboardService service(Db());
    service.RecordGame({"HKLDX_CLASSIC", 900, 0, 60, 20}, {});
    EXPECT_GT(fs::file_size(log), 0u);
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM games"), 1);  // another program sees it before the close
    // A copy of the files as a program killed now would leave them.
    fs::create_directories(dir_ / "killed");
    for (const char* suffix : {"", "-wal"})
      fs::copy_file(Db() + suffix, (dir_ / "killed/leaderboards.db").string() + suffix);
  }
  EXPECT_FALSE(fs::exists(log) && fs::file_size(log) > 0);
  const std::string killed = (dir_ / "killed/leaderboards.db").string();
  LeaderboardService next(killed);
  EXPECT_EQ(next.BestGames("HKLDX_CLASSIC", 5).size(), 1u);
  EXPECT_EQ(fs::file_size(killed + "-wal"), 0u);
}

// A database that cannot be reached leaves the boards unavailable for the
// run, with one log line, and never throws. Running as root, a folder of
// mode 000 is still searchable, so that case only shows for other users; a
// symbolic link loop and an over-long name make the same kind of failure
// (the file's status cannot be read) for everyone.
TEST_F(LeaderboardServiceTest, AnUnreachableDatabaseLeavesTheBoardsUnavailable) {
  const fs::path loop = dir_ / "loop";
  fs::create_symlink(loop, loop);
  { std::ofstream(dir_ / "plain-file") << "x"; }
  fs::create_directories(dir_ / "locked");
  fs::permissions(dir_ / "locked", fs::perms::none);
  struct Case {
    const char* name;
    fs::path db;
    bool onlyForOthers;
  };
  const Case cases[] = {
      {"symbolic link loop", loop / "leaderboards.db", false},
      {"over-long name", dir_ / std::string(300, 'n') / "leaderboards.db", false},
      {"parent is a file", dir_ / "plain-file" / "leaderboards.db", false},
      {"folder of mode 000", dir_ / "locked" / "leaderboards.db", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.onlyForOthers && ::geteuid() == 0) continue;
    std::vector<std::string> log;
    auto previous = core::Log::SetSink([&](std::string_view line) { log.emplace_back(line); });
    std::unique_ptr<LeaderboardService> service;
    EXPECT_NO_THROW(service = std::make_unique<LeaderboardService>(c.db.string()));
    core::Log::SetSink(previous);
    ASSERT_TRUE(service);
    EXPECT_FALSE(service->IsOpen());
    EXPECT_EQ(log.size(), 1u);
    bool answer = true;
    service->RecordGame({"HKLDX_CLASSIC", 10, 0, 1, 1}, [&](bool ok) { answer = ok; });
    NextFrame(*service);
    EXPECT_FALSE(answer);
    EXPECT_EQ(service->Unsaved(), 0u);
  }
  fs::permissions(dir_ / "locked", fs::perms::owner_all);
}

// Columns holding NULL or a value of another type (a file edited by other
// tools or written by a lax version) leave their rows out; the good rows
// still count and the file is kept, not moved aside.
TEST_F(LeaderboardServiceTest, RowsWithMissingOrWrongValuesAreLeftOut) {
  Sql("CREATE TABLE profile (id INTEGER PRIMARY KEY, name TEXT, created INTEGER);"
      "CREATE TABLE scores (id INTEGER PRIMARY KEY, board TEXT, player TEXT, score INTEGER, reported INTEGER);"
      "CREATE TABLE games (id INTEGER PRIMARY KEY, board TEXT, score INTEGER, finished INTEGER, seconds INTEGER,"
      " cuts INTEGER);"
      "PRAGMA user_version = 1;"
      "INSERT INTO profile VALUES (1, NULL, NULL);"
      "INSERT INTO scores (board, player, score, reported) VALUES"
      " ('HKLDX_CLASSIC', 'Player', 500, 10), ('HKLDX_CLASSIC', NULL, 900, 11),"
      " ('HKLDX_CLASSIC', 'Player', 'lots', 12), ('HKLDX_CLASSIC', 'Player', NULL, 13),"
      " ('HKLDX_CLASSIC', 'Player', 800, NULL), ('HKLDX_CLASSIC', 'Player', 700.5, 14),"
      " ('HKLDX_CLASSIC', x'00', 950, 15), (NULL, 'Player', 999, 16);"
      "INSERT INTO games (board, score, finished, seconds, cuts) VALUES"
      " ('HKLDX_CLASSIC', 500, 10, 60, 20), ('HKLDX_CLASSIC', NULL, 11, 60, 20),"
      " ('HKLDX_CLASSIC', 600, 12, NULL, 20), ('HKLDX_CLASSIC', 700, 13, 60, 'many');");
  std::vector<std::string> log;
  auto previous = core::Log::SetSink([&](std::string_view line) { log.emplace_back(line); });
  LeaderboardService service(Db());
  const auto best = service.Best("HKLDX_CLASSIC", 5);
  const auto games = service.BestGames("HKLDX_CLASSIC", 5);
  core::Log::SetSink(previous);

  EXPECT_TRUE(service.IsOpen());
  EXPECT_TRUE(service.IsSignedIn());
  EXPECT_EQ(DamagedFiles(), 0);
  ASSERT_EQ(best.size(), 1u);
  EXPECT_EQ(best[0].score, 500);
  ASSERT_EQ(games.size(), 1u);
  EXPECT_EQ(games[0].score, 500);
  const auto said = [&](const char* words) {
    return std::any_of(log.begin(), log.end(), [&](const std::string& l) { return l.find(words) != l.npos; });
  };
  EXPECT_TRUE(said("10 unreadable rows"));
  EXPECT_TRUE(said("no readable name"));
  // A score beating only unreadable rows is still a new best.
  service.ReportScore(600, "HKLDX_CLASSIC", {});
  EXPECT_EQ(service.Best("HKLDX_CLASSIC", 5).at(0).score, 600);
}

}  // namespace
}  // namespace platform::social
