#include "Scripts/SkinnedMeshBoneCutter/BoneModel.h"

#include "Scripts/SkinnedMeshBoneCutter/RendererBoneNode.h"
#include "Scripts/SkinnedMeshBoneCutter/RendererBonePart.h"
#include "platform/scene/SceneObject.h"

namespace Quendrix::SkinnedMeshBoneCutter {

void BoneModel::Init() {
  // A second Init would hear every detach twice.
  if (_hooked) return;
  for (RendererBoneNode* node : _boneNodes) node->OnDetached.Add<&BoneModel::DetachNodeHandler>(this);
  _hooked = true;
}

void BoneModel::UnHook() {
  if (!_hooked) return;
  for (RendererBoneNode* node : _boneNodes) node->OnDetached.Remove<&BoneModel::DetachNodeHandler>(this);
  _hooked = false;
}

void BoneModel::OnDestroy() { UnHook(); }

void BoneModel::RemoveBones(const platform::render::SkinnedMeshRenderer* renderer) {
  for (RendererBonePart* part : _bones) part->DisableBones(renderer);
}

void BoneModel::SetParts(std::vector<RendererBonePart*> bones, std::vector<RendererBoneNode*> nodes) {
  UnHook();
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
  RemoveBones(part->Renderer);
  part->DetachFromParent();
}

void BoneModel::PopNode(int index) {
  if (index < 0 || size_t(index) >= _boneNodes.size()) return;
  RendererBoneNode* node = _boneNodes[size_t(index)];
  node->Detach();
  node->RemoveBones(_bones);
}

void BoneModel::DetachNodeHandler(RendererBoneNode& node) { node.RemoveBones(_bones); }

}  // namespace Quendrix::SkinnedMeshBoneCutter
