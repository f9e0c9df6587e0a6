/*
 * Drives BoardStore directly on a database, with no HTTP and no worker threads. Times are plain
 * numbers handed in by the tests, so leases and ties depend on the arguments and not on a clock. A
 * game is added, claimed under a verifier's name for a limited time and finished with a verdict;
 * Top and Around then read each player's best. The suite runs once for each database named at the
 * end.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "server/board/BoardStore.h"
#include "server/board/Schema.h"
#include "server/board/Secrets.h"

namespace board {
namespace {

// Each test on a fresh SQLite file, and on PostgreSQL too when
// HACKLANDS_TEST_POSTGRES names an empty database to use (its tables are dropped first).
class BoardStoreTest : public testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    if (GetParam() == "sqlite") {
      folder_ = std::filesystem::temp_directory_path() / ("board-test-" + RandomHex(6));
      std::filesystem::create_directories(folder_);
      database_ = (folder_ / "board.sqlite").string();
    } else {
      const char* url = std::getenv("HACKLANDS_TEST_POSTGRES");
      // The skip returns from SetUp and the test body does not run, but TearDown still does; it
      // copes with the null pointers and the empty folder_ left here.
      if (!url || !*url) GTEST_SKIP() << "HACKLANDS_TEST_POSTGRES is not set";
      database_ = url;
      // schema_version is dropped with the rest, so no version record outlives the tables it
      // describes when Migrate runs below.
      auto wipe = Connect(database_);
      wipe->InTransaction(
          [&] { wipe->RunScript("DROP TABLE IF EXISTS best_scores, submissions, players, schema_version"); });
    }
    connection_ = Connect(database_);
    Migrate(*connection_);
    store_ = std::make_unique<BoardStore>(*connection_);
  }
  // Taken down against the order of SetUp: the store was built on the connection, and the
  // connection has its file open in the folder.
  void TearDown() override {
    store_.reset();
    connection_.reset();
    if (!folder_.empty()) std::filesystem::remove_all(folder_);
  }

  // A player with one verified game of `score` on `board` at time `at`.
  std::string PlayerWithScore(const std::string& name, int64_t score, int64_t at,
                              const std::string& board = "HKLDX_CLASSIC") {
    const NewPlayer player = store_->CreatePlayer(name, at);
    Verify(player.id, board, score, at);
    return player.id;
  }
  // ClaimNext hands out the oldest free game, so this relies on no other game being pending; each
  // call finishes its own and leaves none behind. A failed ASSERT leaves only this helper, and the
  // calling test goes on.
  void Verify(const std::string& player, const std::string& board, int64_t score, int64_t at) {
    store_->AddSubmission(player, board, "tape", at);
    const auto game = store_->ClaimNext("me", at, 1000);
    ASSERT_TRUE(game);
    ASSERT_TRUE(store_->Finish(game->id, "me", Verdict{true, score, score, {}}, at));
  }

  std::filesystem::path folder_;
  std::string database_;
  std::unique_ptr<Connection> connection_;
  std::unique_ptr<BoardStore> store_;
};

TEST_P(BoardStoreTest, MigratesOnceAndAgainFindsNothingToDo) {
  auto second = Connect(database_);
  // SetUp has already migrated this database, so both calls are repeats, one of them on a
  // connection of its own.
  EXPECT_EQ(Migrate(*second), Migrate(*connection_));
}

TEST_P(BoardStoreTest, GivesATakenNameASuffixAndKeepsOnlyATokensDigest) {
  const NewPlayer first = store_->CreatePlayer("Zed", 1), second = store_->CreatePlayer("Zed", 2);
  EXPECT_EQ(first.name, "Zed");
  EXPECT_NE(second.name, "Zed");
  EXPECT_TRUE(second.name.starts_with("Zed #")) << second.name;
  EXPECT_EQ(store_->PlayerOfToken(first.token), first.id);
  EXPECT_EQ(store_->PlayerOfToken(second.token), second.id);
  // Shaped like a real token, but given to nobody.
  EXPECT_FALSE(store_->PlayerOfToken(std::string(64, '0')));
  const auto stored =
      connection_->InTransaction([&] { return connection_->Run("SELECT token_hash FROM players", {}); });
  for (const Row& row : stored) EXPECT_NE(row.Text(0), first.token);
}

TEST_P(BoardStoreTest, KeepsEachPlayersBestAndRanksThem) {
  const std::string ann = PlayerWithScore("Ann", 500, 10);
  const std::string bob = PlayerWithScore("Bob", 700, 11);
  PlayerWithScore("Cid", 500, 12);        // ties with Ann, later
  Verify(ann, "HKLDX_CLASSIC", 300, 13);  // worse: changes nothing
  PlayerWithScore("Dee", 9000, 14, "HKLDX_CLOWN");
  const auto top = store_->Top("HKLDX_CLASSIC", 10);
  ASSERT_EQ(top.size(), 3u);
  EXPECT_EQ(top[0].name, "Bob");
  EXPECT_EQ(top[1].name, "Ann");
  EXPECT_EQ(top[1].score, 500);
  EXPECT_EQ(top[2].name, "Cid");
  // Equal scores do not share a rank: Ann and Cid both have 500, Ann reached it at 10 and Cid at
  // 12, so they come second and third.
  EXPECT_EQ(top[2].rank, 3);
  Verify(ann, "HKLDX_CLASSIC", 800, 15);  // better: Ann leads
  EXPECT_EQ(store_->Top("HKLDX_CLASSIC", 1).front().playerId, ann);
  // With room for a single entry it is Bob himself, not the leader above him.
  const auto around = store_->Around("HKLDX_CLASSIC", bob, 1);
  ASSERT_EQ(around.size(), 1u);
  EXPECT_EQ(around[0].rank, 2);
  EXPECT_EQ(around[0].playerId, bob);
  // Dee has a game on this board but Bob has none, so there is no place to look around.
  EXPECT_TRUE(store_->Around("HKLDX_CLOWN", bob, 5).empty());
}

TEST_P(BoardStoreTest, LeasesEachPendingGameToOneVerifierAtATime) {
  const NewPlayer player = store_->CreatePlayer("Ann", 1);
  const std::string first = store_->AddSubmission(player.id, "HKLDX_CLASSIC", "one", 1);
  const std::string second = store_->AddSubmission(player.id, "HKLDX_CLASSIC", "two", 2);
  // A reason given with the game rejects it on arrival: no verifier gets it, and it is one of the
  // two rejected games counted at the end.
  store_->AddSubmission(player.id, "HKLDX_CLASSIC", "bad", 3, "not a recorded game");
  // Both leases start at 100 and last 50. At 120 they still hold; at 151 they have run out, and
  // the older game is handed out first.
  const auto a = store_->ClaimNext("a", 100, 50), b = store_->ClaimNext("b", 100, 50);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->id, first);
  EXPECT_EQ(a->tape, "one");
  EXPECT_EQ(b->id, second);
  EXPECT_FALSE(store_->ClaimNext("c", 120, 50)) << "both are leased, the third was rejected at once";
  // a's lease runs out: c takes its game, and a's late verdict no longer counts.
  const auto again = store_->ClaimNext("c", 151, 50);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->id, first);
  EXPECT_FALSE(store_->Finish(first, "a", Verdict{true, 5, 5, {}}, 152));
  EXPECT_TRUE(store_->Finish(first, "c", Verdict{false, 0, 7, "the claimed score 7 is not the replay's 5"}, 153));
  const auto rejected = store_->FindSubmission(first);
  ASSERT_TRUE(rejected);
  EXPECT_EQ(rejected->state, kRejected);
  EXPECT_EQ(rejected->reason, "the claimed score 7 is not the replay's 5");
  // What b gives back is free to take at once.
  store_->Release("b");
  const auto freed = store_->ClaimNext("d", 154, 50);
  ASSERT_TRUE(freed);
  EXPECT_EQ(freed->id, second);
  // A leased game still counts as pending: this one is the second game, now held by d. The
  // rejected two are the first game and the one refused on arrival.
  EXPECT_EQ(store_->CountInState(kPending), 1);
  EXPECT_EQ(store_->CountInState(kRejected), 2);
}

TEST_P(BoardStoreTest, KeepsTapesAsTheyCame) {
  std::string tape;
  // 37 is odd, so its multiples run through all 256 byte values before they repeat, here 16 times
  // over.
  for (int i = 0; i < 4096; ++i) tape += char(i * 37);  // every byte value, zeros included
  const NewPlayer player = store_->CreatePlayer("Ann", 1);
  const std::string id = store_->AddSubmission(player.id, "HKLDX_CLASSIC", tape, 1);
  EXPECT_EQ(store_->TapeOf(id), tape);
  // The tape is read back both ways, by its id and through a verifier's claim.
  EXPECT_EQ(store_->ClaimNext("a", 2, 10)->tape, tape);
}

// The PostgreSQL runs are registered even without a database and skip themselves in SetUp. The
// parameter becomes part of the test's name, so it may hold only characters that googletest allows
// there.
INSTANTIATE_TEST_SUITE_P(Databases, BoardStoreTest, testing::Values("sqlite", "postgresql"),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace board
