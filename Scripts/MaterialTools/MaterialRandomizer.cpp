/*
 * Collects the renderers under the root once, then leaves each swap to the current material set,
 * either directly or through a flag that the next update handles.
 */
#include "Scripts/MaterialTools/MaterialRandomizer.h"

#include "Scripts/MaterialTools/MaterialSet.h"
#include "Scripts/MaterialTools/MaterialSetReference.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Links.h"
#include "platform/scene/SceneObject.h"

namespace Quendrix::MaterialTools {

void MaterialRandomizer::RandomizeMaterial() {
  if (!_materialSet->Value) return;
  // The returned material is kept because the next swap has to replace that one: after A became B,
  // B is what to look for.
  _originalMaterial = _materialSet->Value->ApplyRandomMaterial(_originalMaterial, _renderers);
}

void MaterialRandomizer::OnFirstFrame() {
  if (!_materialSet->Value) return;
  _renderers.clear();
  _root->Object().GetComponentsInChildren(_renderers, true);
}

void MaterialRandomizer::OnUpdate() {
  if (!_randomize) return;
  // Several requests before one update make a single swap.
  _randomize = false;
  RandomizeMaterial();
}

void MaterialRandomizer::DeclareLinks(platform::scene::Links& links) const {
  links.Required("_originalMaterial", _originalMaterial);
  links.Required("_materialSet", _materialSet);
  links.Required("_root", _root);
}

}  // namespace Quendrix::MaterialTools
