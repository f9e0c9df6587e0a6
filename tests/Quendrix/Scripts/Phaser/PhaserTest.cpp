/*
 * Runs phasers frame by frame with a fixed time step and checks the sine values they publish. Each
 * channel gives offset + amplitude * sin(angle + shift), with the shift in degrees, and its angle
 * grows by frequency times the frame time after the value is published. State changes take a frame
 * of their own, so the step counts in the tests include one frame without a value for each start.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Quendrix/Scripts/Phaser/Phaser.h"
#include "tests/Quendrix/Scripts/TransformTools/ClockedWorld.h"

namespace Quendrix::Phaser {
namespace {

using TransformTools::ClockedWorld;

Channel MakeChannel(float amplitude, float offset, float frequency, float shift) {
  Channel c;
  c.Amplitude = amplitude;
  c.Offset = offset;
  c.Frequency = frequency;
  c.Shift = shift;
  return c;
}

class PhaserTest : public ::testing::Test {
 protected:
  Phaser& Make(std::vector<Channel> channels) {
    Phaser& p = world.Create("Phaser").AddComponent<Phaser>();
    p._channels = std::move(channels);
    // Copies the values out, because the span only views data that belongs to the phaser.
    p.OnPhase.AddOwned([this](std::span<const float> v) { published.emplace_back(v.begin(), v.end()); });
    world.Step();  // LIMBO -> OFF
    return p;
  }

  ClockedWorld world;
  std::vector<std::vector<float>> published;
};

TEST_F(PhaserTest, AConstantChannelPublishesItsValueEveryFrame) {
  Phaser& p = Make({MakeChannel(2, 1, 0, 90)});
  EXPECT_EQ(p.State(), Phaser::STATE::OFF);
  p.Go();
  world.Step();  // OFF -> ON
  world.Step(3);
  ASSERT_EQ(published.size(), 3u);
  // With frequency 0 the angle never moves, so each value is 1 + 2 * sin(90 degrees) = 3.
  for (const auto& values : published) EXPECT_NEAR(values[0], 3.0f, 1e-6f);
}

TEST_F(PhaserTest, ValuesStartAtTheShiftAndAdvanceByTheFrameTime) {
  Phaser& p = Make({MakeChannel(1, 0, 2, 30), MakeChannel(3, 1, 1, 0)});
  p.Go();
  // One frame to turn on and two that publish. The first value is taken at angle 0, the second one
  // step later.
  world.Step(3);
  ASSERT_EQ(published.size(), 2u);
  const float shift = 30 * 0.017453292f, dt = ClockedWorld::kDt;
  EXPECT_NEAR(published[0][0], std::sin(shift), 1e-6f);
  EXPECT_NEAR(published[0][1], 1.0f, 1e-6f);
  EXPECT_NEAR(published[1][0], std::sin(2 * dt + shift), 1e-5f);
  EXPECT_NEAR(published[1][1], 1 + 3 * std::sin(dt), 1e-5f);
  EXPECT_NEAR(p.GetAngle(1), 2 * dt, 1e-6f);
  // There are two channels, so index 2 is out of range and gives 0.
  EXPECT_EQ(p.GetAngle(2), 0.0f);
}

TEST_F(PhaserTest, StopKeepsTheAnglesAndRestartGoesBackToZero) {
  Phaser& p = Make({MakeChannel(1, 0, 1, 0)});
  p.Go();
  world.Step(5);  // ON, four values
  p.Stop();
  world.Step(3);
  const float stopped = p.GetAngle(0);
  // Five frames make one start and four steps. The three frames after Stop add nothing, not even
  // the one that takes the stop.
  EXPECT_NEAR(stopped, 4 * ClockedWorld::kDt, 1e-6f);
  EXPECT_EQ(p.State(), Phaser::STATE::OFF);

  p.Go();
  world.Step(2);
  // Go resumes from the kept angle: of the two frames one is the start, so a single step is added.
  EXPECT_NEAR(p.GetAngle(0), stopped + ClockedWorld::kDt, 1e-6f);

  // Restart on a stopped phaser: angles back to 0 and running again.
  p.Stop();
  world.Step();
  p.Restart();
  // One frame is enough to take the restart from off to on, with no value published yet.
  world.Step();
  EXPECT_EQ(p.State(), Phaser::STATE::ON);
  EXPECT_EQ(p.GetAngle(0), 0.0f);
  published.clear();
  world.Step();
  ASSERT_EQ(published.size(), 1u);
  EXPECT_NEAR(published[0][0], 0.0f, 1e-6f);
}

TEST_F(PhaserTest, RestartWhileOnPublishesNothingThatFrame) {
  Phaser& p = Make({MakeChannel(1, 0, 1, 0)});
  p.Go();
  world.Step(4);
  published.clear();
  p.Restart();
  world.Step();
  // The restart uses up the frame: the angle is reset without publishing, and 0 becomes the first
  // value of the next frame.
  EXPECT_TRUE(published.empty());
  EXPECT_EQ(p.GetAngle(0), 0.0f);
}

TEST_F(PhaserTest, UnscaledTimeIgnoresTheTimeScale) {
  Phaser& scaled = Make({MakeChannel(1, 0, 1, 0)});
  Phaser& unscaled = Make({MakeChannel(1, 0, 1, 0)});
  unscaled.UnscaledTime = true;
  Core::TheTime::SetScale(0.5f);
  world.Step();  // the clock publishes the slowed frame
  scaled.Go();
  unscaled.Go();
  // Of the eleven frames the first turns the phasers on, leaving ten steps: at scale 0.5 the
  // scaled angle reaches half of the unscaled one.
  world.Step(11);
  EXPECT_NEAR(scaled.GetAngle(0), 10 * ClockedWorld::kDt * 0.5f, 1e-5f);
  EXPECT_NEAR(unscaled.GetAngle(0), 10 * ClockedWorld::kDt, 1e-5f);
}

}  // namespace
}  // namespace Quendrix::Phaser
