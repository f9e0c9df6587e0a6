#pragma once
#include <memory>

#include "Scripts/SkinnedMeshBoneCutter/BoneTree.h"
#include "platform/scene/SceneComponent.h"

namespace Quendrix::SkinnedMeshBoneCutter {

class BoneModel;

// Authoring: builds a doll's cutting data once per template - a bone tree of
// the rig, each renderer's own and fake bones and its disable lists.
class BoneModelBuilder : public platform::scene::SceneComponent {
 public:
  // "Build Bone Model".
  void Build();
  // "Pop" and "PopNode": cut a renderer part or a bone node of _model by index.
  void Pop();
  void PopNode();

  const BoneTree* Tree() const { return _boneTree.get(); }

  platform::physics::LayerMask RigLayer = platform::physics::kAllLayers;
  platform::scene::Transform* RigRoot = nullptr;
  platform::scene::Transform* SkinnedRenderersRoot = nullptr;
  BoneModel* _model = nullptr;

  void DeclareLinks(platform::scene::Links& links) const override;
  int PopBoneIndex = 0;
  int PopNodeIndex = 0;

 private:
  std::unique_ptr<BoneTree> _boneTree;
};

}  // namespace Quendrix::SkinnedMeshBoneCutter
