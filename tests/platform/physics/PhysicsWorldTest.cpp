#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <optional>
#include <vector>

#include "platform/physics/CharacterJoint.h"
#include "platform/physics/PhysicsInternals.h"
#include "platform/physics/PhysicsWorld.h"
#include "tests/support/BulletAllocations.h"
#include "tests/support/PhysicsWorldFixture.h"

namespace platform::physics {
namespace {

using core::Vec3;
using testing_support::PhysicsEventRecorder;
using testing_support::PhysicsWorldFixture;

TEST(PhysicsWorldTest, DroppedBodyFallsUnderGravityAndRestsOnTheFloor) {
  PhysicsWorldFixture w;
  w.StaticBox({0, -0.5f, 0}, {20, 1, 20});
  RigidBody& ball = w.Ball({0, 3, 0});
  w.Step(30);
  EXPECT_LT(ball.GetTransform().Position().y, 2.0f);  // falling, and the transform follows the body
  EXPECT_LT(ball.Velocity().y, -2.0f);
  w.Step(180);
  EXPECT_NEAR(ball.GetTransform().Position().y, 0.5f, 0.05f);
}

TEST(PhysicsWorldTest, DroppedBodyEntersTheTriggerOnceAndLeavesIt) {
  PhysicsWorldFixture w;
  auto& trigger = w.StaticBox({0, 2, 0}, {4, 1, 4}, true);
  auto& onTrigger = trigger.AddComponent<PhysicsEventRecorder>();
  RigidBody& ball = w.Ball({0, 5, 0});
  auto& onBall = ball.Object().AddComponent<PhysicsEventRecorder>();
  auto* ballCollider = ball.Object().GetComponent<Collider>();

  int framesInside = 0;
  for (int i = 0; i < 120; ++i) {
    w.Step();
    framesInside += onTrigger.enters > onTrigger.exits;
  }
  EXPECT_EQ(onTrigger.enters, 1);
  EXPECT_EQ(onTrigger.exits, 1);
  EXPECT_GT(framesInside, 3);
  EXPECT_EQ(onTrigger.lastEntered, ballCollider);
  EXPECT_EQ(onBall.enters, 1);
  EXPECT_EQ(onBall.exits, 1);
  EXPECT_EQ(onBall.lastEntered, trigger.GetComponent<Collider>());
  EXPECT_EQ(onBall.contacts, 0);  // a trigger never collides
  EXPECT_LT(ball.GetTransform().Position().y, 0);
}

TEST(PhysicsWorldTest, ContactEnterReachesBothObjectsOncePerTouch) {
  PhysicsWorldFixture w;
  auto& floor = w.StaticBox({0, -0.5f, 0}, {20, 1, 20});
  auto& onFloor = floor.AddComponent<PhysicsEventRecorder>();
  RigidBody& ball = w.Ball({0, 2, 0});
  auto& onBall = ball.Object().AddComponent<PhysicsEventRecorder>();
  w.Step(240);
  EXPECT_EQ(onBall.contacts, 1);
  EXPECT_EQ(onFloor.contacts, 1);
  EXPECT_EQ(onBall.lastContact.thisBody, &ball);
  EXPECT_EQ(onBall.lastContact.otherCollider, floor.GetComponent<Collider>());
  EXPECT_EQ(onBall.lastContact.otherBody, nullptr);
  EXPECT_GT(onBall.lastContact.normal.y, 0.9f);  // from the floor towards the ball
  EXPECT_LT(onFloor.lastContact.normal.y, -0.9f);
  EXPECT_LT(onBall.lastContact.relativeVelocity.y, 0);
}

TEST(PhysicsWorldTest, ColliderDisabledOrDestroyedInsideATriggerGivesItsExit) {
  PhysicsWorldFixture w;
  w.physics.SetGravity({0, 0, 0});
  auto& trigger = w.StaticBox({0, 0, 0}, {4, 4, 4}, true);
  auto& onTrigger = trigger.AddComponent<PhysicsEventRecorder>();
  RigidBody& a = w.Ball({0, 0, 0});
  RigidBody& b = w.Ball({1, 0, 0});
  // Physics walks only the manifolds it was told have points: removals must keep that list true.
  auto held = [&] { return PhysicsInternals::HeldMatchesManifolds(w.physics); };
  w.Step();
  ASSERT_EQ(onTrigger.enters, 2);
  EXPECT_TRUE(held());

  a.Object().GetComponent<Collider>()->SetEnabled(false);
  EXPECT_EQ(onTrigger.exits, 1);
  EXPECT_TRUE(held());
  w.Scene().Destroy(b.Object());
  w.Step();
  EXPECT_EQ(onTrigger.exits, 2);
  EXPECT_TRUE(held());

  a.Object().GetComponent<Collider>()->SetEnabled(true);
  w.Step();
  EXPECT_EQ(onTrigger.enters, 3);
  a.Object().SetActive(false);
  EXPECT_EQ(onTrigger.exits, 3);
  w.Step();
  EXPECT_TRUE(held());
}

TEST(PhysicsWorldTest, DisabledTriggerIsOutOfTriggersAndCastsUntilEnabledAgainWithItsNewSize) {
  PhysicsWorldFixture w;
  w.physics.SetGravity({0, 0, 0});
  auto& trigger = w.StaticBox({0, 0, 0}, {2, 2, 2}, true);
  auto& box = *trigger.GetComponent<BoxCollider>();
  auto& onTrigger = trigger.AddComponent<PhysicsEventRecorder>();
  RigidBody& ball = w.Ball({0, 0, 0});
  std::array<RaycastHit, 4> hits;
  auto castHits = [&] { return w.physics.RaycastAll({0, 0, -10}, {0, 0, 1}, 20, kAllLayers, hits); };
  w.Step();
  ASSERT_EQ(onTrigger.enters, 1);
  ASSERT_EQ(castHits(), 2);

  box.SetEnabled(false);
  EXPECT_EQ(onTrigger.exits, 1);
  EXPECT_EQ(castHits(), 1);
  EXPECT_EQ(hits[0].rigidBody, &ball);
  w.Step(3);
  EXPECT_EQ(onTrigger.enters, 1);  // the ball inside it is not met again while it is off

  // Grown while off: enabled again, it meets the ball it holds and casts see it at its new size.
  box.SetSize({8, 8, 8});
  ball.SetPosition({3, 0, 0});
  box.SetEnabled(true);
  w.Step();
  EXPECT_EQ(onTrigger.enters, 2);
  EXPECT_EQ(w.physics.RaycastAll({3.5f, 0, -10}, {0, 0, 1}, 20, kAllLayers, hits), 2);

  // One built switched off, as content builds it, is out of the world until it is switched on.
  w.Scene().BeginBuild();
  auto& late = w.Create("late trigger");
  late.GetTransform().SetPosition({3, 0, 0});
  auto& lateBox = late.AddComponent<BoxCollider>(BoxColliderSettings{.size = {1, 1, 1}, .isTrigger = true});
  lateBox.SetEnabled(false);
  auto& onLate = late.AddComponent<PhysicsEventRecorder>();
  w.Scene().EndBuild();
  auto lateHits = [&] { return w.physics.RaycastAll({3, 0, -10}, {0, 0, 1}, 20, kAllLayers, hits); };
  EXPECT_EQ(lateHits(), 2);  // the ball and the grown trigger around it
  w.Step(2);
  EXPECT_EQ(onLate.enters, 0);
  lateBox.SetEnabled(true);
  w.Step();
  EXPECT_EQ(onLate.enters, 1);
  EXPECT_EQ(lateHits(), 3);

  // Destroyed while off, it leaves nothing behind that a step or a cast could reach.
  box.SetEnabled(false);
  w.Scene().Destroy(box);
  w.Step(2);
  EXPECT_EQ(castHits(), 0);
  EXPECT_TRUE(PhysicsInternals::HeldMatchesManifolds(w.physics));
}

TEST(PhysicsWorldTest, ATriggerBuiltOnAnInactiveObjectComesIntoPlayWithoutAllocating) {
  PhysicsWorldFixture w;
  w.physics.SetGravity({0, 0, 0});
  w.Ball({0, 0, 0});
  w.Scene().BeginBuild();
  auto& gun = w.Create("gun");
  gun.AddComponent<BoxCollider>(BoxColliderSettings{.size = {1, 1, 1}, .isTrigger = true});
  auto& onGun = gun.AddComponent<PhysicsEventRecorder>();
  gun.SetActive(false);
  w.Scene().EndBuild();
  w.Step(2);
  EXPECT_EQ(onGun.enters, 0);

  // Its object and its place in the broadphase were made as the scene was built.
  {
    const testing_support::BulletAllocations allocations;
    gun.SetActive(true);
    EXPECT_EQ(allocations.Count(), 0);
  }
  w.Step();
  EXPECT_EQ(onGun.enters, 1);
}

TEST(PhysicsWorldTest, CollidersOfARemovedBodyStayBehindAsStatic) {
  PhysicsWorldFixture w;
  w.physics.SetGravity({0, 0, 0});
  RigidBody& body = w.Ball({0, 0, 0});
  auto& trigger = w.Create("trigger", &body.GetTransform());
  auto& triggerCollider = trigger.AddComponent<SphereCollider>(SphereColliderSettings{.isTrigger = true});
  auto& onTrigger = trigger.AddComponent<PhysicsEventRecorder>();
  auto& ballObject = body.Object();
  w.Scene().Destroy(body);
  w.Step(2);
  EXPECT_EQ(triggerCollider.AttachedRigidbody(), nullptr);
  EXPECT_EQ(ballObject.GetComponent<Collider>()->AttachedRigidbody(), nullptr);
  std::array<RaycastHit, 4> hits;
  EXPECT_EQ(w.physics.RaycastAll({0, 5, 0}, {0, -1, 0}, 10, kAllLayers, hits), 2);
  EXPECT_EQ(hits[0].rigidBody, nullptr);

  RigidBody& ball = w.Ball({3, 0, 0});  // a dynamic body still meets the trigger left behind
  ball.SetVelocity({-6, 0, 0});
  w.Step(30);
  EXPECT_EQ(onTrigger.enters, 1);
}

TEST(PhysicsWorldTest, TimeScaleScalesTheSteps) {
  struct Case {
    float scale;
    uint64_t steps;  // over 60 frames of 1/60 s
  };
  for (const Case c : {Case{1.0f, 60}, Case{0.5f, 30}, Case{1e-30f, 0}, Case{0.0f, 0}}) {
    PhysicsWorldFixture w;
    RigidBody& ball = w.Ball({0, 10, 0});
    w.engine.Time().SetTimeScale(c.scale);
    w.Step(60);
    EXPECT_EQ(w.physics.StepCount(), c.steps) << c.scale;
    if (c.steps == 0) {
      EXPECT_EQ(ball.GetTransform().Position().y, 10.0f);
    }
  }
}

TEST(PhysicsWorldTest, LongFramesAreCappedInSteps) {
  PhysicsWorldFixture w;
  w.Step(1, 1.0);
  EXPECT_EQ(w.physics.StepCount(), uint64_t(PhysicsSettings{}.maxStepsPerFrame));
}

TEST(PhysicsWorldTest, IgnoredLayersPassThroughEachOther) {
  PhysicsWorldFixture w;
  w.physics.IgnoreLayerCollision(3, 5);
  EXPECT_TRUE(w.physics.GetIgnoreLayerCollision(5, 3));
  EXPECT_FALSE(w.physics.GetIgnoreLayerCollision(3, 4));
  w.StaticBox({0, -0.5f, 0}, {20, 1, 20}, false, 3);
  RigidBody& ghost = w.Ball({0, 1, 0}, 5);
  RigidBody& solid = w.Ball({3, 1, 0}, 4);
  RigidBody& late = w.Ball({6, 6, 0}, 4);  // moved to the ignored layer while falling, before it meets the floor
  w.Step(10);
  late.Object().SetLayer(5);
  w.Step(110);
  EXPECT_LT(ghost.GetTransform().Position().y, -2.0f);
  EXPECT_NEAR(solid.GetTransform().Position().y, 0.5f, 0.05f);
  EXPECT_LT(late.GetTransform().Position().y, -2.0f);

  // Turning the pair back on applies to what already overlaps as well.
  w.physics.IgnoreLayerCollision(3, 5, false);
  w.Step(5);
  EXPECT_FALSE(w.physics.GetIgnoreLayerCollision(3, 5));
}

TEST(PhysicsWorldTest, KinematicBodyFollowsItsTransformAndIgnoresForces) {
  PhysicsWorldFixture w;
  RigidBody& body = w.Ball({0, 0, 0});
  body.SetKinematic(true);
  body.AddForce({0, 100, 0}, ForceMode::Impulse);
  w.Step(10);
  EXPECT_EQ(body.GetTransform().Position(), Vec3(0, 0, 0));

  body.GetTransform().SetPosition({2, 0, 0});
  w.Step();
  EXPECT_NEAR(body.Position().x, 2.0f, 1e-5f);
  EXPECT_NEAR(body.Velocity().x, 120.0f, 1e-2f);  // two metres in one step

  body.SetKinematic(false);
  body.SetVelocity({0, 0, 0});
  body.AddForce({0, 5, 0}, ForceMode::VelocityChange);
  w.Step();
  EXPECT_GT(body.GetTransform().Position().y, 0.05f);
}

TEST(PhysicsWorldTest, BodySwitchedToDynamicMeetsTheKinematicBodyItRestsOn) {
  // Two kinematic bodies make no pair; once one is dynamic the pair is found
  // at once, though neither moved: the ball rests on the platform and reports the touch.
  PhysicsWorldFixture w;
  auto& platformObject = w.Create("platform");
  platformObject.AddComponent<RigidBody>(RigidBodySettings{.isKinematic = true});
  platformObject.AddComponent<BoxCollider>(BoxColliderSettings{.size = {4, 1, 4}});
  RigidBody& ball = w.Ball({0, 0.99f, 0});
  auto& onBall = ball.Object().AddComponent<PhysicsEventRecorder>();
  ball.SetKinematic(true);
  w.Step(10);
  EXPECT_EQ(onBall.contacts, 0);

  ball.SetKinematic(false);
  w.Step(60);
  EXPECT_EQ(onBall.contacts, 1);
  EXPECT_NEAR(ball.GetTransform().Position().y, 1.0f, 0.05f);

  // Kinematic again, it stays put and touches nothing anew; dynamic once more, it rests again.
  ball.SetKinematic(true);
  w.Step(10);
  ball.SetKinematic(false);
  w.Step(60);
  EXPECT_NEAR(ball.GetTransform().Position().y, 1.0f, 0.05f);
}

TEST(PhysicsWorldTest, TransformSetFromOutsideTeleportsADynamicBody) {
  PhysicsWorldFixture w;
  RigidBody& body = w.Ball({0, 0, 0});
  body.SetUseGravity(false);
  body.SetVelocity({1, 0, 0});
  w.Step();
  body.GetTransform().SetPosition({10, 10, 10});
  w.Step();
  EXPECT_NEAR(body.GetTransform().Position().x, 10 + 1.0f / 60, 1e-4f);
  EXPECT_NEAR(body.GetTransform().Position().y, 10, 1e-4f);
}

TEST(PhysicsWorldTest, DragSlowsABody) {
  PhysicsWorldFixture w;
  RigidBody& free = w.Ball({0, 0, 0});
  RigidBody& dragged = w.Ball({0, 0, 5});
  for (RigidBody* b : {&free, &dragged}) {
    b->SetUseGravity(false);
    b->SetVelocity({4, 0, 0});
  }
  dragged.SetDrag(4);
  w.Step(60);
  EXPECT_NEAR(free.Velocity().x, 4, 1e-3f);
  EXPECT_LT(dragged.Velocity().x, 0.1f);
  EXPECT_GT(dragged.Velocity().x, 0.0f);
}

TEST(PhysicsWorldTest, ChildCollidersCompoundIntoTheBodyAbove) {
  PhysicsWorldFixture w;
  auto& root = w.Create("root");
  auto& body = root.AddComponent<RigidBody>();
  body.SetUseGravity(false);
  Collider* boxes[2];
  for (int i = 0; i < 2; ++i) {
    auto& child = w.Create("child", &root.GetTransform());
    child.GetTransform().SetLocalPosition({i == 0 ? 2.0f : -2.0f, 0, 0});
    child.SetLayer(i + 1);
    boxes[i] = &child.AddComponent<BoxCollider>();
  }
  auto& trigger = w.StaticBox({-2, 0, 3}, {1, 1, 1}, true);
  auto& onTrigger = trigger.AddComponent<PhysicsEventRecorder>();

  std::array<RaycastHit, 4> hits;
  for (int i = 0; i < 2; ++i) {
    const float x = i == 0 ? 2.0f : -2.0f;
    ASSERT_EQ(w.physics.RaycastAll({x, 5, 0}, {0, -1, 0}, 10, kAllLayers, hits), 1);
    EXPECT_EQ(hits[0].collider, boxes[i]);
    EXPECT_EQ(hits[0].rigidBody, &body);
    EXPECT_EQ(hits[0].transform, &root.GetTransform());
    EXPECT_NEAR(hits[0].distance, 4.5f, 1e-3f);
    // Each child keeps its own layer for casts.
    EXPECT_EQ(w.physics.RaycastAll({x, 5, 0}, {0, -1, 0}, 10, LayerBit(2 - i), hits), 0);
  }

  // The children move with the body, and the one that meets the trigger is named.
  body.SetVelocity({0, 0, 3});
  w.Step(60);
  EXPECT_NEAR(boxes[0]->GetTransform().Position().z, 3, 1e-2f);
  EXPECT_EQ(onTrigger.enters, 1);
  EXPECT_EQ(onTrigger.lastEntered, boxes[1]);
}

TEST(PhysicsWorldTest, KinematicChildRidesItsDynamicCarrierUntilReleased) {
  PhysicsWorldFixture w;
  RigidBody& carrier = w.Ball({0, 0, 0});
  carrier.SetUseGravity(false);
  auto& riderObject = w.Create("rider", &carrier.GetTransform());
  riderObject.GetTransform().SetLocalPosition({0, 2, 0});
  auto& rider = riderObject.AddComponent<RigidBody>(RigidBodySettings{.isKinematic = true});
  riderObject.AddComponent<SphereCollider>(SphereColliderSettings{.radius = 0.2f});
  carrier.AddForce({3, 0, 0}, ForceMode::VelocityChange);
  w.Step(30);
  EXPECT_NEAR(riderObject.GetTransform().Position().x, 1.5f, 0.06f);
  EXPECT_NEAR(rider.Position().x, riderObject.GetTransform().Position().x, 0.06f);

  // Released with its own motion, it no longer follows the carrier.
  rider.SetKinematic(false);
  rider.SetUseGravity(false);
  rider.SetVelocity({0, 1, 0});
  carrier.SetVelocity({-3, 0, 0});
  w.Step(30);
  EXPECT_NEAR(riderObject.GetTransform().Position().x, 1.5f, 0.1f);
  EXPECT_NEAR(riderObject.GetTransform().Position().y, 2.5f, 0.1f);
  EXPECT_NEAR(carrier.GetTransform().Position().x, 0, 0.1f);
}

TEST(PhysicsWorldTest, BodyParentedUnderAMovingBodyKeepsItsOwnMotion) {
  // Made first, the resting body is written before the moving one until it
  // becomes its child; from then on the parent's pose must be written first.
  PhysicsWorldFixture w;
  RigidBody& still = w.Ball({0, 0, 0});
  RigidBody& mover = w.Ball({5, 0, 0});
  still.SetUseGravity(false);
  mover.SetUseGravity(false);
  mover.SetVelocity({3, 0, 0});
  w.Step(5);
  still.GetTransform().SetParent(&mover.GetTransform());
  w.Step(30);
  EXPECT_NEAR(still.GetTransform().Position().x, 0, 1e-3f);
  EXPECT_NEAR(still.Position().x, 0, 1e-3f);
  EXPECT_NEAR(mover.GetTransform().Position().x, 5 + 3 * 35 / 60.0f, 0.02f);
}

TEST(PhysicsWorldTest, TriggersMeetTriggersAndMovedStaticColliders) {
  PhysicsWorldFixture w;
  w.physics.SetGravity({0, 0, 0});
  // A body part's trigger on a kinematic body, a border trigger and a shot collider without bodies.
  RigidBody& part = w.Ball({0, 0, 0});
  part.SetKinematic(true);
  auto& partTrigger = w.Create("partTrigger", &part.GetTransform());
  partTrigger.AddComponent<SphereCollider>(SphereColliderSettings{.radius = 0.6f, .isTrigger = true});
  auto& onPart = partTrigger.AddComponent<PhysicsEventRecorder>();
  auto& border = w.StaticBox({5, 0, 0}, {1, 10, 10}, true);
  auto& onBorder = border.AddComponent<PhysicsEventRecorder>();
  auto& shot = w.StaticBox({0, 5, 0}, {0.5f, 0.5f, 0.5f});
  shot.GetComponent<Collider>()->SetEnabled(false);

  part.GetTransform().SetPosition({5, 0, 0});  // carried into the border
  w.Step(2);
  EXPECT_EQ(onBorder.enters, 2);  // the part's body collider and its trigger, one enter each
  EXPECT_EQ(onPart.enters, 1);
  EXPECT_EQ(onPart.lastEntered, border.GetComponent<Collider>());

  part.GetTransform().SetPosition({0, 5, 0});
  w.Step(2);
  EXPECT_EQ(onPart.exits, 1);
  shot.GetComponent<Collider>()->SetEnabled(true);  // the shot collider switched on at the part
  w.Step();
  EXPECT_EQ(onPart.enters, 2);
  EXPECT_EQ(onPart.lastEntered, shot.GetComponent<Collider>());
}

// A trigger on a child of a moving body is placed from the body each step; a
// move of its own (a new local pose) or a teleport of the body must still tell.
TEST(PhysicsWorldTest, TriggerOfABodyFollowsItsBodyAndItsOwnMoves) {
  PhysicsWorldFixture w;
  RigidBody& ball = w.Ball({0, 10, 0});
  auto& sensor = w.Create("sensor", &ball.GetTransform());
  sensor.SetLayer(3);
  sensor.GetTransform().SetLocalPosition({2, 0, 0});
  auto& trigger = sensor.AddComponent<SphereCollider>(SphereColliderSettings{.radius = 0.3f, .isTrigger = true});
  // Where a ray straight down meets the trigger, or none.
  auto hitAt = [&](float x, float z) -> std::optional<Vec3> {
    RaycastHit hit;
    if (!w.physics.Raycast({x, 50, z}, {0, -1, 0}, 100, LayerBit(3), hit) || hit.collider != &trigger) return {};
    return hit.point;
  };

  w.Step(30);  // falling
  const Vec3 body = ball.GetTransform().Position();
  ASSERT_LT(body.y, 9.0f);
  auto hit = hitAt(body.x + 2, body.z);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->y, body.y + 0.3f, 0.01f);

