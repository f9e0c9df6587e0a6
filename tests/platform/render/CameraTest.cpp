/*
 * Checks how a camera maps between screen pixels and world points, with perspective and
 * orthographic projection. Screen points have their origin at the bottom left and carry the
 * distance along the view direction as z. Most tests run without a render system and so rely on
 * the 540 by 960 fallback screen, which the first test pins down along with the default lens
 * values. The projection cases go from pixel to world, back to the pixel, and then through the
 * matrices, so that both routes must agree.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "tests/support/HeadlessWorld.h"

namespace platform::render {
namespace {

using core::Vec2;
using core::Vec3;
using testing_support::HeadlessWorld;

// The default tolerance suits world units; comparisons in pixels or at far points pass a wider
// one.
void ExpectNear(const Vec3& a, const Vec3& b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST(CameraTest, WithoutRenderSystemTheScreenIsPortrait540By960) {
  HeadlessWorld world;
  Camera& cam = world.Create("cam").AddComponent<Camera>();
  EXPECT_EQ(cam.ScreenWidth(), 540);
  EXPECT_EQ(cam.ScreenHeight(), 960);
  EXPECT_FLOAT_EQ(cam.Aspect(), 540.0f / 960.0f);
  EXPECT_FLOAT_EQ(cam.FieldOfView(), 60);
  EXPECT_FLOAT_EQ(cam.OrthographicSize(), 5);
  EXPECT_FLOAT_EQ(cam.NearClipPlane(), 0.3f);
  EXPECT_FLOAT_EQ(cam.FarClipPlane(), 1000);
}

TEST(CameraTest, PixelRectAndAspectFollowTheViewportAndScreen) {
  HeadlessWorld world;
  auto& rs = world.engine.AddSystem<RenderSystem>();
  rs.SetScreenSize(1080, 2400);
  Camera& cam = world.Create("cam").AddComponent<Camera>();
  // The rectangle is in fractions of the screen: 0.1 of 2400 puts the bottom at 240, 0.8 of it
  // gives a height of 1920, and 1080 / 1920 is the aspect 0.5625.
  cam.SetRect({0, 0.1f, 1, 0.8f});
  const ScreenRect r = cam.PixelRect();
  EXPECT_FLOAT_EQ(r.x, 0);
  EXPECT_FLOAT_EQ(r.y, 240);
  EXPECT_FLOAT_EQ(r.width, 1080);
  EXPECT_FLOAT_EQ(r.height, 1920);
  EXPECT_FLOAT_EQ(cam.Aspect(), 0.5625f);
  // A set aspect overrides the one derived from the viewport until it is reset.
  cam.SetAspect(2);
  EXPECT_FLOAT_EQ(cam.Aspect(), 2);
  cam.ResetAspect();
  EXPECT_FLOAT_EQ(cam.Aspect(), 0.5625f);
}

// A camera at (1, 2, -10) turned 90 degrees about Y looks along world +X.
struct ProjectionCase {
  bool orthographic;
  Vec3 screen;    // pixel x, y and distance
  Vec3 expected;  // world point
};

class CameraProjectionTest : public ::testing::TestWithParam<ProjectionCase> {};

TEST_P(CameraProjectionTest, ScreenToWorldAndBack) {
  const ProjectionCase& c = GetParam();
  HeadlessWorld world;
  auto& obj = world.Create("cam");
  obj.GetTransform().SetPosition({1, 2, -10});
  obj.GetTransform().SetEulerAngles({0, 90, 0});
  Camera& cam = obj.AddComponent<Camera>();
  cam.SetOrthographic(c.orthographic);
  const Vec3 w = cam.ScreenToWorldPoint(c.screen);
  ExpectNear(w, c.expected);
  ExpectNear(cam.WorldToScreenPoint(w), c.screen, 1e-2f);
  // The projection matrix agrees with the screen mapping.
  const core::Vec4 clip = cam.ProjectionMatrix() * cam.ViewMatrix() * core::Vec4(w, 1);
  // Dividing by w gives coordinates from -1 to 1, which are then scaled to the fallback screen's
  // pixels; a change to that size must be made here too.
  EXPECT_NEAR((clip.x / clip.w + 1) * 0.5f * 540, c.screen.x, 1e-2f);
  EXPECT_NEAR((clip.y / clip.w + 1) * 0.5f * 960, c.screen.y, 1e-2f);
}

// Half of the default 60 degree vertical field of view; the horizontal extent is this times the
// aspect.
const float kTan30 = std::tan(30.0f * core::kDegToRad);
const float kAspect = 540.0f / 960.0f;

// The expected points follow from the camera's pose and default lens. At distance 10 the top edge
// is 10 * tan 30, about 5.77, above y = 2. The orthographic size 5 is half the height, so the top
// lies at 7 whatever the distance, and the left edge is 5 * 0.5625 to the side.
INSTANTIATE_TEST_SUITE_P(Cases, CameraProjectionTest,
                         ::testing::Values(
                             // Centre: straight ahead along +X.
                             ProjectionCase{false, {270, 480, 10}, {11, 2, -10}},
                             // Top edge: the half field of view up; right edge: turned towards world -Z.
                             ProjectionCase{false, {270, 960, 10}, {11, 2 + 10 * kTan30, -10}},
                             ProjectionCase{false, {540, 480, 4}, {5, 2, -10 - 4 * kTan30* kAspect}},
                             ProjectionCase{false, {0, 0, 2}, {3, 2 - 2 * kTan30, -10 + 2 * kTan30* kAspect}},
                             // Orthographic: the size, not the distance, sets the extent.
                             ProjectionCase{true, {270, 960, 7}, {8, 7, -10}},
                             ProjectionCase{true, {0, 480, 1}, {2, 2, -10 + 5 * kAspect}}));

TEST(CameraTest, ScreenPointRayStartsOnTheNearPlaneAndPointsThroughThePixel) {
  HeadlessWorld world;
  Camera& cam = world.Create("cam").AddComponent<Camera>();
  const Ray centre = cam.ScreenPointToRay({270, 480});
  // The camera stands at the origin unturned, so the centre ray starts at the default near
  // distance of 0.3.
  ExpectNear(centre.origin, {0, 0, 0.3f});
  ExpectNear(centre.direction, {0, 0, 1});
  const Ray corner = cam.ScreenPointToRay({540, 960});
  const Vec3 far = cam.ScreenToWorldPoint({540, 960, 50});
  // Going the measured distance along the ray lands on the far point only if the direction has
  // unit length and passes through the same pixel.
  ExpectNear(corner.GetPoint(core::Distance(corner.origin, far)), far, 1e-2f);
  cam.SetOrthographic(true);
  // Orthographic rays are parallel, so even the corner pixel looks straight ahead.
  ExpectNear(cam.ScreenPointToRay({0, 0}).direction, {0, 0, 1});
}

}  // namespace
}  // namespace platform::render
