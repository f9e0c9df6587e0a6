#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <thread>

#include "platform/social/OnlineBoards.h"

namespace platform::social {
namespace {

using nlohmann::json;

// A port nothing listens on now (the system's pick, closed again).
int FreePort() {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  bind(fd, reinterpret_cast<sockaddr*>(&address), size);
  getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
  close(fd);
  return ntohs(address.sin_port);
}

// A stand-in board server on a free port: counts sign-ins, keeps the games it
// was sent, lists one fixed board. Can be started late, to stand for a
// server that was unreachable.
class FakeBoardServer {
 public:
  FakeBoardServer() {
    server_.Post("/v1/players", [this](const httplib::Request& request, httplib::Response& response) {
      ++signIns;
      const std::string name = json::parse(request.body)["name"];
      response.status = 201;
      response.set_content(json{{"id", std::string(32, 'a')}, {"name", name}, {"token", std::string(64, 'b')}}.dump(),
                           "application/json");
    });
    server_.Post(R"(/v1/boards/(\w+)/games)", [this](const httplib::Request& request, httplib::Response& response) {
      if (request.get_header_value("Authorization") != "Bearer " + std::string(64, 'b')) {
        response.status = 401;
        return;
      }
      std::lock_guard lock(mutex_);
      games.push_back(std::string(request.matches[1]) + ":" + request.body);
      response.status = 202;
      response.set_content(R"({"submission": "x", "state": "pending"})", "application/json");
    });
    server_.Get(R"(/v1/boards/(\w+)/top)", [](const httplib::Request&, httplib::Response& response) {
      response.set_content(R"({"entries": [{"rank": 1, "name": "Zed", "score": 900, "date": "2026-12-26T10:00:00Z"},
                                           {"rank": 2, "name": "Player", "score": 40, "date": "2026-12-26T11:00:00Z"}]})",
                           "application/json");
    });
    server_.Get(R"(/v1/boards/(\w+)/around/(\w+))", [](const httplib::Request&, httplib::Response& response) {
      response.set_content(R"({"entries": [{"rank": 2, "name": "Player", "score": 40, "date": ""}]})",
                           "application/json");
    });
    port = FreePort();
  }
  ~FakeBoardServer() {
    server_.stop();
    if (thread_.joinable()) thread_.join();
  }
  void Start() {
    ASSERT_TRUE(server_.bind_to_port("127.0.0.1", port));
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::yield();
  }
  std::vector<std::string> Games() {
    std::lock_guard lock(mutex_);
    return games;
  }

  int port = 0;
  std::atomic<int> signIns{0};

 private:
  httplib::Server server_;
  std::thread thread_;
  std::mutex mutex_;
  std::vector<std::string> games;
};

struct Folder {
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
  EXPECT_TRUE(offline.Flush(0));
}

}  // namespace
}  // namespace platform::social
