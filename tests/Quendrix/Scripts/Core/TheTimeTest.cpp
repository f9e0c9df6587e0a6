/*
 * Drives TheTime through a headless world and checks the frame times it publishes, how it passes
 * the time scale to the engine, and what stays when no clock is running. The scale and the delta
 * times are static, so they outlive a single component or world; tests create a clock, step the
 * world by a chosen frame time and then read the statics.
 */
#include <gtest/gtest.h>

#include <limits>

#include "Quendrix/Scripts/Core/TheTime.h"
#include "tests/support/HeadlessWorld.h"

namespace Quendrix::Core {
namespace {

class TheTimeTest : public ::testing::Test {
 protected:
  // The static values would otherwise carry over from one test to the next, so they are reset on
  // both sides.
  void SetUp() override { TheTime::ResetForTests(); }
  void TearDown() override { TheTime::ResetForTests(); }
};

TEST_F(TheTimeTest, ClampsFrameTimes) {
  struct Case {
    float scale;
    double frame;
    float delta, unscaled;
  };
  const float tiny = std::numeric_limits<float>::denorm_min();
  // The limit applies to real time before scaling. With scale 0.5 and a frame of 0.1, the frame
  // exceeds 0.0667 and is replaced by 0.0333, which scales to 0.01665; limiting the scaled 0.05
  // instead would have let it through.
  const Case cases[] = {
      {1, 0.016, 0.016f, 0.016f},
      {1, 0.2, 0.0333f, 0.0333f},
      {0.5f, 0.016, 0.008f, 0.016f},
      {0.5f, 0.1, 0.01665f, 0.0333f},
      {1, 0.0667, 0.0667f, 0.0667f},  // exactly the limit is accepted
      {tiny, 0.016, 0, 0.016f},       // paused: real time goes on
      {0, 0.016, 0, 0.016f},
      {1, -0.01, 0.0333f, 0.0333f},  // a clock that stepped back gives one default step
      {0.5f, -0.01, 0.01665f, 0.0333f},
  };
  for (const auto& c : cases) {
    testing_support::HeadlessWorld world;
    world.Create("clock").AddComponent<TheTime>();
    TheTime::SetScale(c.scale);
    world.Step(1, c.frame);
    EXPECT_NEAR(TheTime::DeltaTime(), c.delta, 1e-6f) << c.scale << " " << c.frame;
    EXPECT_NEAR(TheTime::UnscaledDeltaTime(), c.unscaled, 1e-6f) << c.scale << " " << c.frame;
    EXPECT_GE(world.engine.Time().RealTime(), 0) << c.frame;  // the running times never go back
    EXPECT_GE(world.engine.Time().GameTime(), 0) << c.frame;
  }
}

TEST_F(TheTimeTest, UpdatesReadThePreviousFramesValues) {
  struct Reader : platform::scene::SceneComponent {
    float seen = -1;
    void OnUpdate() override { seen = TheTime::DeltaTime(); }
  };
  testing_support::HeadlessWorld world;
  auto& o = world.Create("o");
  o.AddComponent<TheTime>();
  // Reader still sees the old value although the clock was added to the object first: the new
  // delta is published only after this update has run.
  auto& reader = o.AddComponent<Reader>();
  world.Step(1, 0.02);
  EXPECT_FLOAT_EQ(reader.seen, TheTime::DEFAULT_DELTA_TIME);
  world.Step(1, 0.01);
  EXPECT_FLOAT_EQ(reader.seen, 0.02f);
}

TEST_F(TheTimeTest, ScaleReachesTheEngineAndNotifiesEveryWrite) {
  testing_support::HeadlessWorld world;
  int notified = 0;
  TheTime::OnTimeScale.AddOwned([&] { ++notified; });
  auto& clock = world.Create("clock").AddComponent<TheTime>();
  TheTime::SetScale(0.5f);
  TheTime::SetScale(0.5f);
  EXPECT_EQ(world.engine.Time().TimeScale(), 0.5f);
  EXPECT_EQ(notified, 2);

  // Without a clock component the write is kept for the next one.
  world.Scene().Destroy(clock.Object());
  world.Step();
  TheTime::SetScale(1);
  EXPECT_EQ(notified, 3);
  EXPECT_EQ(world.engine.Time().TimeScale(), 0.5f);
  // The new clock hands the kept scale of 1 to the engine as soon as it is added, without a step.
  world.Create("clock again").AddComponent<TheTime>();
  EXPECT_EQ(world.engine.Time().TimeScale(), 1.0f);
}

TEST_F(TheTimeTest, ValuesKeepWithoutAClockAndTargetFrameRate) {
  testing_support::HeadlessWorld world;
  auto& clock = world.Create("clock").AddComponent<TheTime>();
  // Zero means no request, so the engine keeps its platform default.
  clock.TargetFrameRate = 0;
  const int platformDefault = world.engine.Time().TargetFrameRate();
  world.Step(1, 0.01);
  EXPECT_EQ(world.engine.Time().TargetFrameRate(), platformDefault);
  clock.SetEnabled(false);
  world.Step(1, 0.05);
  // The 0.05 frame passed while the clock was disabled, so the value of the last measured frame
  // remains.
  EXPECT_FLOAT_EQ(TheTime::DeltaTime(), 0.01f);

  auto& second = world.Create("second").AddComponent<TheTime>();
  second.TargetFrameRate = 30;
  world.Step();
  EXPECT_EQ(world.engine.Time().TargetFrameRate(), 30);
}

}  // namespace
}  // namespace Quendrix::Core
