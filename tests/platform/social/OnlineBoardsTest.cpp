/*
 * Runs OnlineBoards against a fake server on the local machine, with its account and queue files
 * in a temporary folder. A test submits a game or asks for a board, then calls Flush to wait for
 * the exchange before it looks at the result. Building a second OnlineBoards from the same
 * settings plays a restart.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <thread>

#include "platform/social/OnlineBoards.h"
#include "tests/support/FakeBoardServer.h"

namespace platform::social {
namespace {

using nlohmann::json;

struct Folder {
  // The process id separates parallel runs and the counter separates folders within one run.
  std::filesystem::path path = std::filesystem::temp_directory_path() /
                               ("hacklands-online-" + std::to_string(::getpid()) + "-" + std::to_string(++count));
  Folder() { std::filesystem::create_directories(path); }
  ~Folder() { std::filesystem::remove_all(path); }
  std::string File(const char* name) const { return (path / name).string(); }
  static inline int count = 0;
};

class OnlineBoardsTest : public testing::Test {
 protected:
  OnlineSettings Settings() const {
    // The paths stay the same from call to call, which lets a later OnlineBoards find what an
    // earlier one left on disk.
    return OnlineSettings{"http://127.0.0.1:" + std::to_string(server_.port), folder_.File("online.json"),
                          folder_.File("leaderboards.db"), "Player"};
  }
  Folder folder_;
  FakeBoardServer server_;
};

TEST_F(OnlineBoardsTest, SignsInOnceAndKeepsTheTokenForTheUserAlone) {
  server_.Start();
  {
    OnlineBoards online(Settings());
    online.Submit("HKLDX_CLASSIC", "tape-1");
    ASSERT_TRUE(online.Flush(10));
    EXPECT_EQ(online.GetStatus(), OnlineBoards::Status::Online);
  }
  struct stat info {};
  ASSERT_EQ(stat(Settings().accountPath.c_str(), &info), 0);
  // The mask drops the file type bits, leaving read and write for the owner and nothing for
  // others.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  OnlineBoards again(Settings());
  again.Submit("HKLDX_CLOWN", "tape-2");
  ASSERT_TRUE(again.Flush(10));
  EXPECT_EQ(server_.signIns, 1) << "the kept token signs the player in again";
  EXPECT_EQ(server_.Games(), (std::vector<std::string>{"HKLDX_CLASSIC:tape-1", "HKLDX_CLOWN:tape-2"}));
}

TEST_F(OnlineBoardsTest, KeepsGamesQueuedWhileTheServerIsAwayAndAcrossARestart) {
  {
    OnlineBoards online(Settings());  // nothing listens yet
    online.Submit("HKLDX_CLASSIC", "early");
    // With no server started the game cannot leave the queue, so Flush gives up after half a
    // second and returns false.
    EXPECT_FALSE(online.Flush(0.5));
    EXPECT_EQ(online.Queued(), 1);
    EXPECT_EQ(online.GetStatus(), OnlineBoards::Status::Unreachable);
  }
  EXPECT_TRUE(server_.Games().empty());
  server_.Start();
  OnlineBoards later(Settings());
  ASSERT_TRUE(later.Flush(10));
  EXPECT_EQ(server_.Games(), std::vector<std::string>{"HKLDX_CLASSIC:early"});
  EXPECT_EQ(later.Queued(), 0);
}

TEST_F(OnlineBoardsTest, FetchesABoardAndThePlayersRank) {
  server_.Start();
  OnlineBoards online(Settings());
  // Board only hands out what was already fetched, hence nothing before Refresh and Flush.
  EXPECT_FALSE(online.Board("HKLDX_CLASSIC"));
  online.Refresh("HKLDX_CLASSIC");
  ASSERT_TRUE(online.Flush(10));
  const auto board = online.Board("HKLDX_CLASSIC");
  ASSERT_TRUE(board);
  ASSERT_EQ(board->top.size(), 2u);
  EXPECT_EQ(board->top[0].name, "Zed");
  EXPECT_EQ(board->top[0].score, 900);
  ASSERT_TRUE(board->mine);
  EXPECT_EQ(board->mine->rank, 2);
}

TEST(OnlineBoards, WithoutAServerDoesNothing) {
  OnlineBoards offline(OnlineSettings{});
  EXPECT_FALSE(offline.Enabled());
  offline.Submit("HKLDX_CLASSIC", "tape");
  EXPECT_EQ(offline.GetStatus(), OnlineBoards::Status::Off);
  EXPECT_EQ(offline.Queued(), 0);
  // With nothing to wait for, even a zero timeout counts as flushed.
  EXPECT_TRUE(offline.Flush(0));
}

}  // namespace
}  // namespace platform::social
