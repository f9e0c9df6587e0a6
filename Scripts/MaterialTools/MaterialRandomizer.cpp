#include "Scripts/MaterialTools/MaterialRandomizer.h"

#include "Scripts/MaterialTools/MaterialSet.h"
#include "Scripts/MaterialTools/MaterialSetReference.h"
#include "platform/render/Renderer.h"
#include "platform/scene/SceneObject.h"

namespace Quendrix::MaterialTools {

void MaterialRandomizer::RandomizeMaterial() {
  if (!_materialSet || !_materialSet->Value) return;
  _originalMaterial = _materialSet->Value->ApplyRandomMaterial(_originalMaterial, _renderers);
}

void MaterialRandomizer::OnFirstFrame() {
  if (!_materialSet || !_materialSet->Value || !_root) return;
  _renderers.clear();
  _root->Object().GetComponentsInChildren(_renderers, true);
}

void MaterialRandomizer::OnUpdate() {
  if (!_randomize) return;
  _randomize = false;
  RandomizeMaterial();
}

}  // namespace Quendrix::MaterialTools
