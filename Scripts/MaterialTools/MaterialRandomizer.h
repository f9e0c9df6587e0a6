#pragma once
#include <vector>

#include "platform/scene/SceneComponent.h"

namespace platform::render {
class Material;
class Renderer;
}  // namespace platform::render
namespace platform::scene {
class Transform;
}

namespace Quendrix::MaterialTools {

class MaterialSetReference;

// Swaps one material of the renderers under a root for a random one of the
// current material set. Each swap replaces the material the previous one chose.
class MaterialRandomizer : public platform::scene::SceneComponent {
 public:
  // Authored; _originalMaterial then follows the swaps.
  platform::render::Material* _originalMaterial = nullptr;
  MaterialSetReference* _materialSet = nullptr;
  platform::scene::Transform* _root = nullptr;

  void DeclareLinks(platform::scene::Links& links) const override;

  // Swaps on the next update.
  void Randomize() { _randomize = true; }
  // Swaps now; nothing without a current material set.
  void RandomizeMaterial();

  const std::vector<platform::render::Renderer*>& Renderers() const { return _renderers; }

  // Finds the renderers under the root, inactive ones included, when a set is current.
  void OnFirstFrame() override;
  void OnUpdate() override;

 private:
  std::vector<platform::render::Renderer*> _renderers;
  bool _randomize = false;
};

}  // namespace Quendrix::MaterialTools
