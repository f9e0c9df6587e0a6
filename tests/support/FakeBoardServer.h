#pragma once
// A stand-in board server on 127.0.0.1 for the online boards' client and
// the program: signs players in, keeps the games it is sent, lists one fixed
// board.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

namespace platform::social {

// A port nothing listens on now (the system's pick, closed again).
inline int FreePort() {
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
      const std::string name = nlohmann::json::parse(request.body)["name"];
      response.status = 201;
      response.set_content(
          nlohmann::json{{"id", std::string(32, 'a')}, {"name", name}, {"token", std::string(64, 'b')}}.dump(),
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

}  // namespace platform::social
