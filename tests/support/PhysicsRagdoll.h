#pragma once
// A test ragdoll of 11 bodies joined by 10 character joints, shaped like the
// game's zombie: pelvis, chest, head, upper and lower arms and legs, each a
// bone of one hierarchy with a capsule (or sphere) and a slice trigger on a
// child object. For benchmarks and tests that need real doll loads.
#include <string>
#include <vector>

#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "tests/support/HeadlessWorld.h"

namespace testing_support {

struct PhysicsRagdoll {
  std::vector<platform::physics::RigidBody*> bodies;  // bodies[0] is the pelvis, the hierarchy's root
  std::vector<platform::scene::SceneObject*> sliceTriggers;
};

inline PhysicsRagdoll BuildPhysicsRagdoll(HeadlessWorld& world, const platform::core::Vec3& position, int layer = 0,
                                          int sliceLayer = 0) {
  using namespace platform::physics;
  using platform::core::Vec3;
  struct Bone {
    const char* name;
    int parent;  // index into the list, -1 for the root
    Vec3 local;  // position under the parent
    Vec3 along;  // the limb's direction: capsule axis and joint twist axis; zero for the head's sphere
    float length;
    float radius;
  };
  static const Bone kBones[] = {
      {"pelvis", -1, {0, 0, 0}, {1, 0, 0}, 0.4f, 0.15f},
      {"chest", 0, {0, 0.2f, 0}, {0, 1, 0}, 0.5f, 0.17f},
      {"head", 1, {0, 0.55f, 0}, {0, 0, 0}, 0, 0.13f},
      {"upperArmL", 1, {-0.2f, 0.4f, 0}, {-1, 0, 0}, 0.35f, 0.07f},
      {"lowerArmL", 3, {-0.35f, 0, 0}, {-1, 0, 0}, 0.35f, 0.06f},
      {"upperArmR", 1, {0.2f, 0.4f, 0}, {1, 0, 0}, 0.35f, 0.07f},
      {"lowerArmR", 5, {0.35f, 0, 0}, {1, 0, 0}, 0.35f, 0.06f},
      {"upperLegL", 0, {-0.12f, -0.1f, 0}, {0, -1, 0}, 0.45f, 0.08f},
      {"lowerLegL", 7, {0, -0.45f, 0}, {0, -1, 0}, 0.45f, 0.07f},
      {"upperLegR", 0, {0.12f, -0.1f, 0}, {0, -1, 0}, 0.45f, 0.08f},
      {"lowerLegR", 9, {0, -0.45f, 0}, {0, -1, 0}, 0.45f, 0.07f},
  };
  PhysicsRagdoll doll;
  for (const Bone& bone : kBones) {
    platform::scene::Transform* parent = bone.parent < 0 ? nullptr : &doll.bodies[size_t(bone.parent)]->GetTransform();
    auto& o = world.Create(bone.name, parent);
    o.SetLayer(layer);
    if (parent) {
      o.GetTransform().SetLocalPosition(bone.local);
    } else {
      o.GetTransform().SetPosition(position);
    }
    auto& body = o.AddComponent<RigidBody>(RigidBodySettings{.mass = 2});
    const int axis = bone.along.x != 0 ? 0 : (bone.along.y != 0 ? 1 : 2);
    const Vec3 center = bone.along * (bone.length * 0.5f);
    auto& trigger = world.Create(std::string(bone.name) + "Slice", &o.GetTransform());
    trigger.SetLayer(sliceLayer);
    if (bone.length == 0) {
      o.AddComponent<SphereCollider>(SphereColliderSettings{.radius = bone.radius});
      trigger.AddComponent<SphereCollider>(SphereColliderSettings{.radius = bone.radius * 1.1f, .isTrigger = true});
    } else {
      o.AddComponent<CapsuleCollider>(
          CapsuleColliderSettings{.center = center, .radius = bone.radius, .height = bone.length, .direction = axis});
      trigger.AddComponent<CapsuleCollider>(CapsuleColliderSettings{
          .center = center, .radius = bone.radius * 1.1f, .height = bone.length, .direction = axis, .isTrigger = true});
    }
    if (bone.parent >= 0) {
      const Vec3 twist = bone.length == 0 ? Vec3(0, 1, 0) : bone.along;
      const Vec3 swing = std::abs(twist.y) > 0.5f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
      o.AddComponent<CharacterJoint>(
          CharacterJointSettings{.connectedBody = doll.bodies[size_t(bone.parent)], .axis = twist, .swingAxis = swing});
    }
    doll.bodies.push_back(&body);
    doll.sliceTriggers.push_back(&trigger);
  }
  return doll;
}

}  // namespace testing_support
