/*
 * Swaps one shared material for a random pick from the set across a list of renderers, leaving
 * renderers that show any other material untouched.
 */
#include "Scripts/MaterialTools/MaterialSet.h"

#include "platform/core/Random.h"
#include "platform/render/Renderer.h"

namespace Quendrix::MaterialTools {

MaterialSet::Material* MaterialSet::ApplyRandomMaterial(Material* materialToReplace,
                                                        const std::vector<platform::render::Renderer*>& renderers) {
  // An empty set has no valid index to pick, so the caller keeps the material it has.
  if (_materials.empty()) return materialToReplace;
  Material* picked = _materials[size_t(platform::core::Random::Shared().Range(0, Size()))];
  if (picked == materialToReplace) return picked;
  for (platform::render::Renderer* renderer : renderers)
    if (renderer && renderer->SharedMaterial() == materialToReplace) renderer->SetSharedMaterial(picked);
  return picked;
}

}  // namespace Quendrix::MaterialTools
