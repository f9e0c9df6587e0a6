/*
 * Puts the zombie doll through falls, cuts and resets in a physics world that the tests step by
 * hand. A slice marks its BodyPart and raises OnSlice at once, but the pop, which frees the piece
 * from its joint and parent and gives its renderer other bones, waits for the next world step.
 * Tests therefore step between a slice and any check of its pop. The fixture records poses, bones
 * and joints before the first cut, and ResetDoll is measured against that record.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "Scripts/DismemberDoll/CutPart.h"
#include "Scripts/DismemberDoll/CutParts.h"
#include "Scripts/DismemberDoll/PopPart.h"
#include "Scripts/Hacklands/SliceStats/SliceStat.h"
#include "Scripts/SkinnedMeshBoneCutter/BoneModel.h"
#include "Scripts/SkinnedMeshBoneCutter/RendererBonePart.h"
#include "content/ZombieBloodBurst.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "tests/content/ZombieWorld.h"

namespace content {
namespace {

using platform::core::Quat;
using platform::core::Vec3;
using platform::physics::CharacterJoint;
using platform::physics::CharacterJointSettings;
using platform::scene::Transform;
using Quendrix::DismemberDoll::BodyPart;
using Quendrix::SkinnedMeshBoneCutter::RendererBonePart;

// Everything a reset must bring back, recorded before the first cut.
struct Snapshot {
  // Position and rotation are local, so they mean something only together with the parent, which a
  // pop changes.
  struct Pose {
    Transform* transform;
    Transform* parent;
    Vec3 position;
    Quat rotation;
  };
  // The bones are a copy of the list, because a pop switches the renderer to another one.
  struct Renderer {
    RendererBonePart* part;
    std::vector<Transform*> bones;
    Transform* root;
  };
  // The object is recorded beside the settings because a pop leaves the part's _joint null, and
  // the reset must set up a joint on the same object again.
  struct Joint {
    platform::scene::SceneObject* object;
    CharacterJointSettings settings;
  };
  std::vector<Pose> poses;
  std::vector<Renderer> renderers;
  // In the order of the doll's _parts; ExpectJointsAsRecorded pairs the two by index.
  std::vector<Joint> joints;
};

void Collect(Transform* t, std::vector<Snapshot::Pose>& out) {
  out.push_back({t, t->Parent(), t->LocalPosition(), t->LocalRotation()});
  for (Transform* c : t->Children()) Collect(c, out);
}

class ZombieDollTest : public testing::Test {
 protected:
  ZombieDollTest() {
    // Starts at the zombie's children, so the record holds nothing about where the zombie itself
    // stands and a test may move it, as the ragdoll test does.
    for (Transform* c : z.zombie->GetTransform().Children()) Collect(c, rest.poses);
    for (RendererBonePart* p : z.doll->_boneModel->Parts())
      rest.renderers.push_back({p, p->Renderer->Bones(), p->Renderer->RootBone()});
    for (BodyPart* part : z.doll->_parts)
      rest.joints.push_back({&part->_popPart->_joint->Object(), part->_popPart->_joint->Settings()});
  }

  // Gives nullptr for a bone without a part. The tests use the result unchecked, so they must name
  // bones that have one.
  BodyPart* PartOn(const char* bone) const {
    for (BodyPart* p : z.doll->_parts)
      if (p->Object().Name() == bone) return p;
    return nullptr;
  }

  // No renderer of a part still attached follows a bone of the piece that came off at `rigRoot`.
  void ExpectNoRendererFollows(const Transform* rigRoot, const RendererBonePart* except) const {
    for (const auto& r : rest.renderers) {
      // Passes over the given renderer and those whose own rig lies within the loose piece, as
      // they are meant to travel with it. Any other renderer tied to such a bone would have its
      // mesh stretched after the piece.
      if (r.part == except || r.part->RigRoot->IsChildOf(*rigRoot)) continue;
      for (const Transform* bone : r.part->Renderer->Bones())
        EXPECT_FALSE(bone == rigRoot || bone->IsChildOf(*rigRoot))
            << r.part->Object().Name() << " still follows " << bone->Object().Name();
    }
  }

  void ExpectRestored() const {
    for (const auto& p : rest.poses) {
      // Blood bursts are reused from one pop to the next, so their poses are not held to the
      // record. The test is on the start of the name.
      if (p.transform->Object().Name().rfind("ZombieBloodBurst", 0) == 0) continue;
      EXPECT_EQ(p.transform->Parent(), p.parent) << p.transform->Object().Name();
      EXPECT_LT(platform::core::Distance(p.transform->LocalPosition(), p.position), 1e-4f)
          << p.transform->Object().Name();
      // q and -q are the same rotation, hence the absolute value. The dot product is the cosine of
      // half the angle between the two, so 1 - 1e-5 allows about half a degree.
      EXPECT_GT(std::abs(glm::dot(p.transform->LocalRotation(), p.rotation)), 1 - 1e-5f)
          << p.transform->Object().Name();
    }
    for (const auto& r : rest.renderers) {
      EXPECT_EQ(r.part->Renderer->Bones(), r.bones) << r.part->Object().Name();
      EXPECT_EQ(r.part->Renderer->RootBone(), r.root);
      EXPECT_TRUE(r.part->Renderer->Enabled());
    }
    for (BodyPart* part : z.doll->_parts) {
      EXPECT_EQ(part->State(), BodyPart::STATE::READY);
      EXPECT_TRUE(part->_sliceTrigger->SliceCollider->Enabled());
      // A kinematic body ignores gravity and joints, so the doll keeps its restored pose until it
      // is released again.
      EXPECT_TRUE(part->_popPart->_rigidBody->IsKinematic());
    }
    EXPECT_EQ(z.doll->GetPartsSliced(), 0);
    // A pop still waiting here would tear a piece off the doll after its reset.
    EXPECT_EQ(z.doll->PendingPops(), 0u);
  }

  // Right after a reset each joint holds its recorded values, on its recorded object.
  void ExpectJointsAsRecorded() const {
    for (size_t i = 0; i < z.doll->_parts.size(); ++i) {
      const auto* pop = z.doll->_parts[i]->_popPart;
      ASSERT_NE(pop->_joint, nullptr);
      EXPECT_TRUE(pop->_joint->Enabled());
      EXPECT_EQ(&pop->_joint->Object(), rest.joints[i].object);
      const CharacterJointSettings& s = pop->_joint->Settings();
      const CharacterJointSettings& e = rest.joints[i].settings;
      const auto& c = *pop->_jointCache;
      EXPECT_EQ(s.connectedBody, e.connectedBody);
      EXPECT_EQ(s.axis, e.axis);
      EXPECT_EQ(s.swingAxis, e.swingAxis);
      EXPECT_EQ(s.anchor, e.anchor);
      // This anchor is compared with the part's own _jointCache, unlike the other values, which
      // are compared with the fixture's record.
      EXPECT_EQ(s.connectedAnchor, c.connectedAnchor);
      EXPECT_EQ(s.autoConfigureConnectedAnchor, e.autoConfigureConnectedAnchor);
      EXPECT_EQ(s.lowTwistLimit.limit, e.lowTwistLimit.limit);
      EXPECT_EQ(s.highTwistLimit.limit, e.highTwistLimit.limit);
      EXPECT_EQ(s.swing1Limit.limit, e.swing1Limit.limit);
      EXPECT_EQ(s.swing2Limit.limit, e.swing2Limit.limit);
      EXPECT_EQ(s.enableProjection, e.enableProjection);
      EXPECT_EQ(s.projectionDistance, e.projectionDistance);
      EXPECT_EQ(s.breakForce, e.breakForce);
      EXPECT_EQ(s.enableCollision, e.enableCollision);
    }
  }

  // There is no step between the slices, so all the pops wait together and happen in the same next
  // step.
  void SliceAll() {
    for (BodyPart* part : z.doll->_parts) testing_support::ZombieWorld::Slice(*part);
  }

  testing_support::ZombieWorld z;
  Snapshot rest;
};

TEST_F(ZombieDollTest, FallsOntoTheFloorAsARagdoll) {
  int floorHits = 0;
  z.doll->OnFloorHit.AddOwned([&](BodyPart&) { ++floorHits; });
  // Dropped leaning forward from a little height.
  z.zombie->GetTransform().SetPositionAndRotation({0, 0.4f, 0}, platform::core::AngleAxis(40, {1, 0, 0}));
  // The start height is read after one step but before the release, while the doll still stands in
  // its pose.
  z.world.Step();
  const Vec3 headStart = z.doll->_head->GetPos();
  z.Release();
  z.world.Step(180);
  const Vec3 head = z.doll->_head->GetPos();
  EXPECT_LT(head.y, headStart.y - 0.6f);  // it collapsed
  EXPECT_GT(head.y, -0.05f);              // onto the floor, not through it
  EXPECT_GT(floorHits, 0);
  // Still one piece: every joint holds.
  EXPECT_LT(platform::core::Distance(z.doll->_head->GetPos(), PartOn("Chest")->GetPos()), 0.6f);
}

TEST_F(ZombieDollTest, SlicingTheNeckPopsTheHead) {
  z.Release();
  z.world.Step(20);
  BodyPart* head = z.doll->_head;
  RendererBonePart* headMesh = head->_popPart->_boneSet;
  testing_support::ZombieWorld::Slice(*head);
  EXPECT_EQ(head->State(), BodyPart::STATE::SLICED);
  EXPECT_TRUE(z.doll->IsHeadShot(head));
  // Off as soon as the slice lands, before the pop, so a further stroke can't cut the same part
  // again.
  EXPECT_FALSE(head->_sliceTrigger->SliceCollider->Enabled());
  EXPECT_EQ(z.doll->PendingPops(), 1u);

  z.world.Step();
  EXPECT_EQ(z.doll->PendingPops(), 0u);
  // Compares addresses: the renderer must use the FakeBones list itself, not a list with equal
  // content.
  EXPECT_EQ(&headMesh->Renderer->Bones(), &headMesh->FakeBones.Bones);
  EXPECT_EQ(headMesh->RigRoot->Parent(), nullptr);
  ExpectNoRendererFollows(headMesh->RigRoot, headMesh);
  EXPECT_GT(head->_popPart->_rigidBody->Velocity().x, 0.5f);  // thrown along the stroke
  EXPECT_EQ(head->_popPart->_joint, nullptr);
  const CharacterJoint* neck = head->Object().GetComponent<CharacterJoint>();
  // The part lets go of its joint at once, but the component may still be on the object, so either
  // none or an inactive one will do.
  EXPECT_TRUE(!neck || !neck->IsActive());
  for (auto* gore : head->_cutParts->_parts) {
    EXPECT_EQ(gore->State(), Quendrix::DismemberDoll::CutPart::STATE::POPPED);
    EXPECT_TRUE(gore->_renderer->Enabled());
  }
  EXPECT_NE(z.world.Scene().FindObject("ZombieBloodBurst"), nullptr);
  z.world.Step(30);
  EXPECT_GT(platform::core::Distance(head->GetPos(), PartOn("Chest")->GetPos()), 0.4f);  // it flew off
}

TEST_F(ZombieDollTest, HeadShotAndPerfectCutAreToldApart) {
  BodyPart* head = z.doll->_head;
  z.Release();
  bool headShot = false;
  bool perfect = false;
  // The handler overwrites both flags at each slice, so after a Slice they tell about that cut
  // alone. They are read without a step because the event is raised within Slice.
  z.doll->OnSlice.AddOwned([&](BodyPart& part) {
    headShot = z.doll->IsHeadShot(&part);
    perfect = z.doll->AllPartsSliced();
  });
  testing_support::ZombieWorld::Slice(*PartOn("UpperArmL"));
  EXPECT_FALSE(headShot);
  testing_support::ZombieWorld::Slice(*head);
  EXPECT_FALSE(headShot);  // the head, but not the first cut
  EXPECT_FALSE(perfect);
  for (BodyPart* part : z.doll->_parts)
    if (part->State() != BodyPart::STATE::SLICED) testing_support::ZombieWorld::Slice(*part);
  // True already inside the handler of the last slice, so a part must be marked SLICED before
  // OnSlice is raised.
  EXPECT_TRUE(perfect);
  EXPECT_TRUE(z.doll->AllPartsSliced());
}

TEST_F(ZombieDollTest, CuttingEveryPartThenResettingRestoresTheDoll) {
  z.Release();
  z.world.Step(10);
  SliceAll();
  z.world.Step();
  EXPECT_TRUE(z.doll->AllPartsSliced());
  for (BodyPart* part : z.doll->_parts) {
    RendererBonePart* mesh = part->_popPart->_boneSet;
    EXPECT_EQ(&mesh->Renderer->Bones(), &mesh->FakeBones.Bones);
    EXPECT_EQ(part->_popPart->_joint, nullptr);
  }
  ExpectNoRendererFollows(PartOn("UpperArmL")->_popPart->_boneSet->RigRoot, nullptr);
  z.world.Step(20);

  z.doll->ResetDoll();
  // The joints are checked before the world moves on, the poses after a step, so a pose that
  // physics would disturb at once fails too.
  ExpectJointsAsRecorded();
  z.world.Step();
  ExpectRestored();

  // And it can be cut again.
  z.Release();
  testing_support::ZombieWorld::Slice(*z.doll->_head);
  // A head shot has to be the first cut, so this also shows that the reset cleared the earlier
  // ones.
  EXPECT_TRUE(z.doll->IsHeadShot(z.doll->_head));
  z.world.Step();
  EXPECT_EQ(z.doll->_head->_popPart->_boneSet->RigRoot->Parent(), nullptr);
}

TEST_F(ZombieDollTest, HundredCutAndResetCyclesLeaveNothingBehind) {
  z.world.Step(80);
  // Both counts are taken after the world has run for a while and serve as the baseline for the
  // two hundred cycles.
  const size_t objects = z.world.Scene().ObjectCount();
  const size_t joints = z.CountJoints();
  auto cycles = [&](int count) {
    for (int cycle = 0; cycle < count; ++cycle) {
      z.Release();
      z.world.Step(2);
      SliceAll();
      z.world.Step(3);
      // An ASSERT leaves only the function it stands in, here the lambda: the remaining cycles are
      // skipped but the test itself goes on.
      ASSERT_TRUE(z.doll->AllPartsSliced()) << cycle;
      z.doll->ResetDoll();
      z.world.Step();
    }
    z.world.Step(80);  // the last blood bursts park themselves
  };
  cycles(100);
  // What stays is the parked blood bursts, reused by the next pops: a second
  // hundred cycles leaves no more objects than the first.
  const size_t afterFirst = z.world.Scene().ObjectCount();
  const auto bursts = content::ZombieBloodBurstTemplates(z.world.engine.Assets());
  // The only growth allowed is the parked bursts of the two templates. A burst still playing, or
  // any other object left over, breaks the sum.
  EXPECT_EQ(afterFirst,
            objects + z.world.Scene().ParkedCount(*bursts.red) + z.world.Scene().ParkedCount(*bursts.green));
  cycles(100);
  EXPECT_EQ(z.world.Scene().ObjectCount(), afterFirst);
  // Each reset sets up joints again, so this count would grow if the pops left the old ones in
  // place.
  EXPECT_EQ(z.CountJoints(), joints);
  ExpectRestored();
}

TEST_F(ZombieDollTest, BothLegsOffFreeTheUpperBody) {
  z.Release();
  BodyPart* torso = PartOn("Chest");
  testing_support::ZombieWorld::Slice(*PartOn("UpperLegL"));
  z.world.Step();
  // One leg off is not enough: the chest stays jointed until the second is cut.
  EXPECT_NE(torso->_popPart->_joint, nullptr);
  testing_support::ZombieWorld::Slice(*PartOn("UpperLegR"));
  z.world.Step();
  EXPECT_EQ(torso->_popPart->_joint, nullptr);
  EXPECT_EQ(torso->_popPart->_boneSet->RigRoot->Parent(), nullptr);
  EXPECT_EQ(torso->State(), BodyPart::STATE::ACTIVE);  // freed, not cut
  // Only the two legs count. The chest came loose without a slice, so it adds nothing here.
  EXPECT_EQ(z.doll->GetPartsSliced(), 2);
}

TEST(ZombieStatsTest, EachPartSlicedCountsInTheStatisticOfItsKind) {
  // Declared before the world, so that the map the callback fills is still there for as long as
  // the world lives.
  std::map<std::string, Hacklands::SliceStat*> stats;
  testing_support::ZombieWorld z([&](platform::scene::AssetRegistry& assets) {
    for (const char* name : {"HeadStat", "TorsoStat", "LeftArmStat", "RightArmStat", "LeftLegStat", "RightLegStat"})
      stats[name] = &assets.Create<Hacklands::SliceStat>(name);
  });
  z.world.Step();  // the trackers subscribe on their first frame
  z.Release();
  testing_support::ZombieWorld::Slice(*z.doll->_head);
  z.world.Step();
  EXPECT_EQ(stats["HeadStat"]->CurrentAmount(), 1);
  EXPECT_EQ(stats["TorsoStat"]->CurrentAmount(), 0);
  for (BodyPart* part : z.doll->_parts)
    if (part != z.doll->_head) testing_support::ZombieWorld::Slice(*part);
  z.world.Step();
  // Every statistic ends at exactly 1, the head's included, so a slice counted twice or under
  // another kind fails here.
  for (const auto& [name, stat] : stats) EXPECT_EQ(stat->CurrentAmount(), 1) << name;
}

}  // namespace
}  // namespace content
