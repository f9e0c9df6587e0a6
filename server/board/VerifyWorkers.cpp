/*
 * Runs threads that each claim a waiting game, have it replayed and store the verdict. A worker
 * goes on without a pause while it finds games; otherwise it sleeps until a wake, a stop or the
 * poll interval. The mutex guards the wake counter and the stop flag, not the replay.
 */
#include "server/board/VerifyWorkers.h"

#include <chrono>
#include <cstdio>

namespace board {

int64_t NowMs() {
  // Wall-clock time, because a steady clock's values would mean nothing to another machine or
  // after a reboot.
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

VerifyWorkers::VerifyWorkers(ConnectionPool& pool, Verify verify, VerifySettings settings)
    : pool_(pool), verify_(std::move(verify)), settings_(std::move(settings)) {}

VerifyWorkers::~VerifyWorkers() { Stop(); }

void VerifyWorkers::Start() {
  for (int i = 0; i < settings_.workers; ++i) {
    // Each thread needs its own owner name, since Release names only the owner and not a game.
    threads_.emplace_back([this, owner = settings_.owner + "/" + std::to_string(i)] { Work(owner); });
  }
}

void VerifyWorkers::Wake() {
  {
    std::lock_guard lock(mutex_);
    // A count and not a flag: each worker compares it with the value it last saw, so one worker
    // cannot use up another's wake.
    ++wakes_;
  }
  wake_.notify_all();
}

void VerifyWorkers::Stop() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  // A replay under way is finished first, as the flag is looked at only between games.
  for (std::thread& thread : threads_) thread.join();
  threads_.clear();
}

// One game: false when there was none to take.
bool VerifyWorkers::VerifyOne(BoardStore& store, const std::string& owner) {
  const std::optional<ClaimedGame> game = store.ClaimNext(owner, NowMs(), settings_.leaseMs);
  if (!game) return false;
  const std::optional<Verdict> verdict = verify_(*game);
  if (!verdict) {
    // The replay could not run here: give the game back for a later try.
    store.Release(owner);
    std::fprintf(stderr, "hacklands-board: could not replay submission %s; it stays pending\n", game->id.c_str());
    // Reporting no work makes the worker wait before it tries again, instead of spinning on a
    // replay that cannot run.
    return false;
  }
  if (store.Finish(game->id, owner, *verdict, NowMs())) ++verified_;
  return true;
}

void VerifyWorkers::Work(const std::string& owner) {
  uint64_t seen = 0;
  // What this server held when it was killed is taken again at once, not when its lease ends.
  bool released = false;
  for (;;) {
    bool busy = false;
    try {
      auto connection = pool_.Borrow();
      try {
        BoardStore store(*connection);
        if (!released) store.Release(owner);
        // Set only after Release has succeeded, so a database error leaves it to be tried again in
        // the next round.
        released = true;
        busy = VerifyOne(store, owner);
      } catch (const DatabaseError&) {
        connection.Discard();
        throw;
      }
    } catch (const DatabaseError& e) {
      std::fprintf(stderr, "hacklands-board: verifier: %s\n", e.what());
    }
    std::unique_lock lock(mutex_);
    if (stopping_) return;
    if (busy) continue;
    wake_.wait_for(lock, std::chrono::milliseconds(settings_.pollMs), [&] { return stopping_ || wakes_ != seen; });
    if (stopping_) return;
    seen = wakes_;
  }
}

}  // namespace board
