#pragma once
// The OpenGL 3.3 core backend (functions through libepoxy); needs a current
// context on the calling thread.
// Implemented: camera passes with viewport, scissor and clears; opaque
// geometry with depth, then transparent (alpha-blended or additive) without
// depth writes; lit shading (key light, hemisphere ambient, rim light;
// smooth or flat); textures with offset and scale, uploaded when first used
// and again when their version changes; meshes kept in GPU buffers the same
// way; skinned meshes skinned in the vertex shader (their bone weights and
// indices kept with the mesh's buffers, the frame's bone palettes uploaded
// once per frame as one float texture); CPU-made geometry streamed each
// frame; debug lines; overlay quads in
// submission order with clip rectangles. GPU objects of meshes and textures
// unused for a while are released, so a destroyed asset leaks nothing.
// A frame whose screen is not the size of the surface it is shown on (a
// replay keeps the screen size it was recorded with) is drawn offscreen at
// its own size and shown scaled to fit, centred between black bars.
// The 3D passes draw into a picture of their own with a depth picture; one
// screen quad copies it out with a thin dark outline round everything that
// stands well in front of what is behind it (zombies and props before the
// backdrop), whatever drew it; the overlay is drawn after, unoutlined.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/RenderBackend.h"

namespace platform::render {

class Mesh;
class Texture;
struct DrawItem;
struct CameraPass;

class GlBackend : public RenderBackend {
 public:
  // Compiles the programs; Ok() is false (with Error()) when the context cannot run them.
  GlBackend();
  ~GlBackend() override;

  bool Ok() const { return ok_; }
  const std::string& Error() const { return error_; }
  // The GL version and renderer strings of the context.
  std::string Describe() const;

  const char* Name() const override { return "gl"; }
  void Draw(const FrameData& frame) override;
  // The size in pixels of the surface frames are shown on (the window's drawable); 0 x 0, the
  // default, draws every frame straight to the surface.
  void SetSurfaceSize(int width, int height) {
    surfaceWidth_ = width;
    surfaceHeight_ = height;
  }

  // Vertex data uploads of meshes so far (a mesh's first drawing and each change of it).
  uint64_t MeshUploads() const { return meshUploads_; }

  // Reads the default framebuffer's back buffer as RGBA8 rows from the top.
  static void ReadPixels(int width, int height, std::vector<uint8_t>& rgba);

 private:
  struct GpuMesh {
    uint32_t vao = 0, vbo = 0, ibo = 0;
    uint32_t skin = 0;  // bone weights and indices, for meshes that have them
    uint32_t version = 0;
    uint64_t lastUsed = 0;
  };
  struct GpuTexture {
    uint32_t id = 0;
    uint32_t version = 0;
    uint64_t lastUsed = 0;
  };
  struct Program {
    uint32_t id = 0;
    int model = -1, viewProjection = -1, texOffset = -1, texScale = -1, color = -1, lit = -1, flat = -1,
        vertexColors = -1, cameraPosition = -1, keyDirection = -1, keyColor = -1, skyColor = -1, groundColor = -1,
        rimColor = -1, rimPower = -1, texture = -1, screenSize = -1, skinned = -1, boneBase = -1, boneCount = -1,
        palette = -1, depth = -1, texel = -1, outlineWidth = -1, depthToView = -1, outlineColor = -1;
  };

  // A framebuffer drawn into, with its colour and depth as textures.
  struct Picture {
    uint32_t framebuffer = 0, color = 0, depth = 0;
    int width = 0, height = 0;
  };

  bool Build();
  // Draws the frame into `target` (a framebuffer).
  void DrawScreen(const FrameData& frame, uint32_t target);
  // Binds `picture` at the given size to draw into, made again when its size changed, its colour sampled with
  // `filter`; false, with a warning that ends in `without`, when the context refuses one.
  static bool BindPicture(Picture& picture, int width, int height, int filter, const char* without);
  static void ReleasePicture(Picture& picture);
  // Shows the offscreen picture on the surface, scaled to fit and centred.
  void ShowOffscreen();
  // Copies the 3D passes' picture into `target` (a framebuffer), outlined.
  void DrawOutlined(const FrameData& frame, uint32_t target);
  // Draws the quad (x0, y0)-(x1, y1) in pixels, texture coordinates 0 to 1, with the program in use.
  void ScreenQuad(float x0, float y0, float x1, float y1);
  void DrawPass(const FrameData& frame, const CameraPass& pass);
  void DrawItemGl(const DrawItem& item);
  void DrawOverlay(const FrameData& frame);
  const GpuMesh& MeshBuffers(const Mesh& mesh);
  uint32_t TextureId(const Texture* texture);
  // Puts the frame's bone palette in the palette texture (grown when too small).
  void UploadPalette(const FrameData& frame);
  void ReleaseUnused();

  bool ok_ = false;
  std::string error_;
  Program scene_;
  Program overlay_;
  Program outline_;
  uint32_t dynamicVao_ = 0, dynamicVbo_ = 0, dynamicIbo_ = 0;
  uint32_t lineVao_ = 0, lineVbo_ = 0;
  uint32_t overlayVao_ = 0, overlayVbo_ = 0, overlayIbo_ = 0;
  uint32_t white_ = 0;
  uint32_t palette_ = 0;
  int paletteRows_ = 0;
  int surfaceWidth_ = 0, surfaceHeight_ = 0;
  Picture offscreen_;                // the frame at its own size, when the surface has another
  Picture scenePicture_;             // the 3D passes' picture and depth, which the outline reads
  core::Mat4 lastProjection_{1.0f};  // of the last 3D pass, which the outline reads depth with
  uint64_t frame_ = 0;
  uint64_t meshUploads_ = 0;
  std::unordered_map<uint64_t, GpuMesh> meshes_;
  std::unordered_map<uint64_t, GpuTexture> textures_;
  std::vector<float> scratch_;  // debug-line and overlay vertices of one frame
  std::vector<uint32_t> overlayIndices_;
};

}  // namespace platform::render
