// The cost of one frame of the scene loop with 1,000 live components that do
// nothing, and its heap allocations once warm (must be 0).
#include <benchmark/benchmark.h>

#include "bench/support/CountingAllocator.h"
#include "tests/support/HeadlessWorld.h"

namespace {

class Idle : public platform::scene::SceneComponent {
 public:
  void OnUpdate() override { benchmark::DoNotOptimize(ticks_++); }

 private:
  int ticks_ = 0;
};

void BM_EmptyFrameWith1000Components(benchmark::State& state) {
  testing_support::HeadlessWorld world;
  for (int i = 0; i < 100; ++i) {
    auto& o = world.Create("o");
    for (int j = 0; j < 10; ++j) o.AddComponent<Idle>();
  }
  world.Step(3);  // first-frame callbacks and any lazy growth
  bench::AllocationScope allocations;
  for (auto _ : state) world.Step();
  state.counters["allocs_per_frame"] = double(allocations.Count()) / double(state.iterations());
}
BENCHMARK(BM_EmptyFrameWith1000Components);

}  // namespace

BENCHMARK_MAIN();