  sensor.GetTransform().SetLocalPosition({-2, 0, 0});  // its own move
  w.Step();
  const Vec3 moved = ball.GetTransform().Position();
  EXPECT_FALSE(hitAt(moved.x + 2, moved.z));
  hit = hitAt(moved.x - 2, moved.z);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->y, moved.y + 0.3f, 0.01f);

  // The body teleported and turned a quarter about z: the trigger now sits below it.
  ball.GetTransform().SetPositionAndRotation({20, 5, 0}, core::AngleAxis(90, {0, 0, 1}));
  ball.SetUseGravity(false);
  ball.SetVelocity({0, 0, 0});
  w.Step();
  const Vec3 there = ball.GetTransform().Position();
  EXPECT_NEAR(there.x, 20, 0.01f);
  hit = hitAt(there.x, there.z);
  ASSERT_TRUE(hit);  // the ball itself is on another layer: the ray meets the trigger 2 m below
  EXPECT_NEAR(hit->y, there.y - 2 + 0.3f, 0.01f);

  ball.GetTransform().SetLocalScale({2, 2, 2});  // the child's offset doubles with it
  w.Step();
  hit = hitAt(there.x, there.z);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->y, ball.GetTransform().Position().y - 4 + 0.3f, 0.01f);
}

class CastTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Along +z from the origin: a box at 5 (layer 1), a trigger at 10 (layer 2), a ball at 15 (layer 1).
    near_ = w.StaticBox({0, 0, 5}, {1, 1, 1}, false, 1).GetComponent<Collider>();
    trigger_ = w.StaticBox({0, 0, 10}, {1, 1, 1}, true, 2).GetComponent<Collider>();
    RigidBody& ball = w.Ball({0, 0, 15}, 1);
    ball.SetKinematic(true);
    far_ = ball.Object().GetComponent<Collider>();
  }
  PhysicsWorldFixture w;
  Collider* near_ = nullptr;
  Collider* trigger_ = nullptr;
  Collider* far_ = nullptr;
  std::array<RaycastHit, 8> hits_;
};

