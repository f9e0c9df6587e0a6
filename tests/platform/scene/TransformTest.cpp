/*
 * Checks how a transform's local values, world values and matrix stay in agreement as parents,
 * poses and scales change. The tests build short parent chains in a headless world, set one side
 * of the relation and read the other. Comparisons allow a small tolerance because the values pass
 * through rotations in floating point. Version numbers are compared only for being different, so
 * the size of a step is left open.
 */
#include "platform/scene/Transform.h"

#include <gtest/gtest.h>

#include "tests/support/HeadlessWorld.h"

namespace platform::scene {
namespace {

using core::Vec3;
using testing_support::HeadlessWorld;

void ExpectNear(const Vec3& a, const Vec3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Transform, WorldValuesFollowTheParentChain) {
  HeadlessWorld world;
  Transform& a = world.Create("a").GetTransform();
  Transform& b = world.Create("b", &a).GetTransform();
  a.SetLocalPosition({1, 0, 0});
  a.SetLocalEulerAngles({0, 90, 0});
  a.SetLocalScale({2, 2, 2});
  b.SetLocalPosition({0, 0, 1});
  // The local offset (0, 0, 1) is scaled by 2 to (0, 0, 2), turned 90 degrees about Y to (2, 0,
  // 0), then moved by a's position to (3, 0, 0).
  ExpectNear(b.Position(), {3, 0, 0});
  ExpectNear(b.LossyScale(), {2, 2, 2});
  ExpectNear(b.EulerAngles(), {0, 90, 0}, 1e-2f);
  b.SetPosition({1, 5, 0});
  // The way back: (1, 5, 0) less a's position is (0, 5, 0), the turn about Y leaves it alone, and
  // dividing by the scale of 2 gives 2.5.
  ExpectNear(b.LocalPosition(), {0, 2.5f, 0});
  ExpectNear(a.InverseTransformPoint(a.TransformPoint({0.3f, 0.2f, 0.1f})), {0.3f, 0.2f, 0.1f});
}

TEST(Transform, SetParentKeepsTheWorldPoseOrTheLocalOne) {
  HeadlessWorld world;
  Transform& p = world.Create("p").GetTransform();
  p.SetPositionAndRotation({0, 10, 0}, core::FromEuler({0, 0, 90}));
  Transform& c = world.Create("c").GetTransform();
  c.SetPosition({1, 1, 1});
  c.SetParent(&p);
  ExpectNear(c.Position(), {1, 1, 1});
  // With false the local pose is kept and the world pose may jump; the default used above does the
  // opposite.
  c.SetParent(nullptr, false);
  EXPECT_EQ(p.ChildCount(), 0u);
  c.SetParent(&p, false);
  ExpectNear(c.Position(), p.TransformPoint(c.LocalPosition()));
  // A parent may not become its own descendant's child.
  p.SetParent(&c);
  EXPECT_EQ(p.Parent(), nullptr);
}

TEST(Transform, VersionBumpsForDescendants) {
  HeadlessWorld world;
  Transform& a = world.Create("a").GetTransform();
  Transform& b = world.Create("b", &a).GetTransform();
  (void)b.Position();
  // The pose is read before the version is taken, so the change seen below comes from rotating the
  // parent and not from work still pending on b.
  const uint32_t v = b.Version();
  a.Rotate({0, 1, 0}, 30);
  EXPECT_NE(b.Version(), v);
}

TEST(Transform, RotateAroundAPoint) {
  HeadlessWorld world;
  Transform& t = world.Create("t").GetTransform();
  t.SetPosition({1, 0, 0});
  t.RotateAround({0, 0, 0}, {0, 1, 0}, 90);
  // A quarter turn about Y carries +X to -Z, and the object's own rotation turns by the same
  // angle.
  ExpectNear(t.Position(), {0, 0, -1});
  ExpectNear(t.EulerAngles(), {0, 90, 0}, 1e-2f);
  EXPECT_EQ(world.Create("x", &t).GetTransform().Root().Parent(), nullptr);
  EXPECT_EQ(t.Find("x"), t.GetChild(0));
}

// World poses are worked out two ways: with quaternions along a chain without
// scale, with matrices below a scaled parent. Both must agree with the matrix
// a renderer reads, before and after a world pose is set.
TEST(Transform, WorldPoseAgreesWithTheMatrixWithAndWithoutScale) {
  struct Case {
    const char* name;
    Vec3 parentScale;
  };
  const Case cases[] = {{"unscaled", {1, 1, 1}}, {"uniform", {2, 2, 2}}, {"non-uniform", {1, 3, 0.5f}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HeadlessWorld world;
    Transform& root = world.Create("root").GetTransform();
    Transform& parent = world.Create("parent", &root).GetTransform();
    Transform& child = world.Create("child", &parent).GetTransform();
    Transform& grandchild = world.Create("grandchild", &child).GetTransform();
    root.SetLocalPose({1, 2, 3}, core::FromEuler({10, 20, 30}));
    parent.SetLocalScale(c.parentScale);
    parent.SetLocalPose({0, 1, 0}, core::FromEuler({0, 45, 0}));
    child.SetLocalPose({0.5f, 0, 0}, core::FromEuler({30, 0, 0}));
    const Vec3 p{0.3f, -0.2f, 0.7f};
    // Compares the point functions with the matrix, then undoes the transform, then compares the
    // position with the matrix's fourth column, its translation. The w of 1 makes that translation
    // count for the point.
    auto expectConsistent = [&](const Transform& t) {
      ExpectNear(t.TransformPoint(p), Vec3(t.LocalToWorld() * core::Vec4(p, 1)));
      ExpectNear(t.InverseTransformPoint(t.TransformPoint(p)), p);
      ExpectNear(t.Position(), Vec3(t.LocalToWorld()[3]));
    };
    expectConsistent(child);
    expectConsistent(grandchild);

    (void)grandchild.Position();
    const uint32_t childVersion = child.Version();
    const uint32_t grandchildVersion = grandchild.Version();
    const core::Quat q = core::FromEuler({5, 60, 15});
    child.SetPositionAndRotation({4, 5, 6}, q);
    ExpectNear(child.Position(), {4, 5, 6});
    // A quaternion and its negative are the same rotation, so the sign of the dot product is
    // ignored and only a length near 1 matters.
    EXPECT_NEAR(glm::abs(glm::dot(child.Rotation(), q)), 1.0f, 1e-5f);
    EXPECT_NE(child.Version(), childVersion);
    EXPECT_NE(grandchild.Version(), grandchildVersion);
    expectConsistent(child);
    expectConsistent(grandchild);
    // The local pose it was given is the one the parent's pose leads back to.
    ExpectNear(parent.TransformPoint(child.LocalPosition()), {4, 5, 6});
    // A second set before anything reads the pose still moves what hangs below.
    child.SetPositionAndRotation({-1, 0, 2}, q);
    // The grandchild's local pose was never touched, so its new place must follow from the child's
    // latest pose alone.
    ExpectNear(grandchild.Position(), child.TransformPoint(grandchild.LocalPosition()));
  }
}

}  // namespace
}  // namespace platform::scene
