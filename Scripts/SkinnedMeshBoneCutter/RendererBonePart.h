#pragma once
#include <vector>

#include "Scripts/SkinnedMeshBoneCutter/BoneDisableList.h"
#include "Scripts/SkinnedMeshBoneCutter/BoneSet.h"
#include "platform/scene/SceneComponent.h"

namespace Quendrix::SkinnedMeshBoneCutter {

class BoneTree;

// One skinned renderer of a split mesh, with its own bones, a rigid fake copy
// of them under its root bone, and the lists that say which of its bones to
// let go of when another part comes off.
class RendererBonePart : public platform::scene::SceneComponent {
 public:
  using Transform = platform::scene::Transform;

  // Authoring: the skinned renderer on this object.
  void GetRenderer();
  // Authoring: stores the own bones and builds the fake ones.
  void Setup();
  // Authoring: which of this renderer's bones each other part takes with it.
  void SetDisableList(const std::vector<RendererBonePart*>& otherBones, BoneTree& boneTree);

  // The whole mesh follows RigRoot rigidly from now on; the wound caps show
  // and the lost caps hide until the reset, whatever cut comes after.
  void ApplyFakeBones();
  // Own bones, recorded pose and visibility back; the wound caps hide and
  // the lost caps may show again.
  void ResetBones();
  void DisableRenderer();
  // Unparents RigRoot, keeping its world pose.
  void DetachFromParent();
  // Lets go of the bones that `sourceRenderer` took with it.
  void DisableBones(const platform::render::SkinnedMeshRenderer* sourceRenderer);

  Transform* RigRoot = nullptr;
  std::vector<Transform*> RigRoots;
  platform::render::SkinnedMeshRenderer* Renderer = nullptr;

  void DeclareLinks(platform::scene::Links& links) const override;
  BoneSet OriginalBones;
  BoneSet FakeBones;
  std::vector<BoneDisableList> DisableList;
  // Small meshes closing the cut, on the fake bones of this part and on the
  // bones of the stump it leaves: hidden (and so never drawn) until the pop.
  std::vector<platform::render::Renderer*> WoundCaps;
  // Caps of other cuts that sit on bones this part's mesh stops following
  // once it comes off; they hide with the pop, even from a later cut of
  // their own part.
  std::vector<platform::render::Renderer*> LostCaps;
};

}  // namespace Quendrix::SkinnedMeshBoneCutter
