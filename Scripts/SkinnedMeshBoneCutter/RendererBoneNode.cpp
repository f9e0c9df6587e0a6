/*
 * Cuts a whole group of parts at one rig node: the node is unparented, listeners are told, and
 * RemoveBones updates the renderers.
 */
#include "Scripts/SkinnedMeshBoneCutter/RendererBoneNode.h"

#include "Scripts/SkinnedMeshBoneCutter/RendererBonePart.h"
#include "platform/scene/Links.h"
#include "platform/scene/Transform.h"

namespace Quendrix::SkinnedMeshBoneCutter {

void RendererBoneNode::Detach() {
  RigRoot->SetParent(nullptr, true);
  OnDetached.Invoke(*this);
}

void RendererBoneNode::RemoveBones(const std::vector<RendererBonePart*>& bones) {
  // The group goes first, because ApplyFakeBones copies the pose of the bones in use. Dropping
  // bones earlier would make it read fake bones already swapped in.
  for (RendererBonePart* part : _partsToDetach) part->ApplyFakeBones();
  for (RendererBonePart* p : bones)
    for (RendererBonePart* d : _partsToDetach) p->DisableBones(d->Renderer);
}

void RendererBoneNode::DeclareLinks(platform::scene::Links& links) const { links.Required("RigRoot", RigRoot); }

}  // namespace Quendrix::SkinnedMeshBoneCutter
