#include "platform/app/FrameStats.h"

#include <algorithm>
#include <cmath>

namespace platform::app {

int FrameStats::BucketOf(double seconds) {
  if (!(seconds >= kShortest)) return 0;
  if (seconds >= kLongest) return kBuckets - 1;
  const int step = int(std::log(seconds / kShortest) / std::log(kWidth));
  return std::clamp(1 + step, 1, kBuckets - 2);
}

void FrameStats::Record(double seconds) {
  // A clock that stepped back (or a NaN) counts as a free frame, not as a hole in the figures.
  if (!(seconds > 0)) seconds = 0;
  Bucket& bucket = buckets_[size_t(BucketOf(seconds))];
  bucket.largest = std::max(bucket.largest, seconds);
  ++bucket.count;
  ++count_;
  sum_ += seconds;
  worst_ = std::max(worst_, seconds);
}

double FrameStats::Quantile(double q) const {
  if (count_ == 0) return 0;
  const double rank = std::ceil(std::clamp(q, 0.0, 1.0) * double(count_));
  const uint64_t wanted = std::clamp(uint64_t(rank), uint64_t(1), count_);
  uint64_t below = 0;
  for (const Bucket& bucket : buckets_) {
    below += bucket.count;
    if (below >= wanted) return bucket.largest;
  }
  return worst_;
}

}  // namespace platform::app
