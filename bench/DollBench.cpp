// The zombie ragdoll: one pop-and-reset cycle (a slice, the pop on the next
// frame, the doll's reset and the frame after it), and the frames of a
// falling ragdoll between pops. Heap allocations are reported per cycle and
// per frame; frames between pops must allocate nothing.
#include <benchmark/benchmark.h>

#include "bench/support/CountingAllocator.h"
#include "tests/content/ZombieWorld.h"

namespace {

void BM_PopAndReset(benchmark::State& state) {
  testing_support::ZombieWorld z;
  auto cycle = [&z] {
    z.Release();
    testing_support::ZombieWorld::Slice(*z.doll->_head);
    z.world.Step();
    z.doll->ResetDoll();
    z.world.Step();
  };
  // Warm: pools, caches and physics buffers have grown, and the blood bursts
  // (a burst sprays for longer than 36 cycles) are parked as fast as they are taken.
  for (int i = 0; i < 60; ++i) cycle();
  uint64_t allocations = 0;
  for (auto _ : state) {
    bench::AllocationScope scope;
    cycle();
    allocations += scope.Count();
  }
  state.counters["allocs/cycle"] = benchmark::Counter(double(allocations) / double(state.iterations()));
}
BENCHMARK(BM_PopAndReset)->Unit(benchmark::kMicrosecond);

void BM_RagdollFrameBetweenPops(benchmark::State& state) {
  testing_support::ZombieWorld z;
  z.Release();
  testing_support::ZombieWorld::Slice(*z.doll->_head);
  z.world.Step(120);  // the head is off and the burst is over; the rest falls and settles
  uint64_t allocations = 0;
  int frames = 0;
  for (auto _ : state) {
    bench::AllocationScope scope;
    z.world.Step();
    allocations += scope.Count();
    if (++frames == 240) {  // keep it falling: lift it back up now and then
      state.PauseTiming();
      z.doll->ResetDoll();
      z.world.Step();
      z.Release();
      frames = 0;
      state.ResumeTiming();
    }
  }
  state.counters["allocs/frame"] = benchmark::Counter(double(allocations) / double(state.iterations()));
}
BENCHMARK(BM_RagdollFrameBetweenPops)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
