/*
 * Checks a blinker that puts a flash material on its child renderers and restores the old one when
 * the blink time is over. A blink request is taken up by a step, so the tests step once before
 * they look for the flash. The time runs on the real clock and so continues while the game is
 * paused.
 */
#include <gtest/gtest.h>

#include "Scripts/MaterialTools/MaterialBlinker.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "tests/support/HeadlessWorld.h"

namespace Quendrix::MaterialTools {
namespace {

using platform::render::Material;
using platform::render::MeshRenderer;

class MaterialBlinkerTest : public ::testing::Test {
 protected:
  MaterialBlinkerTest() {
    auto& part = world.Create("Part");
    blinker = &part.AddComponent<MaterialBlinker>();
    first = &world.Create("Skin", &part.GetTransform()).AddComponent<MeshRenderer>(nullptr, &skin);
    second = &world.Create("Skin2", &part.GetTransform()).AddComponent<MeshRenderer>(nullptr, &skin);
    // The renderers are gathered once both skins hang below the part, so that both are found.
    blinker->GetRenderers();
    blinker->_blinkMaterial = &flash;
    world.Step();
  }
  // Steps until the blink ends; the number of frames, or -1.
  int FramesUntilIdle(int limit = 100) {
    for (int frame = 1; frame <= limit; ++frame) {
      world.Step();
      if (blinker->State() == MaterialBlinker::STATE::IDLE) return frame;
    }
    // -1 lies outside the range of 5 to 7 frames the tests accept, so a blink that never ends
    // fails there instead of hanging the run.
    return -1;
  }

  testing_support::HeadlessWorld world;
  Material skin, flash;
  MaterialBlinker* blinker = nullptr;
  MeshRenderer* first = nullptr;
  MeshRenderer* second = nullptr;
};

TEST_F(MaterialBlinkerTest, FlashesThenRestoresAndHides) {
  ASSERT_EQ(blinker->_renderers.size(), 2u);
  blinker->Blink();
  world.Step();
  EXPECT_EQ(first->SharedMaterial(), &flash);
  EXPECT_EQ(second->SharedMaterial(), &flash);
  EXPECT_NEAR(FramesUntilIdle(), 6, 1);  // 0.1 s at 60 frames per second
  for (auto* r : {first, second}) {
    EXPECT_EQ(r->SharedMaterial(), &skin);
    EXPECT_FALSE(r->Enabled());
  }
  // Stop after a finished blink has to show the hidden renderers again and leave the restored
  // material alone.
  blinker->Stop();
  EXPECT_TRUE(first->Enabled());
  EXPECT_EQ(first->SharedMaterial(), &skin);
}

TEST_F(MaterialBlinkerTest, ABlinkOverTheBlinkMaterialKeepsTheStoredOne) {
  blinker->DisableRendererAfterBlink = false;
  blinker->_originalMaterial = &skin;
  // The renderer already wears the flash when the blink starts. Storing that as the original would
  // make the flash permanent, so the skin stored earlier has to be kept.
  first->SetSharedMaterial(&flash);
  blinker->Blink();
  world.Step();
  FramesUntilIdle();
  EXPECT_EQ(first->SharedMaterial(), &skin);
  EXPECT_TRUE(first->Enabled());
}

TEST_F(MaterialBlinkerTest, RunsOnRealTimeAndQueuesABlinkAskedForDuringOne) {
  world.engine.Time().SetTimeScale(0);  // paused
  blinker->Blink();
  world.Step();
  // The second request comes while the first blink is running. It must not prolong that blink,
  // hence still about 6 frames, and must not get lost.
  blinker->Blink();
  EXPECT_NEAR(FramesUntilIdle(), 6, 1);
  world.Step();  // the waiting request starts the next blink
  EXPECT_EQ(blinker->State(), MaterialBlinker::STATE::BLINKING);
  EXPECT_EQ(first->SharedMaterial(), &flash);
}

}  // namespace
}  // namespace Quendrix::MaterialTools
