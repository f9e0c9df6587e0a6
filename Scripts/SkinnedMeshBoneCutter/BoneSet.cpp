/*
 * Records a renderer's bones with their local pose, or builds a rigid copy of them, and hands the
 * result to a renderer. StoreBones or CreateFakeBones must fill the set before SetBones or
 * RestoreBones gives it out. The first of these can carry the current pose over to the set, the
 * second returns to the recorded one.
 */
#include "Scripts/SkinnedMeshBoneCutter/BoneSet.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace Quendrix::SkinnedMeshBoneCutter {

void BoneSet::StoreBones(Renderer* renderer) {
  if (!renderer) return;
  RootBone = renderer->RootBone();
  Bones = renderer->Bones();
  OriginalRootTransformData = StoreOriginalValue(RootBone);
  StoreOriginalValues(Bones);
}

BoneSet::StoredData BoneSet::StoreOriginalValue(const Transform* trans) {
  // A missing bone stores an empty value, which keeps the poses index for index with the bone
  // array and makes RestoreValue skip it.
  if (!trans) return std::nullopt;
  TransformTools::TransformData data;
  data.LocalPosition = trans->LocalPosition();
  data.LocalEulerRotation = trans->LocalEulerAngles();
  return data;
}

void BoneSet::StoreOriginalValues(const BoneArray& bones) {
  OriginalBonesTransformData.clear();
  OriginalBonesTransformData.reserve(bones.size());
  for (const Transform* bone : bones) OriginalBonesTransformData.push_back(StoreOriginalValue(bone));
}

void BoneSet::RestoreValue(Transform* trans, const StoredData& storage) {
  if (!trans || !storage) return;
  trans->SetLocalPosition(storage->LocalPosition);
  trans->SetLocalEulerAngles(storage->LocalEulerRotation);
}

void BoneSet::CopyTransform(const Transform* from, Transform* to) {
  if (!from || !to) return;
  // World pose, because a bone and its fake copy hang from different parents and their local
  // values do not correspond.
  to->SetPositionAndRotation(from->Position(), from->Rotation());
}

void BoneSet::CreateFakeBones(Transform* root, Renderer* renderer) {
  if (!root || !renderer) return;
  platform::scene::Scene& scene = root->Object().GetScene();
  Transform& holder = scene.CreateObject("Fake_" + root->Object().Name(), root).GetTransform();
  holder.SetLocalPose(platform::core::Vec3(0), platform::core::IdentityQuat());
  // The root bone may be a copy inside the earlier holder, so the holder
  // itself goes, and every copy with it.
  if (_fakeHolder) {
    scene.Destroy(_fakeHolder->Object());
    platform::core::Log::Write("Destory RootBone");
  }
  _fakeHolder = &holder;
  // The holder serves as root bone unless the loop copies the renderer's own root bone. It stays
  // when that bone is null, is `root` itself or is not in the array.
  RootBone = &holder;
  BoneArray fake;
  fake.reserve(renderer->Bones().size());
  for (Transform* bone : renderer->Bones()) {
    if (bone == root) {
      // `root` needs no copy: the holder hangs from it, so it already moves with the fake bones.
      fake.push_back(bone);
      continue;
    }
    if (!bone) {
      // An empty slot is kept, or later bones would shift to the wrong index.
      fake.push_back(nullptr);
      continue;
    }
    platform::scene::SceneObject& copy = scene.CreateObject("Fake_" + bone->Object().Name());
    copy.GetTransform().SetPositionAndRotation(bone->Position(), bone->Rotation());
    // Every copy becomes a direct child of the holder, whatever the rig's hierarchy, so no copy
    // moves another.
    copy.GetTransform().SetParent(&holder, true);
    fake.push_back(&copy.GetTransform());
    if (bone == renderer->RootBone()) RootBone = &copy.GetTransform();
  }
  Bones = std::move(fake);
  OriginalRootTransformData = StoreOriginalValue(RootBone);
  StoreOriginalValues(Bones);
}

void BoneSet::SetBones(Renderer* renderer, bool copyCurrentTransformValues) {
  if (!renderer) return;
  if (copyCurrentTransformValues) {
    // The root goes first: when it is the holder, moving it drags the copies along, and the loop
    // then puts each one in place. All of this must happen before the renderer is given the new
    // set, while it still names the bones to copy from.
    CopyTransform(renderer->RootBone(), RootBone);
    const BoneArray& current = renderer->Bones();
    for (size_t i = 0; i < Bones.size() && i < current.size(); ++i) CopyTransform(current[i], Bones[i]);
  }
  renderer->SetRootBone(RootBone);
  renderer->SetBones(&Bones);
}

void BoneSet::RestoreBones(Renderer* renderer) {
  if (!renderer) return;
  renderer->SetRootBone(RootBone);
  RestoreValue(RootBone, OriginalRootTransformData);
  // A set without bones changes only the root bone and leaves the renderer's array as it is.
  if (Bones.empty()) return;
  renderer->SetBones(&Bones);
  for (size_t i = 0; i < Bones.size() && i < OriginalBonesTransformData.size(); ++i)
    RestoreValue(Bones[i], OriginalBonesTransformData[i]);
}

}  // namespace Quendrix::SkinnedMeshBoneCutter
