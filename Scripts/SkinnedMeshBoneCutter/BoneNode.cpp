/*
 * Links a bone node to its neighbours by looking their transforms up in the node list, and marks
 * nodes as cut for the search.
 */
#include "Scripts/SkinnedMeshBoneCutter/BoneNode.h"

#include <algorithm>

#include "platform/scene/Transform.h"

namespace Quendrix::SkinnedMeshBoneCutter {

namespace {
BoneNode* FindNode(const std::vector<BoneNode*>& bones, const platform::scene::Transform* bone) {
  for (BoneNode* node : bones)
    if (node->Bone == bone) return node;
  return nullptr;
}
}  // namespace

void BoneNode::AddChildren(const std::vector<BoneNode*>& bones) {
  if (!Bone) return;
  Children.clear();
  for (platform::scene::Transform* child : Bone->Children())
    if (BoneNode* node = FindNode(bones, child)) Children.push_back(node);
  // A parent that has no node gives null, which makes this node the top of a separate piece of the
  // graph.
  if (Bone->Parent()) Parent = FindNode(bones, Bone->Parent());
}

void BoneNode::SetUnreachable(std::span<platform::scene::Transform* const> bones) {
  // Assigned either way, so a mark left by an earlier cut is cleared.
  Unreachable = std::find(bones.begin(), bones.end(), Bone) != bones.end();
}

}  // namespace Quendrix::SkinnedMeshBoneCutter
