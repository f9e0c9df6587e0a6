/*
 * Checks that a cache can bring back a recorded character joint, either by writing into the live
 * joint or by building a new one on the same object. A single cache passes through a changed
 * joint, a destroyed joint and an object about to go, in that order, because each stage needs what
 * the previous one left. ExpectSame does the comparison after both successful restores.
 */
#include <gtest/gtest.h>

#include "Scripts/DismemberDoll/JointCaches/JointCache.h"
#include "platform/physics/RigidBody.h"
#include "tests/support/HeadlessWorld.h"

namespace Quendrix::DismemberDoll {
namespace {

using platform::physics::CharacterJoint;
using platform::physics::CharacterJointSettings;

// Compares field by field, so a property is guarded only if it is listed here and given a telling
// value in the test. Extend both when the settings gain a field.
void ExpectSame(const CharacterJointSettings& a, const CharacterJointSettings& b) {
  EXPECT_EQ(a.connectedBody, b.connectedBody);
  EXPECT_EQ(a.anchor, b.anchor);
  EXPECT_EQ(a.connectedAnchor, b.connectedAnchor);
  EXPECT_EQ(a.autoConfigureConnectedAnchor, b.autoConfigureConnectedAnchor);
  EXPECT_EQ(a.axis, b.axis);
  EXPECT_EQ(a.swingAxis, b.swingAxis);
  for (auto [x, y] : {std::pair{a.lowTwistLimit, b.lowTwistLimit},
                      {a.highTwistLimit, b.highTwistLimit},
                      {a.swing1Limit, b.swing1Limit},
                      {a.swing2Limit, b.swing2Limit}}) {
    EXPECT_EQ(x.limit, y.limit);
    EXPECT_EQ(x.bounciness, y.bounciness);
    EXPECT_EQ(x.contactDistance, y.contactDistance);
  }
  for (auto [x, y] : {std::pair{a.twistLimitSpring, b.twistLimitSpring}, {a.swingLimitSpring, b.swingLimitSpring}}) {
    EXPECT_EQ(x.spring, y.spring);
    EXPECT_EQ(x.damper, y.damper);
  }
  EXPECT_EQ(a.enableProjection, b.enableProjection);
  EXPECT_EQ(a.projectionDistance, b.projectionDistance);
  EXPECT_EQ(a.projectionAngle, b.projectionAngle);
  EXPECT_EQ(a.breakForce, b.breakForce);
  EXPECT_EQ(a.breakTorque, b.breakTorque);
  EXPECT_EQ(a.enableCollision, b.enableCollision);
  EXPECT_EQ(a.enablePreprocessing, b.enablePreprocessing);
  EXPECT_EQ(a.massScale, b.massScale);
  EXPECT_EQ(a.connectedMassScale, b.connectedMassScale);
}

TEST(JointCacheTest, RestoresEveryPropertyOnTheRecordedObject) {
  testing_support::HeadlessWorld world;
  auto& other = world.Create("Other").AddComponent<platform::physics::RigidBody>();
  auto& object = world.Create("Limb");
  CharacterJointSettings s;
  s.connectedBody = &other;
  s.anchor = {0.1f, 0.2f, 0.3f};
  s.connectedAnchor = {1, 2, 3};
  s.autoConfigureConnectedAnchor = false;
  s.axis = {0, 0, 1};
  s.swingAxis = {1, 0, 0};
  // The four limits and two springs carry different numbers, so a cache that swapped two of them
  // would fail, and the printed value shows which limit is meant.
  s.lowTwistLimit = {-33, 0.1f, 0.2f};
  s.highTwistLimit = {44, 0.3f, 0.4f};
  s.swing1Limit = {55, 0.5f, 0.6f};
  s.swing2Limit = {66, 0.7f, 0.8f};
  s.twistLimitSpring = {5, 6};
  s.swingLimitSpring = {7, 8};
  s.enableProjection = true;
  s.projectionDistance = 0.25f;
  s.projectionAngle = 45;
  s.breakForce = 1000;
  s.breakTorque = 2000;
  s.enableCollision = true;
  s.enablePreprocessing = false;
  s.massScale = 2;
  s.connectedMassScale = 3;
  auto* joint = &object.AddComponent<CharacterJoint>(s);

  JointCache cache;
  cache.Cache(joint);
  // The owner is recorded besides the joint because it is where a new joint goes once the old one
  // is destroyed.
  EXPECT_EQ(cache._gameObject, &object);

  // Into the live joint after it was changed, and into a new one after it was destroyed.
  joint->SetSettings(CharacterJointSettings{});
  // The same pointer comes back: a joint that still exists is overwritten, not joined by a second
  // one.
  ASSERT_EQ(cache.Restore(), joint);
  ExpectSame(joint->Settings(), s);
  world.Scene().Destroy(*joint);
  // Lets the destruction take effect, so the next Restore has to build a joint instead of writing
  // into the old one.
  world.Step();
  CharacterJoint* rebuilt = cache.Restore();
  ASSERT_NE(rebuilt, nullptr);
  ExpectSame(rebuilt->Settings(), s);

  // Having recorded null, this cache has no joint to write to and no object to build on.
  JointCache empty;
  empty.Cache(nullptr);
  EXPECT_EQ(empty.Restore(), nullptr);
  world.Scene().Destroy(object);
  // No step has run since Destroy, so the object still exists but is marked; Restore must not add
  // a joint to it.
  EXPECT_EQ(cache.Restore(), nullptr);  // the object is going
}

}  // namespace
}  // namespace Quendrix::DismemberDoll
