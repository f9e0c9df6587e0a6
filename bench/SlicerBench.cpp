// The slice scanner over a full 30-sample ribbon swept across 10 ragdolls
// (11 bodies and 11 slice triggers each), with rays and with the cleaver's
// spheres: time per frame (median, p99) and heap allocations per frame once
// warm, which must be 0.
#include <benchmark/benchmark.h>

#include "bench/support/CountingAllocator.h"
#include "tests/Scripts/Slice/SliceTestWorld.h"
#include "tests/support/PhysicsFrameTimes.h"
#include "tests/support/PhysicsRagdoll.h"

namespace {

using namespace slice_testing;

constexpr int kSamples = 30;
constexpr int kDolls = 10;
constexpr int kSliceLayer = 2;

// Counts its slices and stays sliceable, so every frame slices every part the ribbon crosses.
class CountingSliceable : public platform::scene::SceneComponent, public ISliceable {
 public:
  void Slice(const SliceSegment&) override { ++slices; }
  int slices = 0;
};

void BM_ScannerRibbonOver10Ragdolls(benchmark::State& state) {
  const bool spheres = state.range(0) != 0;
  testing_support::PhysicsWorldFixture w;
  std::vector<CountingSliceable*> parts;
  for (int i = 0; i < kDolls; ++i) {
    auto doll = testing_support::BuildPhysicsRagdoll(w, {float(i) * 2 - 9, 0, 0}, 1, kSliceLayer);
    for (auto* body : doll.bodies) body->SetKinematic(true);
    for (auto* trigger : doll.sliceTriggers) parts.push_back(&trigger->AddComponent<CountingSliceable>());
  }
  w.Step();

  PlaneAssets a(1, 0.4f);
  a.withRadius.SetValue(spheres);
  a.plane.Initialize(kSamples);
  // A stroke across the dolls' chests and arms, near side in front of them, far side behind.
  for (int i = 0; i < kSamples; ++i) {
    const float x = -10 + 20 * float(i) / float(kSamples - 1);
    const float y = 0.3f + 0.3f * float(i % 3);
    a.plane.SetPoint({x, y, -3}, {x, y, 3}, true);
  }
  auto& scanner = w.Create("scanner").AddComponent<SliceScanner>();
  scanner._slicePlane = &a.plane;
  scanner._currentSlice = &a.currentSlice;
  scanner._layerMask = platform::physics::LayerBit(kSliceLayer);
  scanner.Initialize();
  for (int i = 0; i < 10; ++i) scanner.OnUpdate();

  testing_support::PhysicsFrameTimes times;
  bench::AllocationScope allocations;
  for (auto _ : state) times.Time([&] { scanner.OnUpdate(); });
  state.counters["allocs_per_frame"] = double(allocations.Count()) / double(state.iterations());
  int sliced = 0;
  for (auto* p : parts) sliced += p->slices > 0;
  state.counters["parts_sliced"] = sliced;
  times.Report(state);
}
BENCHMARK(BM_ScannerRibbonOver10Ragdolls)->ArgName("spheres")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
