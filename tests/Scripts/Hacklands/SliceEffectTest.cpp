// The blade's flash: placed and turned along the newest segment, shown for
// its time in real time, restarted by a new slice, with its sounds and shake.
#include <gtest/gtest.h>

#include <cmath>

#include "Quendrix/Scripts/Core/TheTime.h"
#include "Quendrix/Scripts/DataAssets/AudioEvent.h"
#include "Scripts/Hacklands/Nudge.h"
#include "Scripts/Hacklands/SliceEffect.h"
#include "Scripts/Slice/SliceSegmentVariable.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Transform.h"
#include "tests/support/HeadlessWorld.h"

namespace Hacklands {
namespace {

using platform::core::Vec3;
using Quendrix::DataAssets::AudioEvent;

class SliceEffectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.Create("Clock").AddComponent<Quendrix::Core::TheTime>();
    auto& o = world.Create("Flash");
    effect = &o.AddComponent<SliceEffect>();
    auto& picture = world.Create("Picture", &o.GetTransform());
    effect->_renderer = &picture.AddComponent<platform::render::SpriteRenderer>();
    effect->_nudge = &o.AddComponent<Nudge>();
    effect->_nudge->_anchor = &o.GetTransform();
    effect->_nudge->_objectToNudge = &picture.GetTransform();
    effect->_sliceSegment = &segment;
    effect->_sliceSound = &slice;
    effect->_goreSounds = {&gore[0], &gore[1]};
    for (AudioEvent* e : {&slice, &gore[0], &gore[1]})
      e->OnPlay.AddOwned([this, e](AudioEvent*) {
        (e == &slice ? slices : gores) += 1;
        return 0;
      });
    world.Step();
  }
  void TearDown() override { Quendrix::Core::TheTime::ResetForTests(); }

  void Slice(Vec3 start, Vec3 end) {
    Quendrix::Slicer::SliceSegment s;
    s.NearStart = start;
    s.NearEnd = end;
    segment.SetValue(s);
  }

  Quendrix::Slicer::SliceSegmentVariable segment;
  AudioEvent slice, gore[2];
  int slices = 0, gores = 0;
  testing_support::HeadlessWorld world;
  SliceEffect* effect = nullptr;
};

TEST_F(SliceEffectTest, FlashLiesAlongTheStrokeAndHidesAfterItsRealTime) {
  EXPECT_FALSE(effect->_renderer->Enabled());
  Slice({0, 0, 5}, {1, 1, 6});  // a stroke at 45 degrees: the picture's own diagonal
  world.Step();
  EXPECT_EQ(effect->_state, SliceEffect::STATE::VISIBLE);
  EXPECT_TRUE(effect->_renderer->Enabled());
  EXPECT_EQ(effect->GetTransform().Position(), Vec3(1, 1, 5.6f));
  EXPECT_NEAR(effect->GetTransform().EulerAngles().z, 0, 1e-3f);
  EXPECT_EQ(slices, 1);
  EXPECT_EQ(gores, 1);
  EXPECT_EQ(effect->_nudge->_direction, Vec3(-1, -1, -1));
  EXPECT_EQ(effect->_nudge->_amplitude, 0.05f);
  EXPECT_EQ(effect->_nudge->_frequency, 3);

  // Slow motion does not lengthen the flash: 0.2 s of real time is 12 frames.
  Quendrix::Core::TheTime::SetScale(0.5f);
  world.Step(11);
  EXPECT_TRUE(effect->_renderer->Enabled());
  world.Step(2);
  EXPECT_FALSE(effect->_renderer->Enabled());
  EXPECT_EQ(effect->_state, SliceEffect::STATE::IDLE);
  Quendrix::Core::TheTime::SetScale(1);
}

TEST_F(SliceEffectTest, ASliceWhileVisibleMovesTheFlashAndStartsItsTimeAgain) {
  Slice({0, 0, 5}, {1, 0, 5});
  world.Step(8);
  Slice({0, 0, 5}, {0, -2, 5});  // straight down: -90 - 45 degrees
  world.Step();
  EXPECT_EQ(effect->GetTransform().Position(), Vec3(0, -2, 4.6f));
  EXPECT_NEAR(effect->GetTransform().EulerAngles().z, 225, 1e-3f);
  world.Step(10);
  EXPECT_TRUE(effect->_renderer->Enabled());
  EXPECT_EQ(slices, 2);
  EXPECT_EQ(gores, 2);
}

TEST_F(SliceEffectTest, TheFlashShakesAgainstTheStrokeAndComesToRestOnItsAnchor) {
  world.Step();                // the clock publishes 1/60 s frames from now on
  effect->_nudge->_speed = 4;  // a quarter-second shake
  Slice({0, 0, 5}, {2, 0, 5});
  world.Step(3);
  const Vec3 anchor = effect->GetTransform().Position();
  const Vec3 offset = effect->_renderer->GetTransform().Position() - anchor;
  // Off the anchor along the stroke's line only.
  EXPECT_GT(std::abs(offset.x), 0.01f);
  EXPECT_NEAR(offset.y, 0, 1e-5f);
  EXPECT_NEAR(offset.z, 0, 1e-5f);
  world.Step(15);
  EXPECT_EQ(effect->_nudge->_percentage, 1);
  EXPECT_NEAR(platform::core::Length(effect->_renderer->GetTransform().Position() - anchor), 0, 1e-5f);
}

}  // namespace
}  // namespace Hacklands
