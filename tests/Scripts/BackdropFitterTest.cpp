/*
 * Checks that a picture behind its object is scaled evenly until it covers the camera's view, and
 * no further than needed. A stage builds the camera, the picture and the fitter; one step lets the
 * fitter set the scale. Reach then measures the result independently, by projecting the screen
 * corners onto the picture.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "Quendrix/Scripts/Variables/Variables/TransformVariable.h"
#include "Scripts/BackdropFitter.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "tests/support/HeadlessWorld.h"

namespace Quendrix::CameraTools {
namespace {

using platform::core::Vec3;

// A 48 x 36 picture 14 units behind its object, seen by a 60 degree camera.
struct Stage {
  // The body can use render because members are initialized first, in order of declaration: world
  // exists before the render system is added to its engine.
  Stage(int width, int height, const Vec3& eye, float roll, float authoredScale) {
    render.SetScreenSize(width, height);
    auto& cameraObject = world.Create("Camera");
    cameraObject.GetTransform().SetPosition(eye);
    cameraObject.GetTransform().SetEulerAngles({0, 0, roll});
    camera = &cameraObject.AddComponent<platform::render::Camera>();
    view.SetValue(&cameraObject.GetTransform());
    auto& picture = world.Create("Picture");
    picture.GetTransform().SetLocalScale({authoredScale, authoredScale, 1});
    fitter = &picture.AddComponent<BackdropFitter>();
    fitter->_view = &view;
    fitter->Size = {48, 36};
    fitter->Depth = 14;
  }

  // How far the view's corners reach across the picture: 1 at its edge, above 1 beyond it.
  float Reach() const {
    const platform::scene::Transform& t = fitter->GetTransform();
    // The camera turns about Z alone here, so it looks straight along Z and the difference in Z is
    // the depth that ScreenToWorldPoint needs.
    const float distance = t.TransformPoint({0, 0, 14}).z - camera->GetTransform().Position().z;
    float reach = 0;
    for (const float x : {0.0f, float(camera->ScreenWidth())})
      for (const float y : {0.0f, float(camera->ScreenHeight())}) {
        // Picture space already undoes the picture's scale, so the limits stay at the unscaled
        // half sizes, 48 / 2 = 24 and 36 / 2 = 18. The view is a rectangle, so its corners are its
        // farthest points.
        const Vec3 local = t.InverseTransformPoint(camera->ScreenToWorldPoint({x, y, distance}));
        reach = std::max({reach, std::abs(local.x) / 24, std::abs(local.y) / 18});
      }
    return reach;
  }

  testing_support::HeadlessWorld world;
  platform::render::RenderSystem& render = world.engine.AddSystem<platform::render::RenderSystem>();
  Variables::TransformVariable view;
  platform::render::Camera* camera = nullptr;
  BackdropFitter* fitter = nullptr;
};

TEST(BackdropFitterTest, ScalesThePictureEvenlyToCoverTheView) {
  struct Case {
    const char* name;
    int width, height;
    Vec3 eye;
    float roll, authored;
    bool grows;
  };
  // With the eye at z = -10 the picture is 24 units away, and half the view is 24 * tan(30) =
  // 13.86 high. At 960 x 540 it is 24.63 wide, just over 24, so the scale grows to about 1.03.
  // Raising the eye by 6 makes the height reach 19.86, over 18, although the portrait width still
  // fits.
  const Case cases[] = {
      {"portrait: already covered", 540, 960, {0, 0, -10}, 0, 1, false},
      {"landscape", 960, 540, {0, 0, -10}, 0, 1, true},
      {"very wide", 2400, 600, {0, 0, -10}, 0, 1, true},
      {"raised: the height decides", 540, 960, {0, 6, -10}, 0, 1, true},
      {"off centre", 960, 540, {5, 3, -10}, 0, 1, true},
      {"far and rolled, big enough", 540, 960, {0, 0, -30}, 22, 2.5f, false},
      {"far and rolled, wide", 2400, 800, {0, 0, -30}, 22, 2.5f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Stage stage(c.width, c.height, c.eye, c.roll, c.authored);
    stage.world.Step();
    const Vec3 scale = stage.fitter->GetTransform().LocalScale();
    EXPECT_EQ(scale.x, scale.y);  // cropped, never stretched
    EXPECT_EQ(scale.z, 1.0f);     // the picture stays at its depth
    EXPECT_LE(stage.Reach(), 1.0f + 1e-4f);
    if (c.grows) {
      EXPECT_GT(scale.x, c.authored);
      EXPECT_NEAR(stage.Reach(), 1.0f, 1e-4f);  // no larger than it takes
    } else {
      // The authored scale is a lower limit: a picture larger than the view is not shrunk to fit.
      EXPECT_EQ(scale.x, c.authored);
    }
  }
}

TEST(BackdropFitterTest, FollowsAResizedWindowBackToItsAuthoredScale) {
  Stage stage(960, 540, {0, 0, -10}, 0, 1);
  stage.world.Step();
  EXPECT_GT(stage.fitter->GetTransform().LocalScale().x, 1.0f);
  stage.render.SetScreenSize(540, 960);
  stage.world.Step();
  // The exact 1 shows that the scale is worked out from the authored one, not from the scale of
  // the frame before.
  EXPECT_EQ(stage.fitter->GetTransform().LocalScale().x, 1.0f);
}

TEST(BackdropFitterTest, WithoutACameraThePictureKeepsItsScale) {
  Stage stage(960, 540, {0, 0, -10}, 0, 1.5f);
  stage.view.SetValue(nullptr);
  stage.world.Step();
  EXPECT_EQ(stage.fitter->GetTransform().LocalScale(), Vec3(1.5f, 1.5f, 1));
  // A transform whose object carries no camera is treated like having no view at all.
  stage.view.SetValue(&stage.world.Create("NoCamera").GetTransform());
  stage.world.Step();
  EXPECT_EQ(stage.fitter->GetTransform().LocalScale(), Vec3(1.5f, 1.5f, 1));
}

}  // namespace
}  // namespace Quendrix::CameraTools
