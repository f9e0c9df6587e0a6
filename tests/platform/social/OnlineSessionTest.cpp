/*
 * Drives OnlineSession by hand, without a network: Next yields the request that is due and Answer
 * feeds back a status and body. Time is passed in as a value, so waits of minutes are tested
 * without sleeping. A session signs in first, then sends queued games or fetches the lists asked
 * for.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "platform/social/OnlineSession.h"

namespace platform::social {
namespace {

using Clock = OnlineSession::Clock;
using namespace std::chrono_literals;

const std::string kSignedIn = R"({"id": "p1", "name": "Ann", "token": "t1"})";

class OnlineSessionTest : public testing::Test {
 protected:
  OnlineSessionTest() { std::filesystem::create_directories(folder_); }
  ~OnlineSessionTest() override { std::filesystem::remove_all(folder_); }
  OnlineSettings Settings() const {
    return {"http://127.0.0.1:9", (folder_ / "online.json").string(), (folder_ / "leaderboards.db").string(), "Ann"};
  }
  // Answers the request due at `now` with `status` and `body`; the request's path, or "" when none was due.
  static std::string Reply(OnlineSession& session, int status, const std::string& body = "{}",
                           Clock::time_point now = Clock::now()) {
    // Next and Answer get the same time, so a wait measured from the answer starts exactly at
    // `now`.
    const auto request = session.Next(now);
    if (!request) return "";
    session.Answer({status, body}, now);
    return request->method + " " + request->path;
  }

  std::filesystem::path folder_ =
      std::filesystem::temp_directory_path() / ("hacklands-session-" + std::to_string(::getpid()));
};

TEST_F(OnlineSessionTest, KeepsAGameUntilTheServerTookOrRefusedItForGood) {
  const struct {
    int status;
    bool kept;
    bool signsInAgain;
  } cases[] = {
      {202, false, false}, {400, false, false}, {404, false, false}, {413, false, false},
      {401, true, true},   {429, true, false},  {503, true, false},  {0, true, false},
  };
  for (const auto& c : cases) {
    // A game or token kept by the previous case would change the first request, which must be the
    // sign-in.
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    OnlineSession session(Settings());
    session.Queue("HKLDX_CLASSIC", "tape");
    EXPECT_EQ(Reply(session, 201, kSignedIn), "POST /v1/players");
    const auto sent = session.Next();
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->path, "/v1/boards/HKLDX_CLASSIC/games");
    EXPECT_EQ(sent->token, "t1");
    EXPECT_EQ(sent->body, "tape");
    // Fixed once, so that time passing between Answer and Waiting cannot affect the check.
    const auto now = Clock::now();
    session.Answer({c.status, "{}"}, now);
    EXPECT_EQ(session.Queued(), c.kept ? 1 : 0) << c.status;
    EXPECT_EQ(session.Waiting(now), c.kept) << "a game kept is tried again later, not at once: " << c.status;
    if (c.kept) {
      const auto again = session.Next(session.RetryAt());
      ASSERT_TRUE(again);
      // A 401 makes the session sign in again before it resends the game; after the other kept
      // statuses the game itself goes out next, with the token still in use.
      EXPECT_EQ(again->path, c.signsInAgain ? "/v1/players" : "/v1/boards/HKLDX_CLASSIC/games") << c.status;
    }
  }
}

TEST_F(OnlineSessionTest, WaitsLongerAfterEachFailureUpToFiveMinutes) {
  OnlineSession session(Settings());
  session.Queue("HKLDX_CLASSIC", "tape");
  auto now = Clock::now();
  std::vector<double> waits;
  // Nine rounds double the wait from 1 to 256 seconds; the tenth would give 512 and is held at
  // 300, and the eleventh shows that it stays there.
  for (int i = 0; i < 11; ++i) {
    EXPECT_EQ(Reply(session, 0, "", now), "POST /v1/players");
    EXPECT_FALSE(session.Next(session.RetryAt() - 1ms)) << "nothing is sent before the wait is over";
    waits.push_back(std::chrono::duration<double>(session.RetryAt() - now).count());
    // Jumps straight to the moment the next try is due.
    now = session.RetryAt();
  }
  EXPECT_EQ(waits, (std::vector<double>{1, 2, 4, 8, 16, 32, 64, 128, 256, 300, 300}));
  EXPECT_EQ(session.Reachable(), false);
  EXPECT_EQ(Reply(session, 201, kSignedIn, now), "POST /v1/players");
  // Sent at the same `now` as the sign-in: a success ends the waiting, so the game follows at
  // once.
  EXPECT_EQ(Reply(session, 202, "{}", now), "POST /v1/boards/HKLDX_CLASSIC/games");
  EXPECT_EQ(session.Reachable(), true);
  EXPECT_FALSE(session.Next(now)) << "nothing left to do";
}

TEST_F(OnlineSessionTest, FetchesEachListAskedForOnceWithThePlayersOwnEntry) {
  OnlineSession session(Settings());
  session.Ask("HKLDX_CLASSIC");
  // Asking twice before the fetch must not cause a second pair of requests.
  session.Ask("HKLDX_CLASSIC");
  session.Ask("HKLDX_CLOWN");
  EXPECT_EQ(Reply(session, 201, kSignedIn), "POST /v1/players");
  EXPECT_EQ(Reply(session, 200, R"({"entries": [{"rank": 1, "name": "Zed", "score": 900}]})"),
            "GET /v1/boards/HKLDX_CLASSIC/top?limit=10");
  EXPECT_EQ(Reply(session, 200, R"({"entries": [{"rank": 7, "name": "Ann", "score": 40}]})"),
            "GET /v1/boards/HKLDX_CLASSIC/around/p1?limit=1");
  EXPECT_EQ(Reply(session, 200, R"({"entries": []})"), "GET /v1/boards/HKLDX_CLOWN/top?limit=10");
  // The 404 only leaves out the player's own entry; the list still counts as fetched and is not
  // tried again.
  EXPECT_EQ(Reply(session, 404), "GET /v1/boards/HKLDX_CLOWN/around/p1?limit=1") << "no entry of the player's own";
  EXPECT_FALSE(session.Next());
  const auto fetched = session.TakeFetched();
  ASSERT_EQ(fetched.size(), 2u);
  EXPECT_EQ(fetched[0].second.top.at(0).name, "Zed");
  EXPECT_EQ(fetched[0].second.mine->rank, 7);
  EXPECT_TRUE(fetched[1].second.top.empty());
  EXPECT_FALSE(fetched[1].second.mine);
}

}  // namespace
}  // namespace platform::social
