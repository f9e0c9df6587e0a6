/*
 * Ties a mesh to the shared-material slot of its base; it keeps just a raw pointer, so the mesh
 * must outlive its use here.
 */
#pragma once
// Draws a mesh at its object's world pose.
#include "platform/render/Renderer.h"

namespace platform::render {

class Mesh;

class MeshRenderer : public Renderer {
 public:
  MeshRenderer() : Renderer(RendererKind::Mesh) {}
  explicit MeshRenderer(const Mesh* mesh, Material* material = nullptr) : Renderer(RendererKind::Mesh), mesh_(mesh) {
    SetSharedMaterial(material);
  }

  const Mesh* GetMesh() const { return mesh_; }
  void SetMesh(const Mesh* mesh) { mesh_ = mesh; }

 private:
  const Mesh* mesh_ = nullptr;
};

}  // namespace platform::render
