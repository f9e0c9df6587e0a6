/*
 * Holds the skeleton table the ragdoll is laid out from and the collision rules between its
 * layers. A bone stores only its offset from its parent, so a rest position is worked out on
 * demand by walking up the parent chain. The layer rules act on a physics world and need no rig to
 * exist.
 */
#include "content/ZombieRig.h"

#include "platform/physics/PhysicsWorld.h"

namespace content {

namespace {
using platform::core::Vec3;
constexpr int B(ZombieBone b) { return int(b); }
}  // namespace

const std::array<ZombieBoneDef, kZombieBoneCount>& ZombieBones() {
  // Hunched forward (the chest and head lean towards -Z), one shoulder lower
  // and the left arm a little longer: a shambling, lopsided silhouette.
  static const std::array<ZombieBoneDef, kZombieBoneCount> bones{{
      {"Hips", -1, Vec3(0, 0.98f, 0)},
      {"Spine", B(ZombieBone::Hips), Vec3(0, 0.13f, 0.01f)},
      {"Chest", B(ZombieBone::Spine), Vec3(0, 0.2f, -0.05f)},
      {"Neck", B(ZombieBone::Chest), Vec3(0.01f, 0.24f, -0.07f)},
      {"Head", B(ZombieBone::Neck), Vec3(0.02f, 0.1f, -0.04f)},
      {"UpperArmL", B(ZombieBone::Chest), Vec3(0.2f, 0.17f, -0.02f)},
      {"LowerArmL", B(ZombieBone::UpperArmL), Vec3(0.03f, -0.06f, -0.28f)},
      {"HandL", B(ZombieBone::LowerArmL), Vec3(0, -0.02f, -0.27f)},
      {"UpperArmR", B(ZombieBone::Chest), Vec3(-0.2f, 0.14f, -0.02f)},
      {"LowerArmR", B(ZombieBone::UpperArmR), Vec3(-0.02f, -0.1f, -0.25f)},
      {"HandR", B(ZombieBone::LowerArmR), Vec3(0, -0.03f, -0.24f)},
      {"UpperLegL", B(ZombieBone::Hips), Vec3(0.1f, -0.05f, 0)},
      {"LowerLegL", B(ZombieBone::UpperLegL), Vec3(0.01f, -0.43f, 0.02f)},
      {"FootL", B(ZombieBone::LowerLegL), Vec3(0, -0.41f, 0.02f)},
      {"UpperLegR", B(ZombieBone::Hips), Vec3(-0.1f, -0.05f, 0)},
      {"LowerLegR", B(ZombieBone::UpperLegR), Vec3(-0.02f, -0.42f, -0.03f)},
      {"FootR", B(ZombieBone::LowerLegR), Vec3(0, -0.42f, 0.03f)},
  }};
  return bones;
}

platform::core::Vec3 ZombieRestPosition(ZombieBone bone) {
  Vec3 p(0);
  // Adds the bone's own offset and those of its ancestors until the hips' parent of -1 ends the
  // loop: Chest gives y = 0.98 + 0.13 + 0.2 = 1.31. Count is not a bone and must not be passed, as
  // it would index past the table.
  for (int i = int(bone); i >= 0; i = ZombieBones()[size_t(i)].parent) p += ZombieBones()[size_t(i)].offset;
  return p;
}

void ApplyZombieLayerRules(platform::physics::PhysicsWorld& world, const ZombieLayers& layers) {
  for (int other = 0; other < platform::physics::kLayerCount; ++other) {
    world.IgnoreLayerCollision(layers.slice, other);
    // The trigger layer is not among the felt ones, so part triggers ignore each other too.
    const bool felt = other == layers.border || other == layers.floor || other == layers.shot;
    world.IgnoreLayerCollision(layers.trigger, other, !felt);
  }
  world.IgnoreLayerCollision(layers.gore, layers.rig);
  world.IgnoreLayerCollision(layers.gore, layers.gore);
}

}  // namespace content
