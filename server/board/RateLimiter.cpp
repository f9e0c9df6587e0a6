/*
 * Works out a key's refill only when the key returns, from the time since its last request, so no
 * timer is needed.
 */
#include "server/board/RateLimiter.h"

#include <algorithm>

namespace board {

bool RateLimiter::Allow(const std::string& key, Clock::time_point now) {
  std::lock_guard lock(mutex_);
  ForgetIdle(now);
  auto [it, added] = buckets_.try_emplace(key, Bucket{burst_, now});
  Bucket& bucket = it->second;
  if (!added) {
    const double seconds = std::chrono::duration<double>(now - bucket.at).count();
    // With a burst of 5 and 2 per second, an empty bucket holds 3 tokens after 1.5 seconds.
    bucket.tokens = std::min(burst_, bucket.tokens + std::max(0.0, seconds) * perSecond_);
    bucket.at = std::max(bucket.at, now);
  }
  if (bucket.tokens < 1) return false;
  bucket.tokens -= 1;
  return true;
}

// The caller must hold the mutex.
void RateLimiter::ForgetIdle(Clock::time_point now) {
  constexpr auto kSweepEvery = std::chrono::seconds(60);
  if (now - lastSweep_ < kSweepEvery) return;
  lastSweep_ = now;
  // After this long even an empty bucket is full, so forgetting it changes no answer.
  const double refill = perSecond_ > 0 ? burst_ / perSecond_ : 1e9;
  std::erase_if(buckets_, [&](const auto& entry) {
    return std::chrono::duration<double>(now - entry.second.at).count() >= refill;
  });
}

}  // namespace board
