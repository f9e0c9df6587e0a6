/*
 * Drives RunHeadless on a fresh engine per case and compares the returned totals with what the
 * engine and the callbacks saw. A probe system inside the engine logs the clock at each frame's
 * end and can end the run early through Quit. The cases cover the fixed step, early quitting, huge
 * and non-positive frame counts, and durations supplied by a hook.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "platform/app/HeadlessLoop.h"
#include "platform/scene/Engine.h"

namespace {

using platform::app::HeadlessSettings;
using platform::app::RunHeadless;
using platform::scene::Engine;

// Records the real and game time each frame reached, and quits on request.
struct Probe : platform::scene::EngineSystem {
  void OnFrameEnd(Engine& engine) override {
    realTimes.push_back(engine.Time().RealTime());
    // The size already includes the current frame, so quitAfter = 3 quits at the end of the third
    // frame, which still counts as run. Zero leaves the engine running.
    if (quitAfter > 0 && int64_t(realTimes.size()) == quitAfter) engine.Quit();
  }
  std::vector<double> realTimes;
  int64_t quitAfter = 0;
};

TEST(HeadlessLoop, RunsTheFramesWithTheFixedStepAndCallsBeforeEachFrame) {
  Engine engine;
  auto& probe = engine.AddSystem<Probe>();
  HeadlessSettings settings;
  settings.frames = 5;
  settings.frameSeconds = 0.25;
  std::vector<int64_t> before;
  const auto result = RunHeadless(engine, settings, [&](int64_t frame) {
    // Called ahead of the frame: the engine has run `frame` frames so far.
    EXPECT_EQ(int64_t(probe.realTimes.size()), frame);
    before.push_back(frame);
  });
  EXPECT_EQ(result.frames, 5);
  EXPECT_EQ(before, (std::vector<int64_t>{0, 1, 2, 3, 4}));
  // Five steps of 0.25 s give 1.25, which binary floating point holds exactly.
  EXPECT_DOUBLE_EQ(result.realSeconds, 1.25);
  EXPECT_DOUBLE_EQ(result.gameSeconds, 1.25);
  EXPECT_EQ(result.cost.Count(), 5u);
  EXPECT_GE(result.cost.Worst(), 0);
  // Stops the test here on a wrong size, since back() on an empty vector is undefined.
  ASSERT_EQ(probe.realTimes.size(), 5u);
  EXPECT_DOUBLE_EQ(probe.realTimes.back(), 1.25);
}

TEST(HeadlessLoop, StopsAsSoonAsTheEngineQuits) {
  Engine engine;
  engine.AddSystem<Probe>().quitAfter = 3;
  HeadlessSettings settings;
  settings.frames = 100;
  const auto result = RunHeadless(engine, settings);
  EXPECT_EQ(result.frames, 3);
  EXPECT_EQ(result.cost.Count(), 3u);
}

// The loop keeps its figures in constant memory: a count far beyond any memory
// starts as readily as a short one and runs until the engine quits.
TEST(HeadlessLoop, AnyFrameCountRunsUntilTheEngineQuits) {
  // The first count already exceeds 32 bits; the last is the largest int64_t, so adding even one
  // to it would overflow.
  for (int64_t frames : {int64_t(4'000'000'000), int64_t(1) << 40, std::numeric_limits<int64_t>::max()}) {
    Engine engine;
    engine.AddSystem<Probe>().quitAfter = 3;
    HeadlessSettings settings;
    settings.frames = frames;
    const auto result = RunHeadless(engine, settings);
    EXPECT_EQ(result.frames, 3) << frames;
    EXPECT_EQ(result.cost.Count(), 3u) << frames;
  }
}

TEST(HeadlessLoop, NoFramesForZeroOrNegativeCounts) {
  for (int64_t frames : {int64_t(0), int64_t(-5)}) {
    Engine engine;
    HeadlessSettings settings;
    settings.frames = frames;
    const auto result = RunHeadless(engine, settings);
    EXPECT_EQ(result.frames, 0) << frames;
    EXPECT_EQ(result.realSeconds, 0) << frames;
  }
}

TEST(HeadlessLoop, FrameDurationsComeFromTheHookWhenGiven) {
  Engine engine;
  HeadlessSettings settings;
  settings.frames = 3;
  settings.frameSeconds = 0.5;
  std::vector<double> proposed;
  double next = 0.1;
  // The hook receives the configured 0.5 each time, but its return value sets the frame's length:
  // 0.1, 0.2, then 0.3, totalling 0.6 instead of 1.5.
  settings.frameSecondsOf = [&](double step) {
    proposed.push_back(step);
    const double d = next;
    next += 0.1;
    return d;
  };
  const auto result = RunHeadless(engine, settings);
  EXPECT_EQ(proposed, (std::vector<double>{0.5, 0.5, 0.5}));
  // Repeatedly adding 0.1 rounds in binary, hence the tolerance.
  EXPECT_NEAR(result.realSeconds, 0.1 + 0.2 + 0.3, 1e-9);
}

}  // namespace
