/*
 * Checks how a canvas derives its scale from the screen and how rects turn anchors, pivot, size
 * and scale into screen corners. Most tests build rects in a small UI world, run a frame so that
 * the layout is computed, and compare corners in pixels. Sizes and anchored positions are in
 * canvas units, so expected values are multiplied by the canvas scale.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/UIRect.h"
#include "tests/platform/ui/UITestWorld.h"

namespace {

using platform::core::Vec2;
using platform::core::Vec3;
using platform::ui::Canvas;
using platform::ui::CanvasScaleMode;
using platform::ui::UIRect;

// Also fixes the corner order: bottom left, top left, top right, bottom right.
void ExpectCorners(const UIRect& rect, Vec2 bottomLeft, Vec2 topRight) {
  Vec3 c[4];
  rect.GetWorldCorners(c);
  EXPECT_NEAR(c[0].x, bottomLeft.x, 1e-3f);
  EXPECT_NEAR(c[0].y, bottomLeft.y, 1e-3f);
  EXPECT_NEAR(c[1].x, bottomLeft.x, 1e-3f);
  EXPECT_NEAR(c[1].y, topRight.y, 1e-3f);
  EXPECT_NEAR(c[2].x, topRight.x, 1e-3f);
  EXPECT_NEAR(c[2].y, topRight.y, 1e-3f);
  EXPECT_NEAR(c[3].x, topRight.x, 1e-3f);
  EXPECT_NEAR(c[3].y, bottomLeft.y, 1e-3f);
}

TEST(CanvasTest, ScaleFactorFollowsTheMatchedSide) {
  struct Case {
    Vec2 screen;
    float match;
    float expected;
  };
  // Match 0 follows the width and 1 the height, against a 540 x 960 reference. At 0.5 the two
  // ratios, 2 and 1, blend geometrically to sqrt(2); a plain average would give 1.5.
  const Case cases[] = {
      {{540, 960}, 0, 1},
      {{1080, 1920}, 0, 2},
      {{1080, 960}, 0, 2},
      {{1080, 960}, 1, 1},
      {{1080, 960}, 0.5f, std::sqrt(2.0f)},
      {{270, 1920}, 1, 2},
  };
  Canvas canvas;
  for (const Case& c : cases) {
    canvas.MatchWidthOrHeight = c.match;
    EXPECT_NEAR(canvas.ComputeScaleFactor(c.screen), c.expected, 1e-4f) << c.screen.x << "x" << c.screen.y;
  }
  canvas.ScaleMode = CanvasScaleMode::ConstantPixelSize;
  canvas.ConstantScaleFactor = 1.5f;
  EXPECT_FLOAT_EQ(canvas.ComputeScaleFactor({1080, 1920}), 1.5f);
  canvas.ScaleMode = CanvasScaleMode::ScaleWithScreenSize;
  // The match is still 1 from the last case, so the height alone would give 2. One zero side makes
  // the whole reference unusable, and the scale falls back to 1.
  canvas.ReferenceResolution = {0, 960};
  EXPECT_FLOAT_EQ(canvas.ComputeScaleFactor({1080, 1920}), 1.0f);  // an unusable reference does not divide by 0
}

TEST(UIRectTest, CornersFollowAnchorsPivotAndCanvasScale) {
  ui_test::UITestWorld ui({1080, 1920});
  // Top-left corner, 10 right of and 20 below the canvas's corner.
  UIRect& topLeft = ui.AddRect("TopLeft", {100, 50});
  topLeft.AnchorMin = topLeft.AnchorMax = topLeft.Pivot = {0, 1};
  topLeft.SetAnchoredPosition({10, -20});
  // Stretched over the canvas with a 10-unit margin.
  UIRect& stretched = ui.AddRect("Stretched", {-20, -20});
  stretched.AnchorMin = {0, 0};
  stretched.AnchorMax = {1, 1};
  // A centred child of the stretched rect, scaled 2x locally.
  UIRect& child = ui.AddRect("Child", {40, 30}, {5, 0}, &stretched);
  child.GetTransform().SetLocalScale({2, 2, 1});
  ui.Frame();

  EXPECT_FLOAT_EQ(ui.canvas->ScaleFactor(), 2.0f);
  // At scale 2 the offset of 10, -20 becomes 20 and 40 pixels, and the size of 100 x 50 becomes
  // 200 x 100.
  ExpectCorners(topLeft, {20, 1920 - 40 - 100}, {220, 1920 - 40});
  // Between spread anchors the size delta is added to the parent's size: 540 - 20 = 520 units.
  EXPECT_FLOAT_EQ(stretched.Width(), 520);
  EXPECT_FLOAT_EQ(stretched.Height(), 940);
  ExpectCorners(stretched, {20, 20}, {1060, 1900});
  // The offset of 5 units is scaled by the canvas only, giving 10 pixels. The half size is scaled
  // by the canvas and the local scale: 20 * 2 * 2 = 80 and 15 * 2 * 2 = 60.
  ExpectCorners(child, {540 + 10 - 80, 960 - 60}, {540 + 10 + 80, 960 + 60});
  EXPECT_NEAR(topLeft.AnchoredPosition().x, 10, 1e-4f);
  EXPECT_NEAR(topLeft.AnchoredPosition().y, -20, 1e-4f);
}

TEST(UIRectTest, KeepsItsAnchoredPlaceWhenTheScreenChanges) {
  ui_test::UITestWorld ui({540, 960});
  UIRect& corner = ui.AddRect("TopRight", {60, 60});
  corner.AnchorMin = corner.AnchorMax = corner.Pivot = {1, 1};
  corner.SetAnchoredPosition({-10, -10});
  ui.Frame();
  ExpectCorners(corner, {470, 890}, {530, 950});

  // Matching the width keeps the scale at 1, as the new screen is still 540 wide; only the top
  // edge moves, from 960 to 1200.
  ui.canvas->MatchWidthOrHeight = 0;
  ui.ui.SetScreenSize({540, 1200});  // a taller phone: the canvas grows to 540 x 1200 units
  ui.Frame();
  ExpectCorners(corner, {470, 1130}, {530, 1190});
  EXPECT_NEAR(corner.AnchoredPosition().y, -10, 1e-4f);
}

TEST(UIRectTest, AnchoredPositionSetWhileBuildingSurvivesTheCanvasFitting) {
  testing_support::HeadlessWorld world;
  world.engine.AddSystem<platform::ui::UISystem>().SetScreenSize({540, 960});
  world.Scene().BeginBuild();  // as a scene builder does: components are created when the build ends
  auto& root = world.Create("Canvas");
  root.AddComponent<UIRect>();
  root.AddComponent<Canvas>();
  auto& corner = world.Create("Corner", &root.GetTransform()).AddComponent<UIRect>();
  corner.SizeDelta = {40, 40};
  corner.AnchorMin = corner.AnchorMax = corner.Pivot = {0, 0};
  // Set before the canvas has been fitted to the screen, so the place must be kept relative to the
  // anchor and not as a fixed point.
  corner.SetAnchoredPosition({5, 5});
  world.Scene().EndBuild();
  world.Step();
  ExpectCorners(corner, {5, 5}, {45, 45});
}

TEST(UIRectTest, ContainsIncludesEdgesAndNeedsAnArea) {
  ui_test::UITestWorld ui;
  UIRect& rect = ui.AddRect("Box", {100, 40}, {0, 0});
  UIRect& empty = ui.AddRect("Empty", {0, 40});
  ui.Frame();
  const struct {
    Vec2 p;
    bool inside;
  } cases[] = {{{270, 480}, true}, {{220, 460}, true}, {{320, 500}, true}, {{320.5f, 480}, false}, {{270, 501}, false}};
  for (const auto& c : cases) EXPECT_EQ(rect.Contains(c.p), c.inside) << c.p.x << "," << c.p.y;
  // The point lies on the zero-width rect's line at x = 270, so the inclusive edge test alone
  // would accept it.
  EXPECT_FALSE(empty.Contains({270, 480}));
  // A size set through SetSize keeps the anchors.
  rect.SetSize({50, 20});
  EXPECT_EQ(rect.SizeDelta, Vec2(50, 20));
}

}  // namespace
