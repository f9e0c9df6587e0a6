#pragma once
#include <memory>
#include <span>
#include <vector>

#include "Scripts/SkinnedMeshBoneCutter/BoneNode.h"
#include "platform/physics/PhysicsTypes.h"

namespace Quendrix::SkinnedMeshBoneCutter {

// The graph of a rig's bones, built while a bone model is made: it tells
// which bones can no longer be reached from one bone once others are cut.
// Edges are parent-child links of length 1; a transform off RigLayer is no
// node and breaks the link between its parent and its children.
class BoneTree {
 public:
  using Transform = platform::scene::Transform;

  BoneTree() = default;
  BoneTree(platform::physics::LayerMask rigLayer, Transform* rigRoot) : RigLayer(rigLayer), RigRoot(rigRoot) {}

  // Builds the nodes from RigRoot and RigLayer, in hierarchy order.
  void Init();
  // Marks exactly the nodes whose bone is in `bones` as cut.
  void SetUnreachableNodes(std::span<Transform* const> bones);
  // Fills `bones` with every bone the search from `a` never reaches through
  // uncut nodes (the cut bones, what lies beyond them, bones outside a's
  // part of the graph), and `a` itself.
  void GetUnReachableBones(Transform* a, std::vector<Transform*>& bones);
  // Fills `path` with a shortest path from `a` to `b`, without `a`; empty
  // when `b` is `a` or unreachable. The path is remembered in _paths.
  void GetPath(Transform* a, Transform* b, std::vector<Transform*>& path);

  const std::vector<BoneNode*>& Nodes() const { return _boneList; }
  const std::vector<Transform*>& Bones() const { return _bones; }
  const std::vector<std::vector<Transform*>>& Paths() const { return _paths; }

  platform::physics::LayerMask RigLayer = platform::physics::kAllLayers;
  Transform* RigRoot = nullptr;

 private:
  BoneNode* FindNode(const Transform* bone) const;
  // Takes the open node of smallest distance, the earliest among equals.
  static BoneNode* TakeNearest(std::vector<BoneNode*>& open);
  // Shortens the way to `next` through `from`; true when it did.
  static bool Relax(BoneNode* from, BoneNode* next, bool skipCut);

  std::vector<std::unique_ptr<BoneNode>> _nodes;  // owns the nodes of _boneList
  std::vector<BoneNode*> _boneList;
  std::vector<Transform*> _bones;
  std::vector<std::vector<Transform*>> _paths;
};

}  // namespace Quendrix::SkinnedMeshBoneCutter
