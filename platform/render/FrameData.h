#pragma once
// One frame's draw list, as the render system hands it to a backend: the
// camera passes in drawing order, each with its sorted draw items (opaque
// first, then transparent back to front by sorting order and distance), the
// geometry made on the CPU this frame (sprites, particles, lines; in world
// space), the bone palettes of the skinned meshes (skinned where they are
// drawn: on the GPU), the debug lines and the overlay quads. Every list keeps
// its capacity from frame to frame.
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Camera.h"
#include "platform/render/DebugDraw.h"
#include "platform/render/Overlay.h"
#include "platform/render/Renderer.h"
#include "platform/render/SkinnedMeshRenderer.h"

namespace platform::render {

class Material;
class Mesh;
class Sprite;
class Texture;

// A vertex of CPU-made geometry, in world space.
struct Vertex {
  core::Vec3 position{0};
  core::Vec3 normal{0, 0, -1};
  core::Vec2 uv{0};
  core::Rgba color{};
};

struct DrawItem {
  const Renderer* renderer = nullptr;
  RendererKind kind = RendererKind::Mesh;
  const Material* material = nullptr;  // never null: a default material when the renderer has none
  // What to sample: the material's texture, else the sprite's picture, else the
  // soft dot of particles or the soft-edged strip of lines; nullptr is white.
  const Texture* texture = nullptr;
  // Meshes: the mesh, drawn with `model`; firstIndex/indexCount index the mesh's own list.
  const Mesh* mesh = nullptr;
  core::Mat4 model{1.0f};
  // Skinned meshes (kind SkinnedMesh) also have a run of the frame's bone palette, one matrix per
  // bind pose of the mesh: vertex v goes to the world by the weighted blend of the palette entries its
  // bone indices name; an index past the run, or a vertex without weights, takes `model`, the
  // renderer's own pose. An empty run leaves the whole mesh at `model`.
  uint32_t firstBone = 0;
  uint32_t boneCount = 0;
  // Everything else: a range of the frame's index list, whose indices point into the frame's vertices.
  uint32_t firstIndex = 0;
  uint32_t indexCount = 0;
  // What the item was made from, for inspection.
  const SkinnedMeshRenderer::BoneArray* bones = nullptr;
  const Sprite* sprite = nullptr;
  float viewDepth = 0;  // distance along the camera's forward
  int sortingOrder = 0;
  bool transparent = false;
  uint32_t sequence = 0;  // order of making, which breaks sorting ties

  bool UsesFrameGeometry() const { return mesh == nullptr; }
};

// The fixed lighting of the 3D pass: a key light, sky/ground ambient and a rim light.
struct Lighting {
  core::Vec3 keyDirection{-0.35f, -0.75f, 0.55f};  // the direction the light travels
  core::Rgba keyColor{1.0f, 0.95f, 0.88f, 1};
  core::Rgba skyColor{0.55f, 0.62f, 0.75f, 1};
  core::Rgba groundColor{0.28f, 0.24f, 0.22f, 1};
  float rimPower = 2.5f;
};

struct CameraPass {
  const Camera* camera = nullptr;
  core::Mat4 view{1.0f};
  core::Mat4 projection{1.0f};
  core::Vec3 position{0};
  ScreenRect pixelRect{};
  ClearFlags clearFlags = ClearFlags::SolidColor;
  core::Rgba background{};
  uint32_t firstItem = 0;
  uint32_t itemCount = 0;
};

struct FrameData {
  int screenWidth = 0;
  int screenHeight = 0;
  Lighting lighting;
  std::vector<CameraPass> passes;
  std::vector<DrawItem> items;
  std::vector<Vertex> vertices;
  std::vector<uint32_t> indices;
  // Per skinned mesh drawn, its bones' LocalToWorld times the mesh's bind poses (a missing bone: the
  // renderer's own pose), in runs that items name with firstBone and boneCount.
  std::vector<core::Mat4> bonePalette;
  std::vector<DebugLine> debugLines;
  bool showDebugLines = false;  // whether a screen backend draws them
  std::vector<OverlayQuad> overlay;

  void Clear() {
    passes.clear();
    items.clear();
    vertices.clear();
    indices.clear();
    bonePalette.clear();
    debugLines.clear();
    overlay.clear();
  }
};

}  // namespace platform::render