TEST_F(CastTest, RaycastAllReportsEveryHitNearestFirst) {
  const int n = w.physics.RaycastAll({0, 0, 0}, {0, 0, 2}, 100, kAllLayers, hits_);
  ASSERT_EQ(n, 3);
  EXPECT_EQ(hits_[0].collider, near_);
  EXPECT_EQ(hits_[1].collider, trigger_);
  EXPECT_EQ(hits_[2].collider, far_);
  EXPECT_NEAR(hits_[0].distance, 4.5f, 1e-3f);
  EXPECT_NEAR(hits_[0].point.z, 4.5f, 1e-3f);
  EXPECT_NEAR(hits_[0].normal.z, -1, 1e-3f);
  EXPECT_NEAR(hits_[2].distance, 14.5f, 1e-3f);
}

TEST_F(CastTest, RaycastAllFilters) {
  struct Case {
    const char* what;
    LayerMask mask;
    bool triggers;
    float distance;
    size_t buffer;
    int expected;
  };
  const Case cases[] = {
      {"layer 1 only", LayerBit(1), true, 100, 8, 2}, {"layer 2 only", LayerBit(2), true, 100, 8, 1},
      {"no triggers", kAllLayers, false, 100, 8, 2},  {"short ray", kAllLayers, true, 7, 8, 1},
      {"small buffer", kAllLayers, true, 100, 2, 2},  {"no layers", 0, true, 100, 8, 0},
  };
  for (const Case& c : cases) {
    const int n =
        w.physics.RaycastAll({0, 0, 0}, {0, 0, 1}, c.distance, c.mask, std::span(hits_.data(), c.buffer), c.triggers);
    EXPECT_EQ(n, c.expected) << c.what;
  }
  RaycastHit nearest;
  ASSERT_TRUE(w.physics.Raycast({0, 0, 20}, {0, 0, -1}, 100, kAllLayers, nearest));
  EXPECT_EQ(nearest.collider, far_);
  EXPECT_FALSE(w.physics.Raycast({3, 0, 0}, {0, 0, 1}, 100, kAllLayers, nearest));
}

