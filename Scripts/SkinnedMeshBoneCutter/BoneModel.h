#pragma once
#include <vector>

#include "platform/core/Subscription.h"
#include "platform/scene/SceneComponent.h"

namespace platform::render {
class SkinnedMeshRenderer;
}

namespace Quendrix::SkinnedMeshBoneCutter {

class RendererBonePart;
class RendererBoneNode;

// The renderer parts and bone nodes of one doll. When a part's renderer has
// come off, every other renderer lets go of the bones it took with it.
class BoneModel : public platform::scene::SceneComponent {
 public:
  // Hears every bone node detach (once; the doll calls it on its first frame).
  void Init();

  // Every renderer part lets go of the bones `renderer` took with it.
  void RemoveBones(const platform::render::SkinnedMeshRenderer* renderer);
  void SetParts(std::vector<RendererBonePart*> bones, std::vector<RendererBoneNode*> nodes);
  // Authoring: every renderer part and bone node under the model.
  void GetBones();
  // Authoring test commands: cut renderer part or bone node `index`.
  void PopBone(int index);
  void PopNode(int index);

  void DetachNodeHandler(RendererBoneNode& node);

  const std::vector<RendererBonePart*>& Parts() const { return _bones; }
  const std::vector<RendererBoneNode*>& Nodes() const { return _boneNodes; }

 private:
  std::vector<RendererBonePart*> _bones;
  std::vector<RendererBoneNode*> _boneNodes;
  std::vector<platform::core::Subscription> _nodeSubscriptions;
};

}  // namespace Quendrix::SkinnedMeshBoneCutter
