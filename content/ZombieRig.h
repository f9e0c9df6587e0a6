#pragma once
// The zombie's humanoid rig: bones, their rest offsets and the layers the
// zombie's colliders and triggers sit on. The zombie faces -Z (towards the
// camera), Y up; offsets are metres relative to the parent bone.
#include <array>

#include "platform/core/Math.h"
#include "platform/physics/PhysicsTypes.h"

namespace platform::physics {
class PhysicsWorld;
}

namespace content {

enum class ZombieBone : int {
  Hips,
  Spine,
  Chest,
  Neck,
  Head,
  UpperArmL,
  LowerArmL,
  HandL,
  UpperArmR,
  LowerArmR,
  HandR,
  UpperLegL,
  LowerLegL,
  FootL,
  UpperLegR,
  LowerLegR,
  FootR,
  Count
};
inline constexpr int kZombieBoneCount = int(ZombieBone::Count);

struct ZombieBoneDef {
  const char* name;
  int parent;  // -1: under the rig container
  platform::core::Vec3 offset;
};

// In hierarchy order, parents before children.
const std::array<ZombieBoneDef, kZombieBoneCount>& ZombieBones();
// Rest pose of each bone relative to the zombie's root (translations only).
platform::core::Vec3 ZombieRestPosition(ZombieBone bone);

// Layers of the zombie and of what it reacts to; the game scene sets its
// borders, floor and shots on the matching layers.
struct ZombieLayers {
  int rig = 8;       // bones and the ragdoll's colliders
  int slice = 9;     // slice triggers the scanner looks for
  int trigger = 10;  // each part's trigger for borders, floor and shots
  int gore = 11;     // loose gore pieces
  int border = 12;   // screen-border colliders
  int floor = 13;    // floor colliders
  int shot = 14;     // colliders that slice on contact (the gun)

  platform::physics::LayerMask RigMask() const { return platform::physics::LayerBit(rig); }
};

// What the zombie's layers meet in the world: slice triggers only answer
// casts, part triggers only feel borders, floor and shots, and idle gore
// pieces (resting inside the ragdoll) never push it.
void ApplyZombieLayerRules(platform::physics::PhysicsWorld& world, const ZombieLayers& layers);

}  // namespace content
