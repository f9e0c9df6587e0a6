/*
 * Prepares a doll's cutting data from its rig and renderers, and forwards test cuts to the bone
 * model. Build makes a fresh bone tree, sets up the parts, then has each one ask the tree which of
 * its bones the other parts take away.
 */
#include "Scripts/SkinnedMeshBoneCutter/BoneModelBuilder.h"

#include <vector>

#include "Scripts/SkinnedMeshBoneCutter/BoneModel.h"
#include "Scripts/SkinnedMeshBoneCutter/RendererBonePart.h"
#include "platform/scene/Links.h"
#include "platform/scene/SceneObject.h"

namespace Quendrix::SkinnedMeshBoneCutter {

void BoneModelBuilder::Build() {
  _boneTree = std::make_unique<BoneTree>(RigLayer, RigRoot);
  _boneTree->Init();
  std::vector<RendererBonePart*> parts;
  SkinnedRenderersRoot->Object().GetComponentsInChildren(parts, true);
  // Every part is set up before any disable list is computed.
  for (RendererBonePart* part : parts) part->Setup();
  // Each part overwrites the cut marks and distances in the shared tree, so the parts must take
  // turns with it.
  for (RendererBonePart* part : parts) part->SetDisableList(parts, *_boneTree);
}

void BoneModelBuilder::Pop() { _model->PopBone(PopBoneIndex); }

void BoneModelBuilder::PopNode() { _model->PopNode(PopNodeIndex); }

void BoneModelBuilder::DeclareLinks(platform::scene::Links& links) const {
  links.Required("RigRoot", RigRoot);
  links.Required("SkinnedRenderersRoot", SkinnedRenderersRoot);
  links.Required("_model", _model);
}

}  // namespace Quendrix::SkinnedMeshBoneCutter
