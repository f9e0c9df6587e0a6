#include "Scripts/SkinnedMeshBoneCutter/BoneDisableList.h"

namespace Quendrix::SkinnedMeshBoneCutter {

void BoneDisableList::ReplaceBones(const Renderer* sourceRenderer, const Renderer::BoneArray& replacementBones,
                                   Renderer* targetRenderer) const {
  if (!targetRenderer || sourceRenderer != DisabledRenderer) return;
  const Renderer::BoneArray& current = targetRenderer->Bones();
  const size_t n = current.size();
  if (n == 0 || n != replacementBones.size() || n != DisabledBones.size()) return;
  // Only a real change is written back, so a repeated cut costs no copy.
  bool changed = false;
  for (size_t i = 0; i < n && !changed; ++i) changed = DisabledBones[i] && current[i] != replacementBones[i];
  if (!changed) return;
  Renderer::BoneArray bones = current;
  for (size_t i = 0; i < n; ++i) {
    if (!DisabledBones[i]) continue;
    if (targetRenderer->RootBone() == bones[i]) targetRenderer->SetRootBone(replacementBones[i]);
    bones[i] = replacementBones[i];
  }
  targetRenderer->SetBones(std::move(bones));
}

}  // namespace Quendrix::SkinnedMeshBoneCutter
