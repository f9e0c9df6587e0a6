// The framework's hot paths and their heap allocations once warm (all must be
// 0): a variable write fanned out to 8 subscribers, a game event raised to 8
// listeners, a pool handing out an object that then reports done, and a HUD
// label formatted into a reused string.
#include <benchmark/benchmark.h>

#include "Quendrix/Scripts/Core/GameEventListener.h"
#include "Quendrix/Scripts/DataAssets/GameEvent.h"
#include "Quendrix/Scripts/Pooling/Pool.h"
#include "Quendrix/Scripts/Variables/Variables/FloatVariable.h"
#include "bench/support/CountingAllocator.h"
#include "platform/core/Format.h"
#include "platform/scene/ObjectTemplate.h"
#include "tests/support/HeadlessWorld.h"

namespace {

// Each benchmark builds its objects, opens an AllocationScope, runs the timed loop and then turns
// the scope's count into allocs_per_op. Whatever allocates during set-up, such as adding
// subscribers or filling the pool, stays out of the figure only because it happens before the
// scope opens. This constant sets the number of subscribers and listeners, and the pool's size as
// well. DoNotOptimize keeps the results observable, so that the compiler can't drop the work that
// produces them.
constexpr int kFanOut = 8;

struct Subscriber {
  float seen = 0;
  const Quendrix::Variables::FloatVariable* variable = nullptr;
  void OnChanged() { seen = variable->Value(); }
};

// Call it straight after the loop, since allocations still count until Count() is read. The
// right-hand side is evaluated before the counter's entry is inserted, so that insertion isn't
// counted.
void ReportAllocations(benchmark::State& state, const bench::AllocationScope& allocations) {
  state.counters["allocs_per_op"] = double(allocations.Count()) / double(state.iterations());
}

void BM_VariableWriteTo8Subscribers(benchmark::State& state) {
  Quendrix::Variables::FloatVariable variable;
  Subscriber subscribers[kFanOut];
  for (auto& s : subscribers) {
    s.variable = &variable;
    // Bound by address, hence the reference in the loop: a copy of the element would be gone by
    // the first write.
    variable.OnChanged.Add<&Subscriber::OnChanged>(&s);
  }
  float value = 0;
  bench::AllocationScope allocations;
  for (auto _ : state) {
    variable.SetValue(value += 1);
    benchmark::DoNotOptimize(subscribers[kFanOut - 1].seen);
  }
  ReportAllocations(state, allocations);
}
BENCHMARK(BM_VariableWriteTo8Subscribers);

struct Responder {
  int calls = 0;
  void Respond() { ++calls; }
};

void BM_EventRaisedTo8Listeners(benchmark::State& state) {
  testing_support::HeadlessWorld world;
  Quendrix::DataAssets::GameEvent& event = world.engine.Assets().Create<Quendrix::DataAssets::GameEvent>("event");
  Responder responder;
  world.Scene().BeginBuild();
  for (int i = 0; i < kFanOut; ++i) {
    auto& listener = world.Create("listener").AddComponent<Quendrix::Core::GameEventListener>();
    listener.Event = &event;
    // All listeners share one responder, so a Raise that reaches all 8 adds 8 to its calls.
    listener.Response.Add<&Responder::Respond>(&responder);
  }
  world.Scene().EndBuild();
  // Stepped once before counting, so that the listeners' first-frame work stays out of the figure.
  world.Step();
  bench::AllocationScope allocations;
  for (auto _ : state) event.Raise();
  benchmark::DoNotOptimize(responder.calls);
  ReportAllocations(state, allocations);
}
BENCHMARK(BM_EventRaisedTo8Listeners);

class Pooled : public platform::scene::SceneComponent, public Quendrix::Pooling::IPoolObject {
 public:
  void Initialize(platform::scene::Transform*) override {}
  // Reports done within the call itself, so the benchmark can take and return an object in one
  // pass without stepping the world.
  void Recycle() override { ReportDone(); }
};

void BM_PoolTakeAndReturn(benchmark::State& state) {
  testing_support::HeadlessWorld world;
  platform::scene::ObjectTemplate prefab([](platform::scene::Scene& s) -> platform::scene::SceneObject& {
    auto& o = s.CreateObject("pooled");
    o.AddComponent<Pooled>();
    return o;
  });
  auto& pool = world.Create("pool").AddComponent<Quendrix::Pooling::Pool>();
  pool._prefab = &prefab;
  // Both fields are set before the first step. The loop below then steps for as many frames as the
  // pool needs to become READY.
  pool._poolSize = kFanOut;
  while (pool.State() != Quendrix::Pooling::Pool::STATE::READY) world.Step();
  bench::AllocationScope allocations;
  for (auto _ : state) {
    Quendrix::Pooling::IPoolObject* obj = pool.GetObject();
    obj->Recycle();
    benchmark::DoNotOptimize(obj);
  }
  ReportAllocations(state, allocations);
}
BENCHMARK(BM_PoolTakeAndReturn);

void BM_FormatTimeLabel(benchmark::State& state) {
  std::string label;
  // Reserved ahead of the scope, so that growing the label to its usual length isn't counted.
  label.reserve(32);
  int millis = 0;
  bench::AllocationScope allocations;
  for (auto _ : state) {
    millis += 16;
    // At 61232 ms the arguments are 1 minute, 1 second, 2 tenths, the constant 4 and 61.232
    // seconds.
    platform::core::FormatTo(label, "{0:D2}:{1:D2}:{2:D2} x{3} {4:F2}", millis / 60000, millis % 60000 / 1000,
                             millis % 1000 / 100, 4, float(millis) * 0.001f);
    benchmark::DoNotOptimize(label.data());
  }
  ReportAllocations(state, allocations);
}
BENCHMARK(BM_FormatTimeLabel);

}  // namespace

BENCHMARK_MAIN();
