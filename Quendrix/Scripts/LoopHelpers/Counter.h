#pragma once
#include <cstdint>

namespace Quendrix::LoopHelpers {

// Integer stepping for indexes that run up to a maximum.
class Counter {
 public:
  // value + 1 while value < max; stops at max.
  static int32_t Increase(int32_t value, int32_t max) { return value < max ? value + 1 : value; }
  // value + 1 while value < max; otherwise back to 0.
  static int32_t IncreaseWrapAround(int32_t value, int32_t max) { return value < max ? value + 1 : 0; }
};

}  // namespace Quendrix::LoopHelpers