TEST_F(CastTest, RayStartingInsideAColliderDoesNotSeeIt) {
  EXPECT_EQ(w.physics.RaycastAll({0, 0, 5}, {0, 0, 1}, 100, kAllLayers, hits_), 2);
  EXPECT_EQ(hits_[0].collider, trigger_);
  EXPECT_EQ(w.physics.RaycastAll({0, 0, 15}, {0, 0, -1}, 100, kAllLayers, hits_), 2);
  EXPECT_EQ(hits_[0].collider, trigger_);
}

TEST_F(CastTest, SphereCastFindsWhatPassesWithinItsRadius) {
  // A ray one unit to the side misses everything; a sphere of radius 0.8 touches the box and the trigger.
  EXPECT_EQ(w.physics.RaycastAll({1, 0, 0}, {0, 0, 1}, 12, kAllLayers, hits_), 0);
  const int n = w.physics.SphereCastAll({1, 0, 0}, 0.8f, {0, 0, 1}, 12, kAllLayers, hits_);
  ASSERT_EQ(n, 2);
  EXPECT_EQ(hits_[0].collider, near_);
  EXPECT_EQ(hits_[1].collider, trigger_);
  EXPECT_NEAR(hits_[0].distance, 4.5f - std::sqrt(0.8f * 0.8f - 0.5f * 0.5f),
              0.03f);  // grazes the (slightly rounded) edge

  // Starting inside the box: a hit at distance 0, also for a sweep of no length.
  EXPECT_EQ(w.physics.SphereCastAll({0, 0, 5}, 0.1f, {0, 0, 1}, 0, kAllLayers, hits_), 1);
  EXPECT_EQ(hits_[0].collider, near_);
  EXPECT_EQ(hits_[0].distance, 0);
  EXPECT_EQ(w.physics.SphereCastAll({0, 0, 5}, 0.1f, {0, 0, 1}, 20, kAllLayers, hits_, false), 2);
}

