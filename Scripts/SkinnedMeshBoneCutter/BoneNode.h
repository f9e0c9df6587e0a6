#pragma once
#include <limits>
#include <span>
#include <vector>

namespace platform::scene {
class Transform;
}

namespace Quendrix::SkinnedMeshBoneCutter {

// One bone of a bone tree: its links to the parent and child bones and the
// bookkeeping of a shortest-path search over the rig.
class BoneNode {
 public:
  explicit BoneNode(platform::scene::Transform* bone) : Bone(bone) {}

  // Links the node to its parent and direct children among `bones`.
  void AddChildren(const std::vector<BoneNode*>& bones);
  // Marks the node as a cut when its bone is in `bones`.
  void SetUnreachable(std::span<platform::scene::Transform* const> bones);

  platform::scene::Transform* Bone = nullptr;
  BoneNode* Parent = nullptr;
  std::vector<BoneNode*> Children;
  float Distance = std::numeric_limits<float>::infinity();
  bool Unreachable = false;
  BoneNode* Previous = nullptr;
};

}  // namespace Quendrix::SkinnedMeshBoneCutter
