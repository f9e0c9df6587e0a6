#pragma once
#include <optional>
#include <vector>

#include "Quendrix/Scripts/Variables/Variables/FloatVariable.h"
#include "Scripts/DismemberDoll/JointCaches/JointCache.h"
#include "platform/core/CallbackList.h"
#include "platform/core/Math.h"
#include "platform/physics/RigidBody.h"
#include "platform/scene/SceneComponent.h"

namespace Quendrix::SkinnedMeshBoneCutter {
class RendererBonePart;
class RendererBoneNode;
}  // namespace Quendrix::SkinnedMeshBoneCutter

namespace Quendrix::DismemberDoll {

// The physical side of a body part: its body, the joint that ties it to the
// ragdoll and its renderer part. Popping cuts it loose and kicks it away;
// the link graph (child parts, siblings, step children, step joints, bone
// nodes) decides what else comes off. Joints it may cut are recorded on its
// first frame and written back on reset. A popped joint is switched off, not
// destroyed, so that a reset brings the same component back without
// allocating. A joint that breaks under load is destroyed by physics; the
// part lets go of it in the same frame, before the joint is freed, and
// rebuilds it on reset from the record.
class PopPart : public platform::scene::SceneComponent {
 public:
  using Vec3 = platform::core::Vec3;
  using CharacterJoint = platform::physics::CharacterJoint;
  using RendererBonePart = SkinnedMeshBoneCutter::RendererBonePart;

  void OnFirstFrame() override;
  void OnUpdate() override;

  // Fake bones, then detaches this part and its child parts.
  void Pop(const Vec3& direction);
  // Unparents the bone, cuts the joint, kicks the body; when the last of
  // the sibling group comes off, also the step joints, nodes and children.
  void Detach(const Vec3& direction);
  void DetachFromSibling(PopPart* part);
  // Joints, bones, body and sibling list back as they were built.
  void ResetPart();

  void EnableGravity(bool enable);
  void SetKinematic(bool isKinematic);
  void SetDrag(float drag);
  void SetVelocity(const Vec3& velocity, const Vec3& angularVelocity);
  void AddTorque(const Vec3& torque);
  Vec3 GetPos() const;
  void DisableRenderer();

  bool NoMoreSiblings() const { return _attachedSiblings.empty(); }

  platform::core::CallbackList<void(RendererBonePart&)> OnFakeBonesApplied;
  platform::core::CallbackList<void()> OnDetached;
  std::vector<PopPart*> _childParts;
  std::vector<PopPart*> _siblings;
  std::vector<PopPart*> _attachedSiblings;
  std::vector<SkinnedMeshBoneCutter::RendererBoneNode*> _boneNodes;
  std::vector<PopPart*> _stepChildren;
  std::vector<CharacterJoint*> _stepJoints;
  std::vector<std::optional<JointCache>> _stepJointsCache;
  CharacterJoint* _joint = nullptr;
  std::optional<JointCache> _jointCache;
  platform::physics::RigidBody* _rigidBody = nullptr;
  RendererBonePart* _boneSet = nullptr;
  Variables::FloatVariable* _popForce = nullptr;
  Variables::FloatVariable* _popTorque = nullptr;

  void DeclareLinks(platform::scene::Links& links) const override;

 private:
  static std::optional<JointCache> CacheJoint(const CharacterJoint* joint);
  void DestroyJoint(CharacterJoint*& joint);
  void ForgetBrokenJoints();
  void CacheStepJoints();
  void DestroyStepJoints();
  void DetachBoneNodes();
  void DetachStepChildren(const Vec3& direction);
  void RestoreJoints();
  void ResetVelocity();
};

}  // namespace Quendrix::DismemberDoll
