/*
 * Checks a scroller that moves a material's texture offset along y at a speed given per second. In
 * instanced mode it makes one copy on its first frame and puts it on its renderers, which leaves
 * the authored material untouched; otherwise it moves the material it was given. Go needs one step
 * to change the state before scrolling begins.
 */
#include <gtest/gtest.h>

#include "Scripts/MaterialTools/MaterialScroller.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "tests/Quendrix/Scripts/TransformTools/ClockedWorld.h"

namespace {

using platform::render::Material;
using platform::render::MeshRenderer;
using Quendrix::TransformTools::ClockedWorld;

TEST(MaterialScroller, InstancedScrollsOneSharedCopy) {
  ClockedWorld world;
  Material authored;
  auto& first = world.Create("Back").AddComponent<MeshRenderer>(nullptr, &authored);
  auto& second = world.Create("Back2").AddComponent<MeshRenderer>(nullptr, &authored);
  auto& scroller = world.Create("Scroller").AddComponent<MaterialScroller>();
  scroller._renderers = {&first, &second};
  scroller._speed = 0.5f;
  world.Step();
  Material* copy = scroller._material;
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, &authored);
  EXPECT_EQ(first.SharedMaterial(), copy);
  EXPECT_EQ(second.SharedMaterial(), copy);

  scroller.Go();
  world.Step();  // IDLE -> SCROLLING
  world.Step(10);
  EXPECT_NEAR(copy->MainTextureOffset.y, 10 * ClockedWorld::kDt * 0.5f, 1e-5f);
  EXPECT_EQ(copy->MainTextureOffset.x, 0.0f);
  EXPECT_EQ(authored.MainTextureOffset, platform::core::Vec2(0));

  scroller.Stop();
  // Five more frames after Stop must add nothing to the offset reached in the ten scrolling
  // frames.
  world.Step(5);
  EXPECT_NEAR(copy->MainTextureOffset.y, 10 * ClockedWorld::kDt * 0.5f, 1e-5f);
}

TEST(MaterialScroller, NotInstancedScrollsTheAuthoredMaterial) {
  ClockedWorld world;
  Material authored;
  auto& scroller = world.Create("Scroller").AddComponent<MaterialScroller>();
  scroller._instanced = false;
  scroller._material = &authored;
  scroller._speed = 1;
  scroller.Go();
  // The first of the three frames goes into the state change, so two of them scroll: 2 * kDt at
  // speed 1.
  world.Step(3);
  EXPECT_NEAR(authored.MainTextureOffset.y, 2 * ClockedWorld::kDt, 1e-5f);
}

}  // namespace
