/*
 * Coordinates cuts over the renderer parts and bone nodes of a doll. After Init, a node's detach
 * arrives in DetachNodeHandler, which puts the node's group on fake bones and makes every part
 * drop the bones the group took. PopBone does the same for a single part and unparents it itself.
 */
#include "Scripts/SkinnedMeshBoneCutter/BoneModel.h"

#include "Scripts/SkinnedMeshBoneCutter/RendererBoneNode.h"
#include "Scripts/SkinnedMeshBoneCutter/RendererBonePart.h"
#include "platform/scene/SceneObject.h"

namespace Quendrix::SkinnedMeshBoneCutter {

void BoneModel::Init() {
  // A second Init would hear every detach twice.
  if (!_nodeSubscriptions.empty()) return;
  _nodeSubscriptions.reserve(_boneNodes.size());
  for (RendererBoneNode* node : _boneNodes)
    _nodeSubscriptions.push_back(node->OnDetached.Subscribe<&BoneModel::DetachNodeHandler>(this));
}

void BoneModel::RemoveBones(const platform::render::SkinnedMeshRenderer* renderer) {
  for (RendererBonePart* part : _bones) part->DisableBones(renderer);
}

void BoneModel::SetParts(std::vector<RendererBonePart*> bones, std::vector<RendererBoneNode*> nodes) {
  // The subscriptions belong to the old nodes. Clearing them also empties the list that Init
  // tests, so Init must run again before the new nodes are heard.
  _nodeSubscriptions.clear();
  _bones = std::move(bones);
  _boneNodes = std::move(nodes);
}

void BoneModel::GetBones() {
  _bones.clear();
  _boneNodes.clear();
  Object().GetComponentsInChildren(_bones, true);
  Object().GetComponentsInChildren(_boneNodes, true);
}

void BoneModel::PopBone(int index) {
  if (index < 0 || size_t(index) >= _bones.size()) return;
  RendererBonePart* part = _bones[size_t(index)];
  part->ApplyFakeBones();
  // This visits the cut part too, but SetDisableList makes no list for a part's own renderer.
  RemoveBones(part->Renderer);
  part->DetachFromParent();
}

void BoneModel::PopNode(int index) {
  if (index < 0 || size_t(index) >= _boneNodes.size()) return;
  RendererBoneNode* node = _boneNodes[size_t(index)];
  node->Detach();
  // Makes the cut work without Init's subscriptions; with them, Detach has already run the same
  // step.
  node->RemoveBones(_bones);
}

void BoneModel::DetachNodeHandler(RendererBoneNode& node) { node.RemoveBones(_bones); }

}  // namespace Quendrix::SkinnedMeshBoneCutter
