// The effects of play, as the game scene builds them: a frame that places a
// splat from the pool, a frame with a new slice flash, frames of HUD
// messages fading, frames of score floaters flying, and showing one
// message. Heap allocations are reported per frame (or per message); once
// warm a frame must allocate nothing. A floater is made per score event and
// that making is counted on its own.
#include <benchmark/benchmark.h>

#include "Quendrix/Scripts/DataAssets/TextItem.h"
#include "bench/support/CountingAllocator.h"
#include "tests/integration/EffectsStage.h"

namespace {

using effects_testing::EffectsStage;
using platform::core::Vec3;

// Times `step` once an iteration and reports the heap allocations it makes,
// per iteration, as counter `name`. With `every`, `between` runs first on
// iterations 0, every, 2 * every, ..., neither timed nor counted.
template <typename Step, typename Between>
void MeasureAllocations(benchmark::State& state, const char* name, Step step, int every, Between between) {
  uint64_t allocations = 0;
  int iteration = 0;
  for (auto _ : state) {
    if (every > 0 && iteration++ % every == 0) {
      state.PauseTiming();
      between();
      state.ResumeTiming();
    }
    bench::AllocationScope scope;
    step();
    allocations += scope.Count();
  }
  state.counters[name] = benchmark::Counter(double(allocations) / double(state.iterations()));
}
template <typename Step>
void MeasureAllocations(benchmark::State& state, const char* name, Step step) {
  MeasureAllocations(state, name, step, 0, [] {});
}

const Quendrix::DataAssets::TextItem* Text(EffectsStage& stage, const char* id) {
  return stage.world.engine.Assets().Find<Quendrix::DataAssets::TextItem>(id);
}

void BM_SplatFrame(benchmark::State& state) {
  EffectsStage stage;
  stage.WarmUp();
  int i = 0;
  auto frame = [&] {
    stage.Cut({float(i % 5) - 2, float(i % 3), 0});
    stage.world.Step();
    ++i;
  };
  for (int k = 0; k < 40; ++k) frame();  // every splat of the pool placed at least once
  MeasureAllocations(state, "allocs/frame", frame);
}
BENCHMARK(BM_SplatFrame)->Unit(benchmark::kMicrosecond);

// A slice every frame: the flash moves, restarts its shake and plays its sounds.
void BM_SliceFlashFrame(benchmark::State& state) {
  EffectsStage stage;
  stage.WarmUp();
  int i = 0;
  auto frame = [&] {
    const float x = float(i++ % 7) * 0.3f - 1;
    stage.Slice({x, -1, -5}, {x + 0.5f, -0.6f, -5});
    stage.world.Step();
  };
  for (int k = 0; k < 60; ++k) frame();
  MeasureAllocations(state, "allocs/frame", frame);
}
BENCHMARK(BM_SliceFlashFrame)->Unit(benchmark::kMicrosecond);

void BM_MessagesFadingFrame(benchmark::State& state) {
  EffectsStage stage;
  stage.SetLanguage(1);  // the longer Russian texts
  stage.world.Step();
  auto* headShot = const_cast<Quendrix::DataAssets::TextItem*>(Text(stage, "msg.headshot"));
  auto* perfect = const_cast<Quendrix::DataAssets::TextItem*>(Text(stage, "msg.perfect"));
  auto show = [&] {
    stage.messages->ShowMessage(headShot);
    stage.messages->ShowMessage(perfect);
  };
  for (int k = 0; k < 120; ++k) {  // warm: every slot has laid out both texts
    if (k % 30 == 0) show();
    stage.world.Step();
  }
  // Every slot kept fading, with new messages outside the measured frames.
  MeasureAllocations(
      state, "allocs/frame", [&] { stage.world.Step(); }, 30, show);
}
BENCHMARK(BM_MessagesFadingFrame)->Unit(benchmark::kMicrosecond);

// Showing a message and the frame that lays it out.
void BM_ShowMessage(benchmark::State& state) {
  EffectsStage stage;
  stage.SetLanguage(4);  // German
  stage.world.Step();
  auto* headShot = const_cast<Quendrix::DataAssets::TextItem*>(Text(stage, "msg.headshot"));
  auto* extraTime = const_cast<Quendrix::DataAssets::TextItem*>(Text(stage, "msg.extra_time"));
  int k = 0;
  auto show = [&] {
    stage.messages->ShowMessage(k++ % 2 ? headShot : extraTime);
    stage.world.Step();
  };
  for (int i = 0; i < 16; ++i) show();  // warm: every slot has laid out both texts
  MeasureAllocations(state, "allocs/message", show);
}
BENCHMARK(BM_ShowMessage)->Unit(benchmark::kMicrosecond);

void BM_FloatersFlyingFrame(benchmark::State& state) {
  EffectsStage stage;
  stage.WarmUp();
  auto refill = [&] {
    for (int k = 0; k < 8; ++k) stage.Float({float(k) - 4, -3, 0}, k + 1, k % 3 + 1);
    stage.world.Step(2);
  };
  refill();
  stage.world.Step(60);  // the first floaters arrive and wait parked for the next
  // Floaters arrive and go; new ones come outside the measured frames.
  MeasureAllocations(
      state, "allocs/frame", [&] { stage.world.Step(); }, 40, refill);
}
BENCHMARK(BM_FloatersFlyingFrame)->Unit(benchmark::kMicrosecond);

// Taking a score floater and setting its texts, as the score manager does at
// every score event, once each of the floaters waiting has been used.
void BM_MakeScoreFloater(benchmark::State& state) {
  EffectsStage stage;
  stage.WarmUp();
  for (int i = 0; i < 32; ++i) stage.Float({0, -3, 0}, 5, 2);
  // Every 32 floaters, the floaters arrive and are parked again.
  MeasureAllocations(
      state, "allocs/floater",
      [&] {
        stage.Float({0, -3, 0}, 5, 2);
      },
      32, [&] { stage.world.Step(60); });
}
BENCHMARK(BM_MakeScoreFloater)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
