#pragma once
#include <vector>

#include "platform/scene/DataAsset.h"

namespace platform::render {
class Material;
class Renderer;
}  // namespace platform::render

namespace Quendrix::MaterialTools {

// Alternative materials for one look (the zombie skins of a game mode).
class MaterialSet : public platform::scene::DataAsset {
 public:
  using Material = platform::render::Material;

  // Authored.
  std::vector<Material*> _materials;

  int Size() const { return int(_materials.size()); }

  // Picks one of the materials at random and gives it, as shared material, to
  // every renderer whose shared material is `materialToReplace`. Returns the
  // material now in use: the picked one, or `materialToReplace` when the pick
  // is that material or the set is empty.
  Material* ApplyRandomMaterial(Material* materialToReplace, const std::vector<platform::render::Renderer*>& renderers);
};

}  // namespace Quendrix::MaterialTools
