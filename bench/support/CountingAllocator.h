#pragma once
// Counts every heap allocation of the process (global operator new is
// replaced by bench/support/CountingAllocator.cpp). Benchmarks read the count
// around the measured loop to prove that a steady-state frame allocates nothing.
#include <cstdint>

namespace bench {

uint64_t AllocationCount();

// Allocations made while the scope was alive.
class AllocationScope {
 public:
  AllocationScope() : start_(AllocationCount()) {}
  uint64_t Count() const { return AllocationCount() - start_; }

 private:
  uint64_t start_;
};

}  // namespace bench