// The step bounds bodies before it moves them; a body it moves far, such as
// one a joint's projection pulls back, is found by a cast where it ended up.
TEST(CastAfterStepTest, SeesABodyWhereTheStepLeftIt) {
  PhysicsWorldFixture w;
  RigidBody& ball = w.Ball({0, 0, 0});
  ball.SetUseGravity(false);
  ball.Object().AddComponent<CharacterJoint>(CharacterJointSettings{.enableProjection = true});
  w.Step();  // the joint holds the ball to where it is now
  ball.GetTransform().SetPosition({10, 0, 0});
  w.Step();
  ASSERT_LT(core::Length(ball.GetTransform().Position()), 0.2f);
  RaycastHit hit;
  ASSERT_TRUE(w.physics.Raycast({0, 5, 0}, {0, -1, 0}, 10, kAllLayers, hit));
  EXPECT_EQ(hit.rigidBody, &ball);
  EXPECT_FALSE(w.physics.Raycast({10, 5, 0}, {0, -1, 0}, 10, kAllLayers, hit));
}

TEST(SphereCastTest, RoundShapesAreMetWhereTheSphereFirstTouches) {
  PhysicsWorldFixture w;
  auto& ball = w.Create("ball");
  ball.GetTransform().SetPosition({0, 0, 10});
  ball.AddComponent<SphereCollider>();  // radius 0.5
  auto& capsule = w.Create("capsule");
  capsule.GetTransform().SetPosition({5, 0, 10});
  capsule.AddComponent<CapsuleCollider>(CapsuleColliderSettings{.radius = 0.5f, .height = 3});  // along y, caps at +-1
  struct Case {
    const char* what;
    Vec3 origin;
    Vec3 direction;
    float radius;
    float expected;  // negative: no hit
  };
  const Case cases[] = {
      {"ball, head on", {0, 0, 0}, {0, 0, 1}, 0.3f, 9.2f},
      {"ball, grazing", {0.7f, 0, 0}, {0, 0, 1}, 0.3f, 10 - std::sqrt(0.8f * 0.8f - 0.7f * 0.7f)},
      {"ball, passing by", {0.9f, 0, 0}, {0, 0, 1}, 0.3f, -1},
      {"capsule side", {5, 0.5f, 0}, {0, 0, 1}, 0.2f, 9.3f},
      {"capsule cap", {5, 1.6f, 10}, {0, -1, 0}, 0.1f, 0},  // starts touching the cap
      {"capsule from above", {5, 5, 10}, {0, -1, 0}, 0.2f, 5 - 1.7f},
      {"along the axis, beside", {5.8f, 5, 10}, {0, -1, 0}, 0.2f, -1},
  };
  std::array<RaycastHit, 4> hits;
  for (const Case& c : cases) {
    const int n = w.physics.SphereCastAll(c.origin, c.radius, c.direction, 20, kAllLayers, hits);
    if (c.expected < 0) {
      EXPECT_EQ(n, 0) << c.what;
      continue;
    }
    ASSERT_EQ(n, 1) << c.what;
    EXPECT_NEAR(hits[0].distance, c.expected, 1e-3f) << c.what;
  }
}

