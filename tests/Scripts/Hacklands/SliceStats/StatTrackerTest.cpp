/*
 * Raises a body part's slice event by hand and checks what a tracker adds to its stat. The tracker
 * subscribes on its first stepped frame, so a raise before that is not counted, and its
 * destruction has to end the subscription.
 */
#include <gtest/gtest.h>

#include "Scripts/DismemberDoll/BodyPart.h"
#include "Scripts/Hacklands/SliceStats/SliceStat.h"
#include "Scripts/Hacklands/SliceStats/StatTracker.h"
#include "platform/scene/Scene.h"
#include "tests/support/HeadlessWorld.h"

namespace Hacklands {
namespace {

using Quendrix::DismemberDoll::BodyPart;

TEST(StatTracker, CountsEverySliceOfItsPartFromTheFirstFrameUntilDestroyed) {
  testing_support::HeadlessWorld world;
  SliceStat stat;
  auto& object = world.Create("arm");
  auto& part = object.AddComponent<BodyPart>();
  auto& tracker = world.Create("tracker").AddComponent<StatTracker>();
  tracker._bodyPart = &part;
  tracker._stat = &stat;

  part.OnSliced.Invoke(part);  // before its first frame: not yet listening
  world.Step();
  part.OnSliced.Invoke(part);
  part.OnSliced.Invoke(part);
  EXPECT_EQ(stat.CurrentAmount(), 2);

  // The part outlives the tracker here, so a subscription left behind would call into a destroyed
  // component; the listener count of zero rules that out.
  world.Scene().Destroy(tracker.Object());
  world.Step();
  part.OnSliced.Invoke(part);
  EXPECT_EQ(stat.CurrentAmount(), 2);
  EXPECT_EQ(part.OnSliced.Count(), 0u);
}

TEST(StatTracker, WithoutACounterOrAPartItDoesNothing) {
  testing_support::HeadlessWorld world;
  auto& part = world.Create("arm").AddComponent<BodyPart>();
  auto& tracker = world.Create("tracker").AddComponent<StatTracker>();
  tracker._bodyPart = &part;
  world.Create("lonely").AddComponent<StatTracker>();
  world.Step();
  part.OnSliced.Invoke(part);
  // The tracker with a part but no stat still subscribes and must survive the raise; the lonely
  // one has no part and adds no listener.
  EXPECT_EQ(part.OnSliced.Count(), 1u);
}

}  // namespace
}  // namespace Hacklands
