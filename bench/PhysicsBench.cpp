// One physics frame with 10 and 30 flying ragdolls (11 bodies, 10 joints and
// 11 slice triggers each) over a floor, relaunched every 1.5 s: time per frame
// (median, p99) and heap allocations per frame once warm, the physics
// engine's own allocations included.
#include <LinearMath/btAlignedAllocator.h>
#include <benchmark/benchmark.h>

#include "bench/support/CountingAllocator.h"
#include "platform/core/Random.h"
#include "tests/support/PhysicsFrameTimes.h"
#include "tests/support/PhysicsRagdoll.h"
#include "tests/support/PhysicsWorldFixture.h"

namespace {

using platform::core::Vec3;

// The physics engine allocates through its own hook: route it through the counted operator new.
void* CountedAlloc(size_t size) { return ::operator new(size); }
void CountedFree(void* p) { ::operator delete(p); }
const bool kCountPhysicsAllocations = [] {
  btAlignedAllocSetCustom(&CountedAlloc, &CountedFree);
  return true;
}();

constexpr int kFramesPerLaunch = 90;

struct Flock {
  struct Pose {
    platform::scene::Transform* t;
    Vec3 position;
    platform::core::Quat rotation;
  };

  Flock(testing_support::PhysicsWorldFixture& w, int count) {
    w.StaticBox({0, -4, 0}, {60, 1, 60});
    for (int i = 0; i < count; ++i) {
      const Vec3 at{float(i % 10) * 2 - 9, 0, float(i / 10) * 2};
      dolls.push_back(testing_support::BuildPhysicsRagdoll(w, at, 1, 2));
      for (auto* body : dolls.back().bodies) {
        auto& t = body->GetTransform();
        rest.push_back({&t, t.LocalPosition(), t.LocalRotation()});
      }
    }
  }

  // Back to the rest pose below the view and thrown up again, as a launcher does.
  void Launch() {
    for (const Pose& p : rest) p.t->SetLocalPose(p.position, p.rotation);
    auto& random = platform::core::Random::Shared();
    for (auto& doll : dolls) {
      const Vec3 velocity{random.Range(-2.0f, 2.0f), random.Range(8.0f, 11.0f), 0};
      const Vec3 spin{0, 0, random.Range(-3.0f, 3.0f)};
      for (auto* body : doll.bodies) {
        body->SetVelocity(velocity);
        body->SetAngularVelocity(spin);
      }
    }
  }

  std::vector<testing_support::PhysicsRagdoll> dolls;
  std::vector<Pose> rest;
};

void BM_PhysicsFrameWithRagdolls(benchmark::State& state) {
  testing_support::PhysicsWorldFixture w;
  Flock flock(w, int(state.range(0)));
  int frame = 0;
  auto run = [&] {
    if (frame++ % kFramesPerLaunch == 0) flock.Launch();
    w.Step();
  };
  for (int i = 0; i < 12 * kFramesPerLaunch; ++i) run();  // pools and lists grown to what flying dolls need

  testing_support::PhysicsFrameTimes times;
  bench::AllocationScope allocations;
  for (auto _ : state) times.Time(run);
  state.counters["allocs_per_frame"] = double(allocations.Count()) / double(state.iterations());
  times.Report(state);
}
BENCHMARK(BM_PhysicsFrameWithRagdolls)->Arg(10)->Arg(30)->Unit(benchmark::kMicrosecond)->Iterations(2700);

}  // namespace

BENCHMARK_MAIN();
