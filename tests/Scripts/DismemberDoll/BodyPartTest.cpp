/*
 * Checks a doll's body part through launch, slicing, leaving the screen, popping and reset, and
 * the loose pieces that fly off with it. The tests call the part's handlers directly with
 * colliders from the doll, in place of real contacts. OffScreenHandler receives what the part
 * enters and OnScreenHandler what it exits. The fixture counts the slice, off-screen and floor
 * events, and a part must be activated and stepped once before slices count.
 */
#include <gtest/gtest.h>

#include "Scripts/DismemberDoll/BodyPart.h"
#include "Scripts/DismemberDoll/CutPart.h"
#include "Scripts/DismemberDoll/CutParts.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "tests/Scripts/DismemberDoll/MiniDoll.h"

namespace Quendrix::DismemberDoll {
namespace {

using platform::core::Vec3;
using STATE = BodyPart::STATE;

class BodyPartTest : public testing::Test {
 protected:
  // The members below are initialized before this body runs, so part already points into the doll
  // when the counters subscribe.
  BodyPartTest() {
    part->OnSliced.AddOwned([this](BodyPart&) { ++sliced; });
    part->OnOffScreen.AddOwned([this](BodyPart&) { ++offScreen; });
    part->OnFloorHit.AddOwned([this](BodyPart&) { ++floorHits; });
  }
  void Activate() {
    part->Activate();
    d.world.Step();
  }

