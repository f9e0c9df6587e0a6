#pragma once
// Per-frame durations of a benchmark loop, reported as median and 99th
// percentile counters (microseconds). Storage is reserved up front so that
// recording a frame allocates nothing.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace testing_support {

class PhysicsFrameTimes {
 public:
  using Clock = std::chrono::steady_clock;

  explicit PhysicsFrameTimes(size_t capacity = 1 << 20) { samples_.reserve(capacity); }

  // Times one call of `frame`.
  template <typename F>
  void Time(F&& frame) {
    const auto start = Clock::now();
    frame();
    const auto end = Clock::now();
    if (samples_.size() < samples_.capacity())
      samples_.push_back(std::chrono::duration<double, std::micro>(end - start).count());
  }

  void Report(benchmark::State& state) {
    if (samples_.empty()) return;
    std::sort(samples_.begin(), samples_.end());
    state.counters["median_us"] = samples_[samples_.size() / 2];
    state.counters["p99_us"] = samples_[std::min(samples_.size() - 1, samples_.size() * 99 / 100)];
  }

 private:
  std::vector<double> samples_;
};

}  // namespace testing_support
