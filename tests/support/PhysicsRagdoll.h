#pragma once
// A test ragdoll of 11 bodies joined by 10 character joints (the bones of
// tests/support/RagdollBones.h), each a bone of one hierarchy with a capsule
// (or sphere) and a slice trigger on a child object. For benchmarks and tests
// that need real doll loads.
#include <string>
#include <vector>

#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "tests/support/HeadlessWorld.h"
#include "tests/support/RagdollBones.h"

namespace testing_support {

struct PhysicsRagdoll {
  std::vector<platform::physics::RigidBody*> bodies;  // bodies[0] is the pelvis, the hierarchy's root
  std::vector<platform::scene::SceneObject*> sliceTriggers;
};

inline PhysicsRagdoll BuildPhysicsRagdoll(HeadlessWorld& world, const platform::core::Vec3& position, int layer = 0,
                                          int sliceLayer = 0) {
  using namespace platform::physics;
  using platform::core::Vec3;
  PhysicsRagdoll doll;
  for (const RagdollBone& bone : kRagdollBones) {
    platform::scene::Transform* parent = bone.parent < 0 ? nullptr : &doll.bodies[size_t(bone.parent)]->GetTransform();
    auto& o = world.Create(bone.name, parent);
    o.SetLayer(layer);
    if (parent) {
      o.GetTransform().SetLocalPosition(bone.local);
    } else {
      o.GetTransform().SetPosition(position);
    }
    auto& body = o.AddComponent<RigidBody>(RigidBodySettings{.mass = 2});
    const int axis = bone.Axis();
    const Vec3 center = bone.Center();
    auto& trigger = world.Create(std::string(bone.name) + "Slice", &o.GetTransform());
    trigger.SetLayer(sliceLayer);
    if (bone.IsSphere()) {
      o.AddComponent<SphereCollider>(SphereColliderSettings{.radius = bone.radius});
      trigger.AddComponent<SphereCollider>(SphereColliderSettings{.radius = bone.radius * 1.1f, .isTrigger = true});
    } else {
      o.AddComponent<CapsuleCollider>(
          CapsuleColliderSettings{.center = center, .radius = bone.radius, .height = bone.length, .direction = axis});
      trigger.AddComponent<CapsuleCollider>(CapsuleColliderSettings{
          .center = center, .radius = bone.radius * 1.1f, .height = bone.length, .direction = axis, .isTrigger = true});
    }
    if (bone.parent >= 0) {
      o.AddComponent<CharacterJoint>(CharacterJointSettings{
          .connectedBody = doll.bodies[size_t(bone.parent)], .axis = bone.TwistAxis(), .swingAxis = bone.SwingAxis()});
    }
    doll.bodies.push_back(&body);
    doll.sliceTriggers.push_back(&trigger);
  }
  return doll;
}

}  // namespace testing_support
