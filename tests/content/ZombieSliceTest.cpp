// A real stroke through the whole road of a slice: scripted mouse input, the
// feeder, the plane, the scanner's casts against the zombie's slice
// triggers, the body part, the doll and the pop on the next frame.
#include <gtest/gtest.h>

#include "Scripts/DismemberDoll/BodyPart.h"
#include "Scripts/DismemberDoll/Doll.h"
#include "Scripts/DismemberDoll/PopPart.h"
#include "Scripts/SkinnedMeshBoneCutter/RendererBonePart.h"
#include "content/ZombieTemplate.h"
#include "tests/Scripts/Slice/SliceTestWorld.h"

namespace content {
namespace {

using Quendrix::DismemberDoll::BodyPart;
using Quendrix::DismemberDoll::Doll;

TEST(ZombieSliceTest, AMouseStrokeAcrossTheHeadCutsOffTheHeadAlone) {
  slice_testing::SliceWorld w;
  slice_testing::PlaneAssets assets;
  const ZombieLayers layers;
  ApplyZombieLayerRules(w.physics, layers);
  assets.plane.Initialize(20);
  w.Feeder(assets);
  w.Scanner(assets)._layerMask = platform::physics::LayerBit(layers.slice);
  auto& zombie = w.Scene().Instantiate(InstallZombie(w.engine.Assets()), {0, -1, 0});
  Doll& doll = *zombie.GetComponent<Doll>();
  w.Step();
  doll.Activate();
  w.Step();

  std::vector<BodyPart*> cut;
  bool headShot = false;
  doll.OnSlice.AddOwned([&](BodyPart& part) {
    cut.push_back(&part);
    headShot = doll.IsHeadShot(&part);
  });
  const platform::core::Vec3 head = doll._head->GetPos();
  w.script.MouseStroke(w.Screen(head + platform::core::Vec3(-1.5f, 0, 0)),
                       w.Screen(head + platform::core::Vec3(1.5f, 0, 0)), 8);
  w.Step(12);

  ASSERT_EQ(cut.size(), 1u);
  EXPECT_EQ(cut[0], doll._head);
  EXPECT_TRUE(headShot);
  EXPECT_GT(doll._head->Direction().x, 0);  // cut left to right
  const auto* mesh = doll._head->_popPart->_boneSet;
  EXPECT_EQ(&mesh->Renderer->Bones(), &mesh->FakeBones.Bones);
  EXPECT_EQ(mesh->RigRoot->Parent(), nullptr);
  for (BodyPart* part : doll._parts) {
    if (part == doll._head) continue;
    EXPECT_EQ(part->State(), BodyPart::STATE::ACTIVE) << part->Object().Name();
  }
}

}  // namespace
}  // namespace content
