#pragma once
// The board's HTTP interface, JSON in and out:
//   POST /v1/players                         {"name"} -> 201 {"id", "name", "token"}
//   POST /v1/boards/{board}/games            a recorded game, bearer token -> 202 {"submission"}
//   GET  /v1/submissions/{id}                {"state": pending | verified | rejected, "score", "reason"}
//   GET  /v1/submissions/{id}/tape           the recorded game, for anyone to replay
//   GET  /v1/boards/{board}/top?limit=N      {"entries": [{"rank", "player", "name", "score", "date"}]}
//   GET  /v1/boards/{board}/around/{player}?limit=N
//   GET  /v1/health
// Errors answer {"error": "..."} with the status that fits.
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "server/board/ConnectionPool.h"
#include "server/board/RateLimiter.h"

namespace httplib {
class Server;
}

namespace board {

struct ApiSettings {
  std::set<std::string> boards = {"HKLDX_CLASSIC", "HKLDX_CLOWN"};
  size_t maxTapeBytes = 8 << 20;
  uint32_t maxTapeFrames = 60 * 60 * 60;                   // an hour of play
  double submissionsPerMinute = 30, submissionBurst = 30;  // per player
  double requestsPerSecond = 50, requestBurst = 100;       // per address
  double playersPerMinute = 5, playerBurst = 10;           // new players per address
  std::string build;                                       // the build of this server's game
  // Other builds whose games this server's game replays exactly, as the
  // operator declares (a browser build that agrees with it on every frame).
  std::set<std::string> alsoVerifiable;
  std::vector<std::string> allowedOrigins = {"*"};  // the web pages that may call (see CrossOrigin)

  // The builds a game may be played on to be replayed here.
  std::set<std::string> VerifiableBuilds() const;
};

class BoardApi {
 public:
  // `submitted` is called after each new submission is stored.
  BoardApi(ConnectionPool& pool, ApiSettings settings, std::function<void()> submitted);
  void Install(httplib::Server& server);

 private:
  ConnectionPool& pool_;
  ApiSettings settings_;
  std::set<std::string> verifiable_;
  std::function<void()> submitted_;
  RateLimiter perAddress_, perPlayer_, newPlayers_;
};

// Milliseconds since 1970 as an ISO 8601 date and time in UTC.
std::string IsoDate(int64_t ms);

}  // namespace board
