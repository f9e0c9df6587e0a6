#pragma once
// Token buckets by key (a player, an address): each key may spend `burst`
// requests at once and earns `perSecond` back. Keys idle long enough to be
// full again are forgotten, so the table stays as small as the active keys.
#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

namespace board {

class RateLimiter {
 public:
  using Clock = std::chrono::steady_clock;

  RateLimiter(double perSecond, double burst) : perSecond_(perSecond), burst_(burst) {}

  // True when `key` may make one more request at `now` (and counts it).
  bool Allow(const std::string& key, Clock::time_point now = Clock::now());

 private:
  struct Bucket {
    double tokens = 0;
    Clock::time_point at;
  };
  void ForgetIdle(Clock::time_point now);

  double perSecond_, burst_;
  std::mutex mutex_;
  std::unordered_map<std::string, Bucket> buckets_;
  Clock::time_point lastSweep_{};
};

}  // namespace board
