#pragma once
// A view into the scene. Looks along its transform's +Z (left-handed, Y up).
// Screen points are pixels with the origin at the bottom-left of the window;
// the viewport Rect() is normalised (0..1) in the same orientation and
// PixelRect() is that rectangle in pixels of the current screen. Cameras are
// drawn in ascending Depth(); each clears its pixel rectangle as its
// ClearFlags() say and draws the renderers whose layer is in its culling mask.
#include <cstdint>

#include "platform/core/Math.h"
#include "platform/core/Ray.h"
#include "platform/render/ScreenRect.h"
#include "platform/scene/SceneComponent.h"

namespace platform::render {

class RenderSystem;
using core::Ray;

enum class ClearFlags : uint8_t { SolidColor, DepthOnly, Nothing };

class Camera : public scene::SceneComponent {
 public:
  // The screen size used when no render system is installed.
  static constexpr int kDefaultScreenWidth = 540;
  static constexpr int kDefaultScreenHeight = 960;

  Camera() = default;
  ~Camera() override;

  bool Orthographic() const { return orthographic_; }
  void SetOrthographic(bool orthographic) { orthographic_ = orthographic; }
  // Vertical field of view in degrees (perspective cameras).
  float FieldOfView() const { return fieldOfView_; }
  void SetFieldOfView(float degrees) { fieldOfView_ = degrees; }
  // Half the visible height in world units (orthographic cameras).
  float OrthographicSize() const { return orthographicSize_; }
  void SetOrthographicSize(float size) { orthographicSize_ = size; }
  // Width / height of the pixel rectangle, unless an aspect was set.
  float Aspect() const;
  void SetAspect(float aspect) { aspectOverride_ = aspect; }
  void ResetAspect() { aspectOverride_ = 0; }

  float NearClipPlane() const { return near_; }
  void SetNearClipPlane(float distance) { near_ = distance; }
  float FarClipPlane() const { return far_; }
  void SetFarClipPlane(float distance) { far_ = distance; }

  // Normalised viewport rectangle; (0, 0, 1, 1) is the whole screen.
  const ScreenRect& Rect() const { return rect_; }
  void SetRect(const ScreenRect& rect) { rect_ = rect; }
  // The viewport in pixels of the current screen.
  ScreenRect PixelRect() const;

  const core::Rgba& BackgroundColor() const { return background_; }
  void SetBackgroundColor(const core::Rgba& color) { background_ = color; }
  ClearFlags GetClearFlags() const { return clearFlags_; }
  void SetClearFlags(ClearFlags flags) { clearFlags_ = flags; }
  // Draw order among cameras: lower depths draw first.
  float Depth() const { return depth_; }
  void SetDepth(float depth) { depth_ = depth; }
  // One bit per layer; a renderer is drawn when its object's layer bit is set.
  uint32_t CullingMask() const { return cullingMask_; }
  void SetCullingMask(uint32_t mask) { cullingMask_ = mask; }
  bool SeesLayer(int layer) const { return (cullingMask_ >> uint32_t(layer)) & 1u; }

  // Screen size in pixels: the render system's, or 540 x 960 without one.
  int ScreenWidth() const;
  int ScreenHeight() const;

  // The world point at screen pixel (x, y) and `z` units in front of the camera.
  core::Vec3 ScreenToWorldPoint(const core::Vec3& screen) const;
  // Screen pixel (x, y) of a world point, with z its distance in front of the camera.
  core::Vec3 WorldToScreenPoint(const core::Vec3& world) const;
  // The ray from the near plane through a screen pixel.
  Ray ScreenPointToRay(const core::Vec2& screen) const;

  // World to camera space (the camera at the origin looking along +Z).
  core::Mat4 ViewMatrix() const;
  // Camera space to clip space (OpenGL depth range -1..1).
  core::Mat4 ProjectionMatrix() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  const RenderSystem* System() const;
  // Normalised device x, y (-1..1 across the pixel rectangle) of a screen point.
  core::Vec2 ScreenToNdc(const core::Vec2& screen) const;
  // Half extents of the view at distance z: (half width, half height).
  core::Vec2 HalfExtentsAt(float z) const;

  bool orthographic_ = false;
  float fieldOfView_ = 60;
  float orthographicSize_ = 5;
  float aspectOverride_ = 0;
  float near_ = 0.3f;
  float far_ = 1000;
  ScreenRect rect_{0, 0, 1, 1};
  core::Rgba background_{0.19f, 0.30f, 0.47f, 1};
  ClearFlags clearFlags_ = ClearFlags::SolidColor;
  float depth_ = 0;
  uint32_t cullingMask_ = 0xffffffffu;
  RenderSystem* system_ = nullptr;  // set while registered
  friend class RenderSystem;
};

}  // namespace platform::render
