/*
 * Switches one renderer between its own bones and a rigid fake copy. Authoring runs Setup, then
 * SetDisableList, which uses the bone tree to find what each other part's cut takes away. When
 * this part is cut, ApplyFakeBones replaces the whole set; when another is cut, DisableBones swaps
 * only the flagged bones. ResetBones undoes both kinds of swap.
 */
#include "Scripts/SkinnedMeshBoneCutter/RendererBonePart.h"

#include <algorithm>

#include "Scripts/SkinnedMeshBoneCutter/BoneTree.h"
#include "platform/scene/Links.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace Quendrix::SkinnedMeshBoneCutter {

void RendererBonePart::GetRenderer() { Renderer = Object().GetComponent<platform::render::SkinnedMeshRenderer>(); }

void RendererBonePart::Setup() {
  OriginalBones.StoreBones(Renderer);
  FakeBones.CreateFakeBones(RigRoot, Renderer);
}

void RendererBonePart::SetDisableList(const std::vector<RendererBonePart*>& otherBones, BoneTree& boneTree) {
  DisableList.clear();
  std::vector<Transform*> cut;
  std::vector<Transform*> unreachable;
  for (RendererBonePart* other : otherBones) {
    // A list for this part's own renderer would make the part drop bones on its own cut.
    if (!other || other == this || other->Renderer == Renderer) continue;
    BoneDisableList list;
    list.DisabledRenderer = other->Renderer;
    list.DisabledBones.assign(OriginalBones.Bones.size(), false);
    // All roots of the other part count as cuts. The assignment also discards the cuts of the part
    // before it.
    cut = other->RigRoots;
    cut.push_back(other->RigRoot);
    boneTree.SetUnreachableNodes(cut);
    boneTree.GetUnReachableBones(RigRoot, unreachable);
    bool any = false;
    for (size_t i = 0; i < OriginalBones.Bones.size(); ++i) {
      Transform* bone = OriginalBones.Bones[i];
      // The search always reports its start, so RigRoot is excluded by hand. With bones shoulder,
      // elbow, hand, RigRoot at the shoulder and the other part cut at the elbow, the flags are
      // false, true, true.
      const bool flag = bone != RigRoot && std::find(unreachable.begin(), unreachable.end(), bone) != unreachable.end();
      list.DisabledBones[i] = flag;
      any = any || flag;
    }
    // A part that takes none of these bones needs no list.
    if (any) DisableList.push_back(std::move(list));
  }
}

namespace {
void ShowAll(const std::vector<platform::render::Renderer*>& renderers, bool shown) {
  for (platform::render::Renderer* r : renderers)
    if (r) r->SetEnabled(shown);
}

// A lost cap's object is switched off rather than its renderer, so that a
// later cut that shows the cap (its renderer) still leaves it out.
void KeepAll(const std::vector<platform::render::Renderer*>& renderers, bool kept) {
  for (platform::render::Renderer* r : renderers)
    if (r) r->Object().SetActive(kept);
}
}  // namespace

void RendererBonePart::ApplyFakeBones() {
  // Copying the current pose first freezes the mesh in the shape it has at the moment of the cut.
  FakeBones.SetBones(Renderer, true);
  KeepAll(LostCaps, false);
  ShowAll(WoundCaps, true);
}

// Only local poses are written back. RigRoot is not reattached here, so after DetachFromParent the
// caller must restore its parent for the pose to fit the rig again.
void RendererBonePart::ResetBones() {
  OriginalBones.RestoreBones(Renderer);
  Renderer->SetEnabled(true);
  ShowAll(WoundCaps, false);
  KeepAll(LostCaps, true);
}

void RendererBonePart::DisableRenderer() { Renderer->SetEnabled(false); }

void RendererBonePart::DetachFromParent() {
  if (RigRoot->Parent()) RigRoot->SetParent(nullptr, true);
}

void RendererBonePart::DisableBones(const platform::render::SkinnedMeshRenderer* sourceRenderer) {
  // Each list compares the source itself, so lists for other renderers do nothing. No pose is
  // copied here: the fake bones come in with the pose they already have under their holder.
  for (const BoneDisableList& list : DisableList) list.ReplaceBones(sourceRenderer, FakeBones.Bones, Renderer);
}

void RendererBonePart::DeclareLinks(platform::scene::Links& links) const {
  links.Required("RigRoot", RigRoot);
  links.Required("Renderer", Renderer);
}

}  // namespace Quendrix::SkinnedMeshBoneCutter
