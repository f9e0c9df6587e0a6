#pragma once
// The bones of the test ragdoll, shaped like the game's zombie: pelvis,
// chest, head, upper and lower arms and legs, each a body with a capsule (a
// sphere for the head) and a joint to its parent. One table, so that the
// engine-layer ragdoll and the raw-physics benchmark build the same dolls.
#include <cmath>
#include <iterator>

#include "platform/core/Math.h"

namespace testing_support {

struct RagdollBone {
  using Vec3 = platform::core::Vec3;
  const char* name;
  int parent;  // index into kRagdollBones, -1 for the root
  Vec3 local;  // position under the parent
  Vec3 along;  // the limb's direction: capsule axis and joint twist axis; zero for the head's sphere
  float length;
  float radius;

  bool IsSphere() const { return length == 0; }
  int Axis() const { return along.x != 0 ? 0 : (along.y != 0 ? 1 : 2); }
  Vec3 Center() const { return along * (length * 0.5f); }
  Vec3 TwistAxis() const { return IsSphere() ? Vec3(0, 1, 0) : along; }
  Vec3 SwingAxis() const { return std::abs(TwistAxis().y) > 0.5f ? Vec3(0, 0, 1) : Vec3(0, 1, 0); }
};

inline constexpr RagdollBone kRagdollBones[] = {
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
inline constexpr int kRagdollBoneCount = int(std::size(kRagdollBones));

}  // namespace testing_support
