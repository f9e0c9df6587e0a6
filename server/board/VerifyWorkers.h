#pragma once
// The threads that verify submitted games: each takes the oldest pending
// submission (leased, so that a verifier that dies gives it back), replays
// it and records the verdict. Several servers sharing one database share the
// queue the same way. Stopping lets every game being replayed finish and
// gives back nothing half-done: a pending submission waits in the database
// for the next start.
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "server/board/BoardStore.h"
#include "server/board/ConnectionPool.h"

namespace board {

struct VerifySettings {
  int workers = 2;
  int64_t leaseMs = 300000;  // longer than any replay may take
  int64_t pollMs = 1000;     // how often to look for others' submissions
  std::string owner;         // this server's name in leases (each thread adds its number)
};

class VerifyWorkers {
 public:
  // `verify` gives the verdict on a claimed game, or nothing when it could not be run.
  using Verify = std::function<std::optional<Verdict>(const ClaimedGame&)>;

  VerifyWorkers(ConnectionPool& pool, Verify verify, VerifySettings settings);
  ~VerifyWorkers();

  void Start();
  // A submission arrived: look now instead of at the next poll.
  void Wake();
  // Finishes the games being replayed, then returns.
  void Stop();

  int64_t Verified() const { return verified_; }

 private:
  void Work(const std::string& owner);
  bool VerifyOne(BoardStore& store, const std::string& owner);

  ConnectionPool& pool_;
  Verify verify_;
  VerifySettings settings_;
  std::vector<std::thread> threads_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
  uint64_t wakes_ = 0;
  std::atomic<int64_t> verified_{0};
};

int64_t NowMs();

}  // namespace board
