#pragma once
// The engine's rendering. Cameras and renderers register themselves while
// they are enabled on active objects. Each frame, in OnRender, the system
// draws the cameras in order of depth: for each, the renderers whose layer it
// sees, sorted (opaque, then transparent back to front); each skinned mesh
// gets its bone palette once per frame (its vertices are skinned by the
// backend: on the GPU). The finished draw list goes to the
// backend, the debug lines and the overlay are cleared. A backend that wants
// no frames (the default null backend, headless) gets none: no palette is made
// and nothing listed, and only the debug lines and the overlay are cleared. Once the lists have
// grown to the scene's size, a frame allocates nothing. Add the system to the
// engine before scenes load: renderers and cameras look for it when enabled.
#include <memory>
#include <vector>

#include "platform/render/DebugDraw.h"
#include "platform/render/FrameData.h"
#include "platform/render/Material.h"
#include "platform/render/Overlay.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/Texture.h"
#include "platform/scene/Engine.h"

namespace platform::render {

class Camera;
class Renderer;
class MeshRenderer;
class SkinnedMeshRenderer;
class SpriteRenderer;
class ParticleSystem;
class LineRenderer;

class RenderSystem : public scene::EngineSystem {
 public:
  // Starts with the null backend (which wants no frames) and a 540 x 960 screen.
  RenderSystem();
  ~RenderSystem() override;

  void SetBackend(std::unique_ptr<RenderBackend> backend);
  RenderBackend& Backend() const { return *backend_; }

  int ScreenWidth() const { return screenWidth_; }
  int ScreenHeight() const { return screenHeight_; }
  // Sizes below 1 pixel are taken as 1.
  void SetScreenSize(int width, int height);

  Lighting& GetLighting() { return frame_.lighting; }
  DebugDraw& Debug() { return debug_; }
  // Debug lines are always collected; screen backends draw them only when shown (development views).
  void SetShowDebugLines(bool show) { showDebugLines_ = show; }
  bool ShowDebugLines() const { return showDebugLines_; }
  Overlay& GetOverlay() { return overlay_; }
  // Whether this frame is drawn, or kept: a headless run builds none, and what
  // would only go into one (the overlay's quads) need not be made.
  bool BuildsFrames() const { return backend_->WantsFrames(); }

  // The last frame built; valid until the next OnRender (empty after one that built none).
  const FrameData& LastFrame() const { return frame_; }
  size_t RendererCount() const { return renderers_.size(); }
  size_t CameraCount() const { return cameras_.size(); }

  // Builds the frame's draw list without drawing it (OnRender builds, then draws).
  void BuildFrame();
  void OnRender(scene::Engine& engine) override;

  // Registration, called by cameras and renderers when they start and stop.
  void Register(Renderer& renderer);
  void Unregister(Renderer& renderer);
  void Register(Camera& camera);
  void Unregister(Camera& camera);

  // The material of renderers that have none, by kind.
  const Material& DefaultMaterial(ShaderKind kind) const { return defaults_[size_t(kind)]; }
  // Sampled by particles and lines whose material has no texture.
  const Texture& ParticleTexture() const { return particleTexture_; }
  const Texture& LineTexture() const { return lineTexture_; }

 private:
  void BuildPass(const Camera& camera);
  void BuildBonePalettes();
  bool AddSprite(const SpriteRenderer& r, DrawItem& item);
  bool AddParticles(const ParticleSystem& r, const CameraPass& pass, DrawItem& item);
  bool AddLine(const LineRenderer& r, const CameraPass& pass, DrawItem& item);
  void AddQuadIndices(uint32_t base);

  std::unique_ptr<RenderBackend> backend_;
  int screenWidth_ = 540;
  int screenHeight_ = 960;
  std::vector<Renderer*> renderers_;
  std::vector<Camera*> cameras_;
  std::vector<Camera*> sortedCameras_;
  // Each skinned renderer's run of the frame's bone palette (by renderer index).
  struct PaletteRun {
    bool drawn = false;
    uint32_t first = 0;
    uint32_t count = 0;
  };
  std::vector<PaletteRun> palettes_;
  DebugDraw debug_;
  Overlay overlay_;
  FrameData frame_;
  Material defaults_[4];
  Texture particleTexture_;
  Texture lineTexture_;
  bool showDebugLines_ = false;
};

}  // namespace platform::render
