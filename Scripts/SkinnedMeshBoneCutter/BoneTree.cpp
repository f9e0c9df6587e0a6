/*
 * Turns the transforms of a rig into a graph and runs Dijkstra's search over it. Init must come
 * first; SetUnreachableNodes then marks the cuts, which GetUnReachableBones respects and GetPath
 * ignores. Both searches keep Distance and Previous in the shared nodes, so each resets them at
 * its start and wipes out the results of the one before.
 */
#include "Scripts/SkinnedMeshBoneCutter/BoneTree.h"

#include <algorithm>
#include <limits>

#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace Quendrix::SkinnedMeshBoneCutter {

namespace {
constexpr float kInfinity = std::numeric_limits<float>::infinity();

void CollectDepthFirst(platform::scene::Transform* t, std::vector<platform::scene::Transform*>& out) {
  out.push_back(t);
  for (platform::scene::Transform* child : t->Children()) CollectDepthFirst(child, out);
}
}  // namespace

void BoneTree::Init() {
  std::vector<Transform*> all;
  if (RigRoot) CollectDepthFirst(RigRoot, all);
  _bones.clear();
  _boneList.clear();
  _nodes.clear();
  for (Transform* t : all) {
    if (!platform::physics::InMask(RigLayer, t->Object().Layer())) continue;
    _nodes.push_back(std::make_unique<BoneNode>(t));
    _boneList.push_back(_nodes.back().get());
    _bones.push_back(t);
  }
  // Linking waits until all nodes exist, because a node looks up both its parent and its children
  // in the list.
  for (BoneNode* node : _boneList) node->AddChildren(_boneList);
}

void BoneTree::SetUnreachableNodes(std::span<Transform* const> bones) {
  for (BoneNode* node : _boneList) node->SetUnreachable(bones);
}

BoneNode* BoneTree::FindNode(const Transform* bone) const {
  for (BoneNode* node : _boneList)
    if (node->Bone == bone) return node;
  return nullptr;
}

// Scans the whole list, which must not be empty. The strict comparison lets the earliest of equal
// nodes win.
BoneNode* BoneTree::TakeNearest(std::vector<BoneNode*>& open) {
  size_t best = 0;
  for (size_t i = 1; i < open.size(); ++i)
    if (open[i]->Distance < open[best]->Distance) best = i;
  BoneNode* node = open[best];
  open.erase(open.begin() + long(best));
  return node;
}

bool BoneTree::Relax(BoneNode* from, BoneNode* next, bool skipCut) {
  if (!next || (skipCut && next->Unreachable)) return false;
  // A node not yet reached is at infinity, so the first finite arrival is accepted. From distance
  // 2, a neighbour at infinity drops to 3, and one already at 3 stays unchanged.
  if (!(next->Distance > from->Distance + 1)) return false;
  next->Distance = from->Distance + 1;
  next->Previous = from;
  return true;
}

// Starts from the full bone list and strikes off each bone the search arrives at. In a chain hips,
// spine, chest, head with the chest cut, a search from the hips strikes off only the spine,
// leaving hips, chest and head.
void BoneTree::GetUnReachableBones(Transform* a, std::vector<Transform*>& bones) {
  bones.assign(_bones.begin(), _bones.end());
  BoneNode* start = FindNode(a);
  std::vector<BoneNode*> open;
  for (BoneNode* node : _boneList) {
    node->Distance = kInfinity;
    node->Previous = nullptr;
    // Cut nodes are never expanded. If `a` itself is cut, no open node has a finite distance and
    // every bone stays in the list.
    if (!node->Unreachable) open.push_back(node);
  }
  // Distance 0 cannot be shortened, so `a` is never struck off and callers have to exclude it
  // themselves.
  if (start) start->Distance = 0;
  auto reached = [&bones](BoneNode* node) { std::erase(bones, node->Bone); };
  while (!open.empty()) {
    BoneNode* node = TakeNearest(open);
    // Nodes the search never arrived at have nothing to offer their neighbours.
    if (node->Distance == kInfinity) continue;
    if (Relax(node, node->Parent, true)) reached(node->Parent);
    for (BoneNode* child : node->Children)
      if (Relax(node, child, true)) reached(child);
  }
}

void BoneTree::GetPath(Transform* a, Transform* b, std::vector<Transform*>& path) {
  BoneNode* start = FindNode(a);
  BoneNode* goal = FindNode(b);
  path.clear();
  std::vector<BoneNode*> open;
  for (BoneNode* node : _boneList) {
    node->Distance = kInfinity;
    node->Previous = nullptr;
    open.push_back(node);
  }
  if (start) start->Distance = 0;
  while (!open.empty()) {
    BoneNode* node = TakeNearest(open);
    // The nearest open node can get no shorter way, so the goal's distance is final once it is
    // taken.
    if (node == goal) break;
    if (node->Distance == kInfinity) continue;
    Relax(node, node->Parent, false);
    for (BoneNode* child : node->Children) Relax(node, child, false);
  }
  // Walks back from the goal and stops at the start, whose Previous is null. For a chain a, c, b
  // it inserts b, then c before it, giving {c, b}. A missing or unreached goal gives an empty
  // path.
  for (BoneNode* node = goal; node && node->Previous; node = node->Previous) path.insert(path.begin(), node->Bone);
  _paths.push_back(path);
}

}  // namespace Quendrix::SkinnedMeshBoneCutter
