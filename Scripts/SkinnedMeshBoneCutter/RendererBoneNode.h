#pragma once
#include <vector>

#include "platform/core/CallbackList.h"
#include "platform/scene/SceneComponent.h"

namespace platform::scene {
class Transform;
}

namespace Quendrix::SkinnedMeshBoneCutter {

class RendererBonePart;

// A rig node at which a whole group of renderer parts comes off together.
class RendererBoneNode : public platform::scene::SceneComponent {
 public:
  // Unparents RigRoot and tells OnDetached.
  void Detach();
  // Puts the group on fake bones and makes every part of `bones` let go of them.
  void RemoveBones(const std::vector<RendererBonePart*>& bones);

  std::vector<RendererBonePart*> _partsToDetach;
  platform::core::CallbackList<void(RendererBoneNode&)> OnDetached;
  platform::scene::Transform* RigRoot = nullptr;

  void DeclareLinks(platform::scene::Links& links) const override;
};

}  // namespace Quendrix::SkinnedMeshBoneCutter
