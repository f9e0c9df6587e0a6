#pragma once
// What the game's client says to the board server, one request at a time,
// and what it makes of each answer: sign in once (the account is kept in a
// file only the user may read), send the queued games oldest first, then
// fetch the board lists asked for. It knows nothing of sockets or threads:
// a driver asks Next() for the request to send, sends it the way its
// platform sends one (the desktop on a thread of its own, the browser with
// its fetch, between frames) and hands the answer to Answer().
//
// A request that gets no answer, or an answer that says "later" (a busy
// server), ends the round: Next() gives nothing until a wait of 1, 2, 4 ...
// up to 300 seconds has passed. Games wait in the local leaderboard
// database, so they outlast a kill; a game the server took, or refused for
// good, leaves it.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/social/OnlineBoards.h"

struct sqlite3;

namespace platform::social {

struct OnlineRequest {
  std::string method, path, body, contentType;
  std::string token;  // sent as a bearer token when not empty
};

struct OnlineAnswer {
  int status = 0;  // 0: no answer (unreachable, refused by the browser, timed out)
  std::string body;
};

class OnlineSession {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr double kLongestWaitSeconds = 300;

  explicit OnlineSession(OnlineSettings settings);
  ~OnlineSession();
  OnlineSession(const OnlineSession&) = delete;
  OnlineSession& operator=(const OnlineSession&) = delete;

  // The server of the account kept at `accountPath`, or empty.
  static std::string RememberedUrl(const std::string& accountPath);

  // Queues a recorded game for `board` in the database.
  void Queue(const std::string& board, const std::string& tape);
  // Asks for `board`'s list (once, however often it is asked before it came).
  void Ask(const std::string& board);

  // The request to send now; nothing when there is nothing to do or a failed
  // round waits (until RetryAt()). Each request returned wants its answer
  // before the next is asked for.
  std::optional<OnlineRequest> Next(Clock::time_point now = Clock::now());
  void Answer(const OnlineAnswer& answer, Clock::time_point now = Clock::now());

  // True while a failed round waits for its retry.
  bool Waiting(Clock::time_point now = Clock::now()) const { return now < retryAt_; }
  Clock::time_point RetryAt() const { return retryAt_; }
  // Whether the last answer came from a server that works; nothing before the first.
  std::optional<bool> Reachable() const { return reachable_; }
  // Games in the database, and lists asked for and not fetched yet.
  int64_t Queued() const;
  size_t ListsAsked() const { return asked_.size(); }
  // The lists fetched since the last call.
  std::vector<std::pair<std::string, OnlineBoard>> TakeFetched();

 private:
  enum class Step { None, SignIn, Send, Top, Around };
  struct Account {
    std::string url, player, token, name;
  };
  void LoadAccount();
  void SignedIn(const std::string& body, Clock::time_point now);
  // The end of a round that failed: the next waits longer.
  void Failed(Clock::time_point now);

  OnlineSettings settings_;
  Account account_;
  sqlite3* db_ = nullptr;
  Step step_ = Step::None;  // the request under way
  int64_t sending_ = 0;     // the queued game under way
  OnlineBoard fetching_;    // the top list came; the player's own entry is asked for next
  bool aroundDue_ = false;
  std::vector<std::string> asked_;
  std::vector<std::pair<std::string, OnlineBoard>> fetched_;
  double wait_ = 0;
  Clock::time_point retryAt_{};
  std::optional<bool> reachable_;
};

}  // namespace platform::social