  testing_support::MiniDoll d;
  testing_support::MiniDoll::Part& p = d.parts[0];
  BodyPart* part = p.part;
  int sliced = 0, offScreen = 0, floorHits = 0;
};

TEST_F(BodyPartTest, TakesOneSliceWhileInPlay) {
  testing_support::MiniDoll::Slice(p);
  EXPECT_EQ(part->State(), STATE::READY);  // not launched yet
  EXPECT_EQ(sliced, 0);
  Activate();
  ASSERT_EQ(part->State(), STATE::ACTIVE);
  testing_support::MiniDoll::Slice(p, {0.2f, 0.1f, 0});
  // The first slice settles the state and the direction; this one must change neither the count
  // nor the stored (0.2, 0.1, 0).
  testing_support::MiniDoll::Slice(p, {-1, 0, 0});  // a second scanner in the same frame
  EXPECT_EQ(part->State(), STATE::SLICED);
  EXPECT_EQ(sliced, 1);
  EXPECT_EQ(part->Direction(), Vec3(0.2f, 0.1f, 0));
  EXPECT_FALSE(part->_sliceTrigger->SliceCollider->Enabled());
}

TEST_F(BodyPartTest, HidesOnSliceOnlyWhenAsked) {
  Activate();
  part->HideOnSlice = true;
  testing_support::MiniDoll::Slice(p);
  EXPECT_FALSE(p.mesh->Renderer->Enabled());
  // A reset has to bring the renderer back, or a part hidden by its slice would stay invisible on
  // the next flight.
  part->ResetPart();
  EXPECT_TRUE(p.mesh->Renderer->Enabled());
}

TEST_F(BodyPartTest, LeavesTheScreenAfterComingIntoView) {
  Activate();
  auto& border = d.ColliderOn(testing_support::MiniDoll::kBorder);
  // Entering the border counts as leaving only after the part has exited it once during the
  // flight. Without that rule a part thrown up from below would be reported before it was ever
  // seen.
  part->OffScreenHandler(border);  // entering the lower border on the way up: not yet in view
  d.world.Step();
  EXPECT_EQ(part->State(), STATE::ACTIVE);
  part->OnScreenHandler(border);
  part->OffScreenHandler(border);
  EXPECT_EQ(offScreen, 0);  // reported on the part's next frame
  d.world.Step();
  EXPECT_EQ(part->State(), STATE::OFF_SCREEN);
  EXPECT_EQ(offScreen, 1);
  testing_support::MiniDoll::Slice(p);  // still sliceable
  EXPECT_EQ(part->State(), STATE::SLICED);
  EXPECT_EQ(sliced, 1);
}

TEST_F(BodyPartTest, BorderExitsBeforeTheLaunchDoNotCountAsComingIntoView) {
  auto& border = d.ColliderOn(testing_support::MiniDoll::kBorder);
  part->ResetPart();
  // This exit comes before Activate and must not be remembered, or the border entry on the way up
  // would pass for the end of the flight.
  part->OnScreenHandler(border);  // parked out of the border it ended its last flight in
  Activate();
  part->OffScreenHandler(border);  // the next flight enters the lower border on the way up
  d.world.Step();
  EXPECT_EQ(part->State(), STATE::ACTIVE);
  EXPECT_EQ(offScreen, 0);
}

TEST_F(BodyPartTest, FloorHitsInEveryStateAndShotsSliceWithoutDirection) {
  auto& floor = d.ColliderOn(testing_support::MiniDoll::kFloor);
  part->OffScreenHandler(floor);
  Activate();
  part->OffScreenHandler(floor);
  // One hit came before the launch and one while active; the third, below, comes after the slice.
  // The floor event does not depend on the state.
  EXPECT_EQ(floorHits, 2);
  part->OffScreenHandler(d.ColliderOn(testing_support::MiniDoll::kShot));
  EXPECT_EQ(part->State(), STATE::SLICED);
  EXPECT_EQ(part->Direction(), Vec3(0));
  part->OffScreenHandler(floor);
  EXPECT_EQ(floorHits, 3);
}

TEST_F(BodyPartTest, PopSpawnsTheBurstOfTheBloodColour) {
  struct Case {
    bool green;
    bool greenSet;
    const char* expected;
  };
  // The green burst needs both the flag and a green prefab. With the flag alone, as in the third
  // case, the ordinary burst is used.
  for (const Case& c : {Case{false, true, "Burst"}, Case{true, true, "GreenBurst"}, Case{true, false, "Burst"}}) {
    BodyPart::Green = c.green;
    part->_hitPrefabGreen = c.greenSet ? d.greenBurst : nullptr;
    part->Pop();
    // The flag is static, so it is cleared before the ASSERT below, which can leave the test early
    // and would let it leak into others.
    BodyPart::Green = false;
    auto* burst = d.world.Scene().FindObject(c.expected);
    ASSERT_NE(burst, nullptr) << c.expected;
    EXPECT_EQ(burst->GetTransform().Position(), part->GetPos());
    EXPECT_EQ(burst->GetTransform().Parent(), nullptr);
    d.world.Scene().Destroy(*burst);
    // The first and third cases look for the same name, so the old burst must be gone before the
    // next search.
    d.world.Step();
    part->ResetPart();
  }
}

TEST_F(BodyPartTest, PopWithoutASliceFliesAlongTheLastDirection) {
  d.Release();
  part->Pop();  // never cut: (1, 1, 1)
  // Read right after Pop with no frame between, so gravity has not yet pulled y away from x and z.
  const Vec3 v = p.body->Velocity();
  EXPECT_GT(v.x, 1);
  EXPECT_NEAR(v.x, v.y, 1e-3f);
  EXPECT_NEAR(v.y, v.z, 1e-3f);
}

TEST_F(BodyPartTest, DetachInPlayStartsTheBlood) {
  auto& blood = d.world.Create("Blood", p.bone).AddComponent<platform::render::ParticleSystem>();
  part->_particleSystems = {&blood};
  Activate();
  p.pop->Detach(Vec3(0));
  d.world.Step();
  EXPECT_TRUE(blood.IsPlaying());
  // Popping ends the bleeding that the detach began.
  part->Pop();
  EXPECT_FALSE(blood.IsPlaying());
}

TEST_F(BodyPartTest, GorePiecesAlternateSidewaysAndHideWhenSpent) {
  auto& holder = d.world.Create("Gore");
  auto& cutParts = holder.AddComponent<CutParts>();
  // With a force of 1, no torque and gravity switched off, a piece's velocity can be compared
  // directly with the direction passed to PopParts.
  auto& force = d.world.engine.Assets().Create<Variables::FloatVariable>("GoreForce", 1.0f);
  auto& life = d.world.engine.Assets().Create<Variables::FloatVariable>("GoreLife", 0.5f);
  auto& noTorque = d.world.engine.Assets().Create<Variables::FloatVariable>("GoreTorque", 0.0f);
  for (int i = 0; i < 3; ++i) {
    auto& piece = d.world.Create("Piece", &holder.GetTransform());
    auto& cut = piece.AddComponent<CutPart>();
    cut._rigidBody = &piece.AddComponent<platform::physics::RigidBody>(testing_support::MiniDoll::Kinematic());
    piece.AddComponent<platform::physics::SphereCollider>();
    cut._renderer = &piece.AddComponent<platform::render::MeshRenderer>();
    // Hidden and kinematic at the start, so the checks after the pop show that PopParts made the
    // pieces visible and set them moving.
    cut._renderer->SetEnabled(false);
    cut._popForce = &force;
    cut._lifeTime = &life;
    cut._popTorque = &noTorque;
    cut._rigidBody->SetUseGravity(false);
    cutParts._parts.push_back(&cut);
  }
  d.world.Step();
  cutParts.PopParts(Vec3(-0.3f, 1, 0), *p.bone);
  // The second piece goes to the opposite side of the first, and the third goes the same way as
  // the second.
  const float expectedX[] = {-0.3f, 0.3f, 0.3f};
  for (int i = 0; i < 3; ++i) {
    CutPart* cut = cutParts._parts[size_t(i)];
    EXPECT_NEAR(cut->_rigidBody->Velocity().x, expectedX[i], 1e-4f) << i;
    // The pieces leave their holder when popped, so they no longer move with it.
    EXPECT_EQ(cut->GetTransform().Parent(), nullptr);
    EXPECT_TRUE(cut->_renderer->Enabled());
  }
  // The life time is 0.5 seconds, or 30 frames at 60 a second, so 40 frames are enough for the
  // pieces to expire.
  d.world.Step(40);
  for (CutPart* cut : cutParts._parts) {
    EXPECT_EQ(cut->State(), CutPart::STATE::IDLE);
    EXPECT_FALSE(cut->_renderer->Enabled());
    EXPECT_TRUE(cut->_rigidBody->IsKinematic());
  }
}

}  // namespace
}  // namespace Quendrix::DismemberDoll
