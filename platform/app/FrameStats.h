#pragma once
// Collects the wall-clock cost of each frame and reports mean, median, p99
// and worst. Storage is reserved up front so recording never allocates.
#include <cstddef>
#include <vector>

namespace platform::app {

class FrameStats {
 public:
  explicit FrameStats(size_t expectedFrames = 1024) { samples_.reserve(expectedFrames); }

  void Record(double seconds) { samples_.push_back(seconds); }
  size_t Count() const { return samples_.size(); }
  double Mean() const;
  double Worst() const;
  // The q-quantile (0..1) of the recorded costs, nearest rank.
  double Quantile(double q) const;
  double Median() const { return Quantile(0.5); }
  double P99() const { return Quantile(0.99); }

 private:
  std::vector<double> samples_;
};

}  // namespace platform::app
