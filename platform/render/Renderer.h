#pragma once
// Base of everything that draws in the 3D pass. A renderer draws while it is
// enabled and its object is active; it registers itself with the engine's
// render system when that starts and leaves it when it stops. It draws with
// its shared material; GetMaterial() gives it a private copy first, so a
// change reaches this renderer alone.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/render/Material.h"
#include "platform/scene/SceneComponent.h"

namespace platform::render {

class RenderSystem;

enum class RendererKind : uint8_t { Mesh, SkinnedMesh, Sprite, Particles, Line };

class Renderer : public scene::SceneComponent {
 public:
  ~Renderer() override;

  RendererKind Kind() const { return kind_; }

  Material* SharedMaterial() const { return sharedMaterial_; }
  void SetSharedMaterial(Material* material) { sharedMaterial_ = material; }
  // This renderer's own copy of its material, made from the shared one (or a
  // default material when none is set) the first time after the shared
  // material changed. The copy becomes the shared material of this renderer
  // and lives as long as the renderer.
  Material* GetMaterial();

  // Within transparent geometry, higher orders draw later (on top).
  int SortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }

  void OnEnable() override;
  void OnDisable() override;

 protected:
  explicit Renderer(RendererKind kind) : kind_(kind) {}

 private:
  friend class RenderSystem;

  RendererKind kind_;
  Material* sharedMaterial_ = nullptr;
  std::vector<std::unique_ptr<Material>> ownCopies_;  // kept: other renderers may share a copy
  int sortingOrder_ = 0;
  RenderSystem* system_ = nullptr;  // set while registered
  int32_t systemIndex_ = -1;
};

}  // namespace platform::render
