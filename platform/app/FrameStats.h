#pragma once
// Collects the wall-clock cost of each frame and reports mean, median, p99
// and worst in constant memory, however many frames are recorded. Costs fall
// into buckets 0.5 % wide on a logarithmic scale from 100 ns to 1000 s; each
// bucket keeps its count and its largest cost, so a quantile is a recorded
// cost within 0.5 % of the exact one (exact while no two distinct costs share
// a bucket). Recording never allocates.
#include <array>
#include <cstdint>

namespace platform::app {

class FrameStats {
 public:
  void Record(double seconds);
  uint64_t Count() const { return count_; }
  double Mean() const { return count_ == 0 ? 0 : sum_ / double(count_); }
  double Worst() const { return worst_; }
  // The q-quantile (0..1) of the recorded costs, nearest rank.
  double Quantile(double q) const;
  double Median() const { return Quantile(0.5); }
  double P99() const { return Quantile(0.99); }

 private:
  // Bucket 0 holds costs below kShortest (and zero); the last, kLongest and above.
  static constexpr double kShortest = 1e-7, kLongest = 1e3, kWidth = 1.005;
  // ln(kLongest / kShortest) / ln(kWidth), rounded up, plus the two end buckets.
  static constexpr int kBuckets = 4617 + 2;
  static int BucketOf(double seconds);

  struct Bucket {
    uint64_t count = 0;
    double largest = 0;
  };
  std::array<Bucket, kBuckets> buckets_{};
  uint64_t count_ = 0;
  double sum_ = 0;
  double worst_ = 0;
};

}  // namespace platform::app
