#pragma once
// Counts every heap allocation of the process: bench/support/CountingAllocator.cpp
// replaces global operator new, the C allocator (malloc, calloc, realloc and
// the aligned ones) and the physics engine's allocation hook. Benchmarks read the count
// around the measured loop to prove that a steady-state frame allocates nothing.
//
// With BENCH_ALLOC_SITES=1 in the environment, every allocation made while an
// AllocationScope is alive also records its call stack; the program prints
// the most frequent stacks when it exits, as "module+offset" lines that
// scripts/alloc-sites.sh turns into function names and source lines.
#include <cstdint>

namespace bench {

uint64_t AllocationCount();

// The game's own allocations: those made on a thread marked as the game's,
// outside driver calls (DriverCallScope). The rest of AllocationCount are a
// driver's, inside its calls or on threads of its own (a software GL driver
// rasterizes on worker threads).
void MarkGameThread();
uint64_t GameAllocationCount();

// While alive, allocations on this thread are the driver's.
class DriverCallScope {
 public:
  DriverCallScope();
  ~DriverCallScope();
  DriverCallScope(const DriverCallScope&) = delete;
  DriverCallScope& operator=(const DriverCallScope&) = delete;
};

// Marks the measured region for the site recorder (counting is always on).
void BeginMeasuredRegion();
void EndMeasuredRegion();

// Allocations made while the scope was alive.
class AllocationScope {
 public:
  AllocationScope() : start_(AllocationCount()) { BeginMeasuredRegion(); }
  ~AllocationScope() { EndMeasuredRegion(); }
  AllocationScope(const AllocationScope&) = delete;
  AllocationScope& operator=(const AllocationScope&) = delete;
  uint64_t Count() const { return AllocationCount() - start_; }

 private:
  uint64_t start_;
};

}  // namespace bench
