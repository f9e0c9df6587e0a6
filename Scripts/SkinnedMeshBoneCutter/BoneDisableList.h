#pragma once
#include <vector>

#include "platform/render/SkinnedMeshRenderer.h"

namespace Quendrix::SkinnedMeshBoneCutter {

// Which bones of its owner's renderer must let go of the rig when another
// part's renderer comes off: a flag per entry of the owner's bone array.
class BoneDisableList {
 public:
  using Renderer = platform::render::SkinnedMeshRenderer;

  // When `sourceRenderer` is DisabledRenderer, swaps every flagged bone of
  // `targetRenderer` for the replacement of the same index. Arrays of
  // another length than the flags are left alone.
  void ReplaceBones(const Renderer* sourceRenderer, const Renderer::BoneArray& replacementBones,
                    Renderer* targetRenderer) const;

  Renderer* DisabledRenderer = nullptr;
  std::vector<bool> DisabledBones;
};

}  // namespace Quendrix::SkinnedMeshBoneCutter
