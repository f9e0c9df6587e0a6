#include "Scripts/SkinnedMeshBoneCutter/BoneDisableList.h"

namespace Quendrix::SkinnedMeshBoneCutter {

void BoneDisableList::ReplaceBones(const Renderer* sourceRenderer, const Renderer::BoneArray& replacementBones,
                                   Renderer* targetRenderer) const {
  if (!targetRenderer || sourceRenderer != DisabledRenderer) return;
  const size_t n = targetRenderer->Bones().size();
  if (n == 0 || n != replacementBones.size() || n != DisabledBones.size()) return;
  // Bones are replaced one by one in the renderer's own array (which keeps its
  // size between cuts), and only where they differ, so a cut allocates nothing.
  for (size_t i = 0; i < n; ++i) {
    if (!DisabledBones[i]) continue;
    platform::scene::Transform* bone = targetRenderer->Bones()[i];
    if (bone == replacementBones[i]) continue;
    if (targetRenderer->RootBone() == bone) targetRenderer->SetRootBone(replacementBones[i]);
    targetRenderer->SetBone(i, replacementBones[i]);
  }
}

}  // namespace Quendrix::SkinnedMeshBoneCutter
