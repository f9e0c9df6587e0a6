#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/physics/CharacterJoint.h"
#include "tests/support/PhysicsRagdoll.h"
#include "tests/support/PhysicsWorldFixture.h"

namespace platform::physics {
namespace {

using core::Vec3;
using testing_support::PhysicsWorldFixture;

// A 1 m long box body along X whose left end is joined to `parent` (or to the world).
RigidBody& Link(PhysicsWorldFixture& w, const Vec3& center, RigidBody* parent, CharacterJointSettings joint = {}) {
  auto& o = w.Create("link");
  o.GetTransform().SetPosition(center);
  auto& body = o.AddComponent<RigidBody>();
  o.AddComponent<BoxCollider>(BoxColliderSettings{.size = {1, 0.2f, 0.2f}});
  joint.connectedBody = parent;
  joint.anchor = {-0.5f, 0, 0};
  o.AddComponent<CharacterJoint>(joint);
  return body;
}

RigidBody& Anchor(PhysicsWorldFixture& w) {
  auto& o = w.Create("anchor");
  o.GetTransform().SetPosition({-0.5f, 5, 0});
  auto& body = o.AddComponent<RigidBody>(RigidBodySettings{.isKinematic = true});
  o.AddComponent<BoxCollider>(BoxColliderSettings{.size = {0.2f, 0.2f, 0.2f}});
  return body;
}

float DistanceToAnchor(const RigidBody& link, const Vec3& anchor) {
  return core::Distance(link.GetTransform().TransformPoint({-0.5f, 0, 0}), anchor);
}

TEST(CharacterJointTest, HangingLinkSwingsDownToItsSwingLimitAndStaysJoined) {
  PhysicsWorldFixture w;
  RigidBody& anchor = Anchor(w);
  // Gravity turns the link about world Z, which is axis x swingAxis: swing 2.
  RigidBody& link = Link(w, {0.5f, 5, 0}, &anchor, {.swing1Limit = {60}, .swing2Limit = {30}});
  w.Step(180);
  const Vec3 along = link.GetTransform().Right();
  const float drop = std::asin(-along.y) * core::kRadToDeg;
  EXPECT_NEAR(drop, 30, 4);
  EXPECT_LT(DistanceToAnchor(link, {0, 5, 0}), 0.05f);
  EXPECT_TRUE(link.Object().GetComponent<CharacterJoint>()->IsActive());
}

TEST(CharacterJointTest, TwistStaysWithinItsAsymmetricRange) {
  struct Case {
    float torque;
    float expected;  // degrees
  };
  for (const Case c : {Case{3, 50}, Case{-3, -10}}) {
    PhysicsWorldFixture w;
    w.physics.SetGravity({0, 0, 0});
    RigidBody& anchor = Anchor(w);
    RigidBody& link = Link(w, {0.5f, 5, 0}, &anchor, {.lowTwistLimit = {-10}, .highTwistLimit = {50}});
    for (int i = 0; i < 120; ++i) {
      link.AddTorque({c.torque, 0, 0});
      w.Step();
    }
    const core::Quat q = link.GetTransform().Rotation();
    const float twist = 2 * std::atan2(q.x, q.w) * core::kRadToDeg;
    EXPECT_NEAR(twist, c.expected, 4) << c.torque;
  }
}

TEST(CharacterJointTest, JointWithoutConnectedBodyHoldsToTheWorld) {
  PhysicsWorldFixture w;
  RigidBody& link = Link(w, {0.5f, 5, 0}, nullptr, {.swing2Limit = {0}});
  w.Step(60);
  EXPECT_LT(DistanceToAnchor(link, {0, 5, 0}), 0.05f);
  EXPECT_NEAR(link.GetTransform().Position().y, 5, 0.1f);
}

TEST(CharacterJointTest, DestroyingOneJointOfAChainFreesThatBodyOnly) {
  PhysicsWorldFixture w;
  RigidBody& anchor = Anchor(w);
  RigidBody& a = Link(w, {0.5f, 5, 0}, &anchor);
  RigidBody& b = Link(w, {1.5f, 5, 0}, &a);
  RigidBody& c = Link(w, {2.5f, 5, 0}, &b);
  w.Step(30);

  auto* cut = b.Object().GetComponent<CharacterJoint>();
  cut->SetConnectedBody(nullptr);
  w.Scene().Destroy(*cut);
  w.Step(90);
  EXPECT_EQ(b.Object().GetComponent<CharacterJoint>(), nullptr);
  EXPECT_LT(DistanceToAnchor(a, {0, 5, 0}), 0.05f);  // a still hangs from the anchor
  EXPECT_LT(b.GetTransform().Position().y, 0);       // b fell away...
  EXPECT_LT(
      core::Distance(c.GetTransform().TransformPoint({-0.5f, 0, 0}), b.GetTransform().TransformPoint({0.5f, 0, 0})),
      0.05f);  // ...with c still on it
  EXPECT_TRUE(a.Object().GetComponent<CharacterJoint>()->IsActive());
  EXPECT_TRUE(c.Object().GetComponent<CharacterJoint>()->IsActive());

  // A joint added at run time ties b back on.
  b.Object().AddComponent<CharacterJoint>(CharacterJointSettings{.connectedBody = &a, .anchor = {-0.5f, 0, 0}});
  b.SetPosition({1.5f, 5, 0});
  w.Step(30);
  EXPECT_TRUE(b.Object().GetComponent<CharacterJoint>()->IsActive());
}

TEST(CharacterJointTest, DestroyedConnectedBodyLeavesEvenADisabledJointOnTheWorld) {
  PhysicsWorldFixture w;
  RigidBody& anchor = Anchor(w);
  RigidBody& link = Link(w, {0.5f, 5, 0}, &anchor);
  auto& joint = *link.Object().GetComponent<CharacterJoint>();
  w.Step();
  joint.SetEnabled(false);
  w.Scene().Destroy(anchor.Object());
  w.Step();
  EXPECT_EQ(joint.ConnectedBody(), nullptr);
  joint.SetEnabled(true);
  w.Step();
  EXPECT_TRUE(joint.IsActive());
}

TEST(CharacterJointTest, SwitchedOffJointLetsGoAndSwitchedOnHoldsAgainToItsConnectedBody) {
  // As a popped part's joint: off, the link falls free; back in place and on, it
  // hangs again, from the body it is connected to then.
  PhysicsWorldFixture w;
  RigidBody& anchor = Anchor(w);
  RigidBody& link = Link(w, {0.5f, 5, 0}, &anchor);
  auto& joint = *link.Object().GetComponent<CharacterJoint>();
  w.Step(10);
  joint.SetConnectedBody(nullptr);
  joint.SetEnabled(false);
  w.Step(30);
  EXPECT_FALSE(joint.IsActive());
  EXPECT_LT(link.GetTransform().Position().y, 4.5f);

  struct Case {
    RigidBody* connected;
    Vec3 anchorAt;
  };
  auto& other = w.Create("other anchor");
  other.GetTransform().SetPosition({-0.5f, 8, 0});
  auto& otherBody = other.AddComponent<RigidBody>(RigidBodySettings{.isKinematic = true});
  for (const Case c : {Case{&anchor, {0, 5, 0}}, Case{&otherBody, {0, 8, 0}}, Case{&anchor, {0, 5, 0}}}) {
    link.SetKinematic(true);
    link.GetTransform().SetPosition(c.anchorAt + Vec3(0.5f, 0, 0));
    link.GetTransform().SetRotation(core::IdentityQuat());
    joint.SetConnectedBody(c.connected);
    joint.SetEnabled(true);
    joint.RebuildFromTransforms();
    w.Step();
    link.SetKinematic(false);
    w.Step(90);
    EXPECT_TRUE(joint.IsActive());
    EXPECT_LT(DistanceToAnchor(link, c.anchorAt), 0.05f) << c.anchorAt.y;
    joint.SetEnabled(false);
  }
}

TEST(CharacterJointTest, RebuiltFromTransformsItHoldsTheBodyWhereItsTransformPutIt) {
  PhysicsWorldFixture w;
  w.physics.SetGravity({0, 0, 0});
  RigidBody& anchor = Anchor(w);
  RigidBody& link = Link(w, {0.5f, 5, 0}, &anchor);
  w.Step();
  link.GetTransform().SetPosition({0.5f, 7, 0});  // moved before the next step, as a reset does
  link.Object().GetComponent<CharacterJoint>()->RebuildFromTransforms();
  w.Step(30);
  EXPECT_NEAR(link.GetTransform().Position().y, 7, 0.05f);
}

TEST(CharacterJointTest, JointBreaksWhenItsForceExceedsTheBreakForce) {
  PhysicsWorldFixture w;
  RigidBody& anchor = Anchor(w);
  RigidBody& strong = Link(w, {0.5f, 5, 0}, &anchor, {.breakForce = 1000});
  RigidBody& weak = Link(w, {0.5f, 5, 3}, &anchor, {.breakForce = 2});
  w.Step(10);
  EXPECT_NE(strong.Object().GetComponent<CharacterJoint>(), nullptr);
  EXPECT_EQ(weak.Object().GetComponent<CharacterJoint>(), nullptr);
  EXPECT_LT(weak.GetTransform().Position().y, 4.9f);
}

TEST(CharacterJointTest, ProjectionPutsEveryBodyOfAChainBackWithinItsDistance) {
  // The joints are switched on from the chain's end inwards: one pass in that
  // order puts each child back before its parent and leaves it torn off.
  PhysicsWorldFixture w;
  w.physics.SetGravity({0, 0, 0});
  RigidBody& anchor = Anchor(w);
  const CharacterJointSettings projected{.enableProjection = true, .projectionDistance = 0.05f};
  RigidBody& a = Link(w, {0.5f, 5, 0}, &anchor, projected);
  RigidBody& b = Link(w, {1.5f, 5, 0}, &a, projected);
  RigidBody& c = Link(w, {2.5f, 5, 0}, &b, projected);
  w.Step();
  for (RigidBody* body : {&a, &b, &c}) body->Object().GetComponent<CharacterJoint>()->SetEnabled(false);
  for (RigidBody* body : {&c, &b, &a}) body->Object().GetComponent<CharacterJoint>()->SetEnabled(true);
  w.Step();
  a.SetPosition({0.5f, 3, 0});  // the chain's first link torn 2 m off the anchor
  w.Step();
  for (RigidBody* body : {&a, &b, &c}) {
    const CharacterJoint& joint = *body->Object().GetComponent<CharacterJoint>();
    EXPECT_GT(joint.AnchorSeparation(), 0.0f);
    EXPECT_LE(joint.AnchorSeparation(), 0.05f + 1e-4f) << body->Object().Name();
  }
}

TEST(CharacterJointTest, LightChainSwingingAHeavyEndStaysTogether) {
  // Ten solver iterations do not carry a heavy end's pull up a chain of light
  // links within one step: the gap left must be closed in the next steps, and
  // closed slowly the links swing a hand's width apart.
  PhysicsWorldFixture w;
  RigidBody* parent = &Anchor(w);
  std::vector<const CharacterJoint*> joints;
  for (int i = 0; i < 6; ++i) {
    parent = &Link(w, {0.5f + float(i), 5, 0}, parent, {.swing1Limit = {170}, .swing2Limit = {170}});
    joints.push_back(parent->Object().GetComponent<CharacterJoint>());
  }
  parent->SetMass(3);
  float worst = 0;
  for (int i = 0; i < 240; ++i) {
    w.Step();
    for (const CharacterJoint* j : joints) worst = std::max(worst, j->AnchorSeparation());
  }
  EXPECT_LT(worst * 1000, 60);  // closed a fifth of the gap a step, 85 mm
}

TEST(CharacterJointTest, SettingsReadBackAsWritten) {
  PhysicsWorldFixture w;
  RigidBody& anchor = Anchor(w);
  RigidBody& link = Link(w, {0.5f, 5, 0}, &anchor);
  auto& joint = *link.Object().GetComponent<CharacterJoint>();
  w.Step();
  EXPECT_NEAR(joint.ConnectedAnchor().x, 0.5f, 1e-4f);  // configured from the anchor: the anchor body's right face
  joint.SetHighTwistLimit({45, 0.5f, 0.1f});
  joint.SetSwingLimitSpring({10, 2});
  joint.SetEnableProjection(true);
  joint.SetMassScale(2);
  w.Step();
  EXPECT_EQ(joint.HighTwistLimit().bounciness, 0.5f);
  EXPECT_EQ(joint.SwingLimitSpring().damper, 2);
  EXPECT_TRUE(joint.EnableProjection());
  EXPECT_EQ(joint.MassScale(), 2);
  EXPECT_TRUE(joint.IsActive());
}

TEST(CharacterJointTest, RagdollDroppedOnTheFloorComesToRestAndSleeps) {
  // Settled bodies sleep, as the physics engine's own thresholds have them,
  // so that a pile of dolls costs little once it lies still.
  PhysicsWorldFixture w;
  w.StaticBox({0, -3, 0}, {40, 1, 40});
  auto doll = testing_support::BuildPhysicsRagdoll(w, {0, -1.4f, 0});
  w.Step(6000);  // a lower arm's jitter at its limits dies out last: well within a hundred seconds
  for (size_t i = 0; i < doll.bodies.size(); ++i) EXPECT_TRUE(doll.bodies[i]->IsSleeping()) << i;
  doll.bodies[0]->AddForce({0, 50, 0}, ForceMode::Impulse);  // woken by a push
  w.Step();
  EXPECT_FALSE(doll.bodies[0]->IsSleeping());
}

TEST(CharacterJointTest, ThrownRagdollComesDownInOnePieceWithBonesOnTheirBodies) {
  PhysicsWorldFixture w;
  w.StaticBox({0, -3, 0}, {40, 1, 40});
  auto doll = testing_support::BuildPhysicsRagdoll(w, {0, 0, 0});
  std::vector<float> restLengths;
  for (auto* body : doll.bodies) {
    const auto* parent = body->GetTransform().Parent();
    restLengths.push_back(parent ? core::Distance(parent->Position(), body->GetTransform().Position()) : 0);
    body->SetVelocity({1, 8, 0});
    body->SetAngularVelocity({0, 0, 2});
  }
  w.Step(240);
  for (size_t i = 1; i < doll.bodies.size(); ++i) {
    const scene::Transform& t = doll.bodies[i]->GetTransform();
    EXPECT_NEAR(core::Distance(t.Parent()->Position(), t.Position()), restLengths[i], 0.05f) << i;
    EXPECT_NEAR(core::Distance(t.Position(), doll.bodies[i]->Position()), 0, 1e-4f) << i;
    EXPECT_TRUE(doll.bodies[i]->Object().GetComponent<CharacterJoint>()->IsActive());
  }
  EXPECT_LT(doll.bodies[0]->GetTransform().Position().y, -1.5f);  // landed on the floor
  EXPECT_GT(doll.bodies[0]->GetTransform().Position().y, -2.6f);
}

}  // namespace
}  // namespace platform::physics
