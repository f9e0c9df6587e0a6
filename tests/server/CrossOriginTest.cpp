/*
 * Checks which pages CrossOrigin lets call the board, first through a real server on a loopback
 * port, then by asking AllowedOrigin directly. Once installed, it answers preflights itself and
 * adds its headers to the answers of ordinary routes.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <thread>

#include "server/board/CrossOrigin.h"
#include "server/board/Listener.h"

namespace board {
namespace {

TEST(CrossOriginTest, AnswersOnlyTheListedPages) {
  httplib::Server server;
  CrossOrigin({"https://play.example.org", "http://127.0.0.1:8000"}).Install(server);
  server.Get("/v1/health", [](const httplib::Request&, httplib::Response& response) {
    response.set_content("{}", "application/json");
  });
  const int port = Bind(server, "127.0.0.1", 0).port;
  std::thread listener([&] { server.listen_after_bind(); });
  while (!server.is_running()) std::this_thread::yield();
  httplib::Client client("127.0.0.1", port);

  const struct {
    const char* method;
    const char* origin;
    int status;
    const char* allowed;  // the Access-Control-Allow-Origin answered
  } cases[] = {
      {"OPTIONS", "https://play.example.org", 204, "https://play.example.org"},
      {"OPTIONS", "http://127.0.0.1:8000", 204, "http://127.0.0.1:8000"},
      {"OPTIONS", "https://elsewhere.example.org", 403, ""},
      {"OPTIONS", "https://play.example.org.evil.test", 403, ""},
      {"GET", "https://play.example.org", 200, "https://play.example.org"},
      {"GET", "https://elsewhere.example.org", 200, ""},  // answered; the browser keeps it from the page
      {"GET", "", 200, ""},                               // not from a browser page
  };
  for (const auto& c : cases) {
    httplib::Headers headers;
    // An empty origin sends no header at all, as a client that is not a browser would.
    if (*c.origin) headers.emplace("Origin", c.origin);
    if (std::string(c.method) == "OPTIONS") {
      headers.emplace("Access-Control-Request-Method", "POST");
      headers.emplace("Access-Control-Request-Headers", "authorization, content-type");
    }
    // The server has no route for the preflight's path, so its 204 or 403 does not come from a
    // handler.
    const auto answer = std::string(c.method) == "OPTIONS" ? client.Options("/v1/boards/HKLDX_CLASSIC/games", headers)
                                                           : client.Get("/v1/health", headers);
    ASSERT_TRUE(answer) << c.method << " " << c.origin;
    EXPECT_EQ(answer->status, c.status) << c.method << " " << c.origin;
    // A missing header reads as an empty string, so "" in the table means that none was sent.
    EXPECT_EQ(answer->get_header_value("Access-Control-Allow-Origin"), c.allowed) << c.method << " " << c.origin;
    if (answer->status == 204) {
      EXPECT_NE(answer->get_header_value("Access-Control-Allow-Headers").find("Authorization"), std::string::npos);
      EXPECT_NE(answer->get_header_value("Access-Control-Allow-Methods").find("POST"), std::string::npos);
    }
    EXPECT_EQ(answer->get_header_value("Vary"), "Origin") << "a cache must not hand one page's answer to another";
  }
  server.stop();
  listener.join();
}

TEST(CrossOriginTest, AnyPageWhenAllowedAll) {
  const CrossOrigin any({"*"});
  // The star is answered as it stands; the asking page's origin is not echoed.
  EXPECT_EQ(any.AllowedOrigin("https://anywhere.example.org"), "*");
  EXPECT_EQ(any.AllowedOrigin(""), "") << "a request that names no page needs no permission";
}

}  // namespace
}  // namespace board
