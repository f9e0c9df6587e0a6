/*
 * Cuts a body part off the ragdoll, kicks it away and later puts it back. OnFirstFrame records the
 * joints, which Detach then switches off and RestoreJoints brings back from the records. Pop
 * starts a detach that can spread to child parts and, once a sibling group is fully off, to step
 * joints, bone nodes and step children. Between those calls OnUpdate drops pointers to joints that
 * physics has destroyed, so later steps see null instead.
 */
#include "Scripts/DismemberDoll/PopPart.h"

#include <algorithm>

#include "Scripts/SkinnedMeshBoneCutter/RendererBoneNode.h"
#include "Scripts/SkinnedMeshBoneCutter/RendererBonePart.h"
#include "platform/core/Random.h"
#include "platform/scene/Links.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

namespace Quendrix::DismemberDoll {

using platform::physics::ForceMode;

void PopPart::OnFirstFrame() {
  // An existing record is kept. Without a joint the record stays empty, and RestoreJoints then
  // leaves _joint alone.
  if (_joint && !_jointCache) _jointCache = CacheJoint(_joint);
  CacheStepJoints();
}

void PopPart::OnUpdate() { ForgetBrokenJoints(); }

void PopPart::ForgetBrokenJoints() {
  if (_joint && _joint->IsDestroyed()) _joint = nullptr;
  // Slots are set to null, not erased, so index i still matches _stepJointsCache[i].
  for (CharacterJoint*& joint : _stepJoints)
    if (joint && joint->IsDestroyed()) joint = nullptr;
}

std::optional<JointCache> PopPart::CacheJoint(const CharacterJoint* joint) {
  if (!joint) return std::nullopt;
  JointCache cache;
  cache.Cache(joint);
  return cache;
}

void PopPart::CacheStepJoints() {
  if (_stepJoints.empty() || !_stepJointsCache.empty()) return;
  _stepJointsCache.reserve(_stepJoints.size());
  // A null joint still gets an empty entry, which keeps both lists aligned by index.
  for (const CharacterJoint* joint : _stepJoints) _stepJointsCache.push_back(CacheJoint(joint));
}

// Fake bones are applied to this part's bone set alone; the child parts are just detached, with
// the same direction.
void PopPart::Pop(const Vec3& direction) {
  _boneSet->ApplyFakeBones();
  OnFakeBonesApplied.Invoke(*_boneSet);
  Detach(direction);
  for (PopPart* child : _childParts) child->Detach(direction);
}

void PopPart::Detach(const Vec3& direction) {
  _boneSet->DetachFromParent();
  // This removes the part from its siblings' lists, not the siblings from its own. With siblings A
  // and B, detaching A empties B's list while A's still holds B, so the step links stay. Detaching
  // B then finds its own list empty and releases them. A part without siblings releases them at
  // once.
  for (PopPart* sibling : _siblings) sibling->DetachFromSibling(this);
  if (NoMoreSiblings()) {
    DestroyStepJoints();
    DetachBoneNodes();
    DetachStepChildren(direction);
  }
  DestroyJoint(_joint);
  // The direction is not normalised, so its length scales the kick: length 2 with a force of 3
  // gives an impulse of 6.
  _rigidBody->AddForce(direction * _popForce->Value(), ForceMode::Impulse);
  const float torque = _popTorque->Value();
  // Spins about the z axis only, either way: a torque value of 5 gives a random impulse from -5 to
  // 5.
  _rigidBody->AddTorque(Vec3(0, 0, platform::core::Random::Shared().Range(-torque, torque)), ForceMode::Impulse);
  OnDetached.Invoke();
}

// A part no longer in the list is ignored, so a repeated detach changes nothing here.
void PopPart::DetachFromSibling(PopPart* part) {
  auto it = std::find(_attachedSiblings.begin(), _attachedSiblings.end(), part);
  if (it != _attachedSiblings.end()) _attachedSiblings.erase(it);
}

// The component is switched off rather than destroyed: its constraint leaves
// the physics world now, and a reset switches the same component back on.
void PopPart::DestroyJoint(CharacterJoint*& joint) {
  if (!joint) return;
  joint->SetConnectedBody(nullptr);
  joint->SetEnabled(false);
  joint = nullptr;
}

void PopPart::DestroyStepJoints() {
  for (CharacterJoint*& joint : _stepJoints) DestroyJoint(joint);
}

void PopPart::DetachBoneNodes() {
  for (SkinnedMeshBoneCutter::RendererBoneNode* node : _boneNodes)
    if (node && !node->IsDestroyed()) node->Detach();
}

void PopPart::DetachStepChildren(const Vec3& direction) {
  for (PopPart* child : _stepChildren) {
    // A step child that still has attached siblings stays on. One that comes off goes through
    // Detach and may release its own step children, so a single pop can run down a chain.
    if (!child || !child->NoMoreSiblings()) continue;
    child->_boneSet->ApplyFakeBones();
    child->Detach(direction);
    // Raised on this part's callback list, not the child's, and after the child's detach, whereas
    // Pop raises it before.
    OnFakeBonesApplied.Invoke(*child->_boneSet);
  }
}

void PopPart::ResetPart() {
  // Must come before the switch to kinematic: ResetVelocity skips kinematic bodies, so in the
  // other order the old velocities would not be cleared.
  ResetVelocity();
  SetKinematic(true);
  RestoreJoints();
  _boneSet->ResetBones();
  if (!_siblings.empty()) _attachedSiblings.assign(_siblings.begin(), _siblings.end());
}

// Entries without a record keep their current pointer. Where a recorded object is gone, Restore
// gives nullptr and the slot becomes null.
void PopPart::RestoreJoints() {
  if (_jointCache) _joint = _jointCache->Restore();
  for (size_t i = 0; i < _stepJointsCache.size() && i < _stepJoints.size(); ++i)
    if (_stepJointsCache[i]) _stepJoints[i] = _stepJointsCache[i]->Restore();
}

void PopPart::ResetVelocity() {
  if (_rigidBody->IsKinematic()) return;
  _rigidBody->SetAngularVelocity(Vec3(0));
  _rigidBody->SetVelocity(Vec3(0));
}

void PopPart::EnableGravity(bool enable) { _rigidBody->SetUseGravity(enable); }

void PopPart::SetKinematic(bool isKinematic) { _rigidBody->SetKinematic(isKinematic); }

void PopPart::SetDrag(float drag) { _rigidBody->SetDrag(drag); }

void PopPart::SetVelocity(const Vec3& velocity, const Vec3& angularVelocity) {
  if (_rigidBody->IsKinematic()) return;
  _rigidBody->SetAngularVelocity(angularVelocity);
  _rigidBody->SetVelocity(velocity);
}

void PopPart::AddTorque(const Vec3& torque) { _rigidBody->AddTorque(torque, ForceMode::Impulse); }

PopPart::Vec3 PopPart::GetPos() const { return _rigidBody->Position(); }

void PopPart::DisableRenderer() { _boneSet->DisableRenderer(); }

void PopPart::DeclareLinks(platform::scene::Links& links) const {
  // Wired at build; the part lets go of it when the joint breaks and gets it back on reset.
  links.Required("_joint", _joint);
  links.Required("_rigidBody", _rigidBody);
  links.Required("_boneSet", _boneSet);
  links.Required("_popForce", _popForce);
  links.Required("_popTorque", _popTorque);
}

}  // namespace Quendrix::DismemberDoll