// A pile of balls dropped on a floor, played in frames that leave time over
// towards the next step: where each ball is after every frame.
std::vector<Vec3> PlayPile(PhysicsWorldFixture& w, int scene) {
  w.engine.Scenes().LoadSceneNow(scene);  // the only scene: what came before is gone
  platform::scene::Scene& s = *w.engine.Scenes().GetSceneByBuildIndex(scene);
  auto& floor = s.CreateObject("floor");
  floor.GetTransform().SetPosition({0, -0.5f, 0});
  floor.AddComponent<BoxCollider>(BoxColliderSettings{.size = {20, 1, 20}});
  std::vector<RigidBody*> balls;
  for (int i = 0; i < 6; ++i) {
    auto& o = s.CreateObject("ball");
    o.GetTransform().SetPosition({0.3f * float(i % 2), 1.0f + 1.1f * float(i), 0.2f * float(i % 3)});
    balls.push_back(&o.AddComponent<RigidBody>());
    o.AddComponent<SphereCollider>();
  }
  std::vector<Vec3> poses;
  for (int frame = 0; frame < 90; ++frame) {
    w.engine.RunFrame(1.0 / 90);
    for (const RigidBody* b : balls) poses.push_back(b->GetTransform().Position());
  }
  return poses;
}

// A game played after another in one run starts from an empty world: made
// afresh, it plays as a new world would (its first step falls on the same
// frame, its pairs come in the same order), which a game replayed alone in a
// new run relies on.
TEST(PhysicsWorldTest, AnEmptiedWorldStartedAfreshPlaysAsANewOne) {
  PhysicsWorldFixture fresh, used;
  for (PhysicsWorldFixture* w : {&fresh, &used})
    for (const int index : {101, 102}) w->engine.Scenes().Register(index, "Pile", [](platform::scene::Scene&) {});
  const std::vector<Vec3> expected = PlayPile(fresh, 101);
  // An earlier game leaves the world with history and a frame's time towards the next step.
  PlayPile(used, 101);
  used.engine.RunFrame(1.0 / 90);
  EXPECT_FALSE(used.physics.StartAfresh()) << "the pile is still there";
  used.engine.Scenes().LoadSceneNow(102);
  ASSERT_TRUE(used.physics.StartAfresh());
  const std::vector<Vec3> again = PlayPile(used, 101);
  ASSERT_EQ(again.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(again[i].x, expected[i].x) << "pose " << i;
    EXPECT_EQ(again[i].y, expected[i].y) << "pose " << i;
    EXPECT_EQ(again[i].z, expected[i].z) << "pose " << i;
  }
}

}  // namespace
}  // namespace platform::physics
