#include "platform/app/FrameStats.h"

#include <algorithm>
#include <cmath>

namespace platform::app {

double FrameStats::Mean() const {
  if (samples_.empty()) return 0;
  double sum = 0;
  for (double s : samples_) sum += s;
  return sum / double(samples_.size());
}

double FrameStats::Worst() const {
  return samples_.empty() ? 0 : *std::max_element(samples_.begin(), samples_.end());
}

double FrameStats::Quantile(double q) const {
  if (samples_.empty()) return 0;
  std::vector<double> sorted = samples_;
  std::sort(sorted.begin(), sorted.end());
  const double rank = std::ceil(std::clamp(q, 0.0, 1.0) * double(sorted.size()));
  const size_t i = rank < 1 ? 0 : size_t(rank) - 1;
  return sorted[std::min(i, sorted.size() - 1)];
}

}  // namespace platform::app
