/*
 * Checks that canvases reach the renderer's overlay in sort order and at its screen size. Each
 * canvas carries one full-screen image whose colour identifies it in the overlay quads. Changes to
 * a canvas are followed by a world step before the last frame is read again.
 */
#include <gtest/gtest.h>

#include "platform/render/RenderSystem.h"
#include "platform/render/null/NullBackend.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UISystem.h"
#include "tests/support/HeadlessWorld.h"

namespace {

using platform::core::Rgba;
using platform::core::Vec2;
using platform::ui::Canvas;
using platform::ui::Image;
using platform::ui::UIRect;

// A canvas with one full-screen image of the given colour.
Canvas& AddCanvas(testing_support::HeadlessWorld& world, const char* name, int sortOrder, Rgba color) {
  auto& root = world.Create(name);
  root.AddComponent<UIRect>();
  auto& canvas = root.AddComponent<Canvas>();
  canvas.SortOrder = sortOrder;
  auto& child = world.Create("Fill", &root.GetTransform());
  // Stretching makes the fill's corners equal the canvas's, so its quad shows the size the canvas
  // was given.
  child.AddComponent<UIRect>().StretchToParent();
  child.AddComponent<Image>().SetColor(color);
  return canvas;
}

TEST(UISystemTest, CanvasesReachTheOverlayInSortOrderAtTheRenderersScreenSize) {
  testing_support::HeadlessWorld world;
  world.engine.AddSystem<platform::ui::UISystem>();
  auto& renderer = world.engine.AddSystem<platform::render::RenderSystem>();
  renderer.SetBackend(std::make_unique<platform::render::NullBackend>(platform::render::NullBackend::Frames::Keep));
  // The size is given to the renderer alone; the UI system has to take it from there for the scale
  // of 2 to come out.
  renderer.SetScreenSize(1080, 1920);
  const Rgba red(1, 0, 0, 1), blue(0, 0, 1, 1);
  // Created first but with the higher order, so creation order alone would put red before blue.
  Canvas& top = AddCanvas(world, "Top", 5, red);
  AddCanvas(world, "Bottom", -1, blue);
  world.Step();

  const auto& quads = renderer.LastFrame().overlay;
  ASSERT_EQ(quads.size(), 2u);
  EXPECT_EQ(quads[0].v[0].color, blue);
  EXPECT_EQ(quads[1].v[0].color, red);
  EXPECT_EQ(quads[1].v[0].position, Vec2(0, 0));
  EXPECT_EQ(quads[1].v[2].position, Vec2(1080, 1920));
  EXPECT_FLOAT_EQ(top.ScaleFactor(), 2.0f);

  // Reordering takes effect in the next frame; a disabled canvas draws nothing.
  top.SortOrder = -5;
  world.Step();
  ASSERT_EQ(renderer.LastFrame().overlay.size(), 2u);
  EXPECT_EQ(renderer.LastFrame().overlay[0].v[0].color, red);
  top.SetEnabled(false);
  world.Step();
  ASSERT_EQ(renderer.LastFrame().overlay.size(), 1u);
  EXPECT_EQ(renderer.LastFrame().overlay[0].v[0].color, blue);
}

}  // namespace
