/*
 * Checks pivots that are turned towards the edges of a camera's view, the side ones about y and
 * the top one about x, each by half the view angle in its direction. The border reads the camera
 * on its first frame and later only while `_continious` is set, and it leaves the pivots alone
 * when the values have not changed.
 */
#include <gtest/gtest.h>

#include "Scripts/ScreenBorder.h"
#include "platform/render/Camera.h"
#include "tests/support/HeadlessWorld.h"

namespace Quendrix::CameraTools {
namespace {

using platform::core::Vec3;

void ExpectEuler(const platform::scene::Transform& t, const Vec3& expected) {
  const Vec3 e = t.EulerAngles();
  // WrapDegrees brings the expected angle into the range of the reported ones, so tests can write
  // -30 directly.
  for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(e[axis], platform::core::WrapDegrees(expected[axis]), 1e-3f);
}

class ScreenBorderTest : public ::testing::Test {
 protected:
  ScreenBorderTest() {
    // With an aspect of 1 the horizontal angle equals the vertical 60 degrees, which puts each
    // edge 30 degrees off the centre.
    camera.SetAspect(1);
    camera.SetFieldOfView(60);
    border._camera = &camera;
    border._left = &world.Create("Left").GetTransform();
    border._right = &world.Create("Right").GetTransform();
    border._top = &world.Create("Top").GetTransform();
  }

  testing_support::HeadlessWorld world;
  platform::render::Camera& camera = world.Create("Camera").AddComponent<platform::render::Camera>();
  ScreenBorder& border = world.Create("Border").AddComponent<ScreenBorder>();
};

TEST_F(ScreenBorderTest, PivotsLieAlongTheEdgesOfTheView) {
  world.Step();
  ExpectEuler(*border._left, Vec3(0, -30, 0));
  ExpectEuler(*border._right, Vec3(0, 30, 0));
  ExpectEuler(*border._top, Vec3(-30, 0, 0));  // the missing bottom pivot is skipped

  // A 9 : 16 portrait screen: atan(tan(30) * 0.5625) = 17.9917 degrees.
  border.SetRotations(0.5625f, 60);
  ExpectEuler(*border._right, Vec3(0, 17.9917f, 0));
  ExpectEuler(*border._left, Vec3(0, -17.9917f, 0));
}

TEST_F(ScreenBorderTest, FollowsTheCameraOnlyWhileContinuous) {
  world.Step();
  camera.SetFieldOfView(40);
  world.Step();
  ExpectEuler(*border._top, Vec3(-30, 0, 0));
  border._continious = true;
  world.Step();
  ExpectEuler(*border._top, Vec3(-20, 0, 0));
  EXPECT_EQ(border.Fov(), 40.0f);
  // Unchanged values are not applied again.
  border._top->SetEulerAngles(Vec3(0));
  // The zeroed pivot serves as a marker: applying the unchanged 40 degrees again would turn it
  // back to -20.
  world.Step();
  ExpectEuler(*border._top, Vec3(0));
}

}  // namespace
}  // namespace Quendrix::CameraTools
