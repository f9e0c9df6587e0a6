// The busiest wave of the classic mode played headless: launches, ragdoll
// physics, scripted strokes through the slicer and scoring, one frame per
// iteration. Reports the median and 99th percentile frame time and the heap
// allocations per frame once every pool is warm. The second run strokes
// above the flights, so it scans every frame but never cuts: the cost of
// launching, flying, scanning and recycling alone.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "bench/support/CountingAllocator.h"
#include "tests/integration/Rules/RulesWorld.h"
#include "tests/support/ShippedModes.h"

namespace {

using rules_integration::RulesWorld;
using rules_integration::Vec3;

constexpr int kStrokeEvery = 15;  // frames between the starts of two strokes
constexpr int kStrokeFrames = 8;
constexpr int kWarmUpFrames = 60 * 150;  // long enough for every prop to have shown each of its hit effects once

// Sweeps across the whole view at heights where zombies peak, in turn, or
// along the top edge, above every flight.
void Stroke(RulesWorld& w, long frame, bool cut) {
  static constexpr float kHeights[] = {0.5f, 2.0f, 1.2f, 3.0f, -0.5f};
  const float y = cut ? kHeights[(frame / kStrokeEvery) % std::size(kHeights)] : 5.4f;
  const bool leftToRight = (frame / kStrokeEvery) % 2 == 0;
  const Vec3 a(-3.4f, y, 0), b(3.4f, y + 0.6f, 0);
  w.script.MouseStroke(w.Screen(leftToRight ? a : b), w.Screen(leftToRight ? b : a), kStrokeFrames);
}

void Frame(RulesWorld& w, long frame, bool cut) {
  if (frame % kStrokeEvery == 0) Stroke(w, frame, cut);
  w.world.Step();
}

void BM_BusiestWave(benchmark::State& state) {
  const bool cut = state.range(0) != 0;
  RulesWorld w(testing_support::kClassicMode, 7);
  w.WarmUp();
  auto* multiplier = w.world.engine.Assets().Find<Quendrix::Variables::IntVariable>(content::kCurrentMultiplier);
  w.field.waves->Go();
  long frame = 0;
  // Reach the last wave and keep it: the score manager's own steps only raise the multiplier further.
  for (; frame < kWarmUpFrames; ++frame) {
    if (multiplier->Value() < 6) multiplier->SetValue(6);
    Frame(w, frame, cut);
  }
  std::vector<double> times;
  times.reserve(size_t(state.max_iterations) + 1);
  bench::AllocationScope allocations;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    Frame(w, frame++, cut);
    times.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
  }
  const double allocated = double(allocations.Count());
  std::sort(times.begin(), times.end());
  state.counters["median_us"] = times[times.size() / 2];
  state.counters["p99_us"] = times[std::min(times.size() - 1, times.size() * 99 / 100)];
  state.counters["allocs_per_frame"] = allocated / double(state.iterations());
  state.counters["score"] =
      w.world.engine.Assets().Find<Quendrix::Variables::IntVariable>(content::kCurrentScore)->Value();
  state.counters["zombies_in_flight"] = double(w.field.zombiePool->InUse().size());
}
BENCHMARK(BM_BusiestWave)->ArgName("cutting")->Arg(1)->Arg(0)->Iterations(3600)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
