/*
 * Converts between window pixels, world points and clip space for one view. The screen size comes
 * from the render system, PixelRect() cuts the viewport out of it, Aspect() follows from that
 * rectangle, and HalfExtentsAt() gives the size of the view at a depth; the point conversions and
 * rays build on these. None of the results is cached, so a change of screen, transform or lens
 * shows in the next call.
 */
#include "platform/render/Camera.h"

#include "platform/core/PortableMath.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Transform.h"

namespace platform::render {

Camera::~Camera() {
  if (system_) system_->Unregister(*this);
}

// The system the camera is registered with comes first; an unregistered camera asks the engine,
// and null means none is installed.
const RenderSystem* Camera::System() const { return system_ ? system_ : GetEngine().Get<RenderSystem>(); }

int Camera::ScreenWidth() const {
  const RenderSystem* rs = System();
  return rs ? rs->ScreenWidth() : kDefaultScreenWidth;
}

int Camera::ScreenHeight() const {
  const RenderSystem* rs = System();
  return rs ? rs->ScreenHeight() : kDefaultScreenHeight;
}

ScreenRect Camera::PixelRect() const {
  const float w = float(ScreenWidth());
  const float h = float(ScreenHeight());
  return {rect_.x * w, rect_.y * h, rect_.width * w, rect_.height * h};
}

// A positive override wins over the pixel rectangle. A right-half viewport (0.5, 0, 0.5, 1) of a
// 540 x 960 screen is 270 x 960, an aspect of 0.28125; a rectangle without height gives 1 instead
// of dividing by zero.
float Camera::Aspect() const {
  if (aspectOverride_ > 0) return aspectOverride_;
  const ScreenRect r = PixelRect();
  return r.height > 0 ? r.width / r.height : 1.0f;
}

core::Vec2 Camera::HalfExtentsAt(float z) const {
  const float halfHeight = orthographic_ ? orthographicSize_ : z * core::Tan(fieldOfView_ * 0.5f * core::kDegToRad);
  return {halfHeight * Aspect(), halfHeight};
}

core::Vec2 Camera::ScreenToNdc(const core::Vec2& screen) const {
  const ScreenRect r = PixelRect();
  const float w = r.width > 0 ? r.width : 1.0f;
  const float h = r.height > 0 ? r.height : 1.0f;
  return {(screen.x - r.x) / w * 2.0f - 1.0f, (screen.y - r.y) / h * 2.0f - 1.0f};
}

// For a full 540 x 960 screen, a 60 degree view and z = 10, the half extents are about 3.25 x
// 5.77, so pixel (405, 480) has ndc (0.5, 0) and lies at about (1.62, 0, 10) before rotation.
core::Vec3 Camera::ScreenToWorldPoint(const core::Vec3& screen) const {
  const scene::Transform& t = GetTransform();
  const core::Vec2 ndc = ScreenToNdc({screen.x, screen.y});
  const core::Vec2 half = HalfExtentsAt(screen.z);
  const core::Vec3 local(ndc.x * half.x, ndc.y * half.y, screen.z);
  return t.Position() + t.Rotation() * local;
}

core::Vec3 Camera::WorldToScreenPoint(const core::Vec3& world) const {
  const scene::Transform& t = GetTransform();
  const core::Vec3 local = glm::inverse(t.Rotation()) * (world - t.Position());
  const core::Vec2 half = HalfExtentsAt(local.z);
  const ScreenRect r = PixelRect();
  // A point in the camera's plane (z = 0) has no perspective projection; it maps to the centre.
  const float nx = half.x != 0 ? local.x / half.x : 0.0f;
  const float ny = half.y != 0 ? local.y / half.y : 0.0f;
  return {r.x + (nx + 1.0f) * 0.5f * r.width, r.y + (ny + 1.0f) * 0.5f * r.height, local.z};
}

Ray Camera::ScreenPointToRay(const core::Vec2& screen) const {
  const core::Vec3 origin = ScreenToWorldPoint({screen.x, screen.y, near_});
  if (orthographic_) return {origin, GetTransform().Forward()};
  const core::Vec3 farPoint = ScreenToWorldPoint({screen.x, screen.y, far_});
  return {origin, core::Normalized(farPoint - origin)};
}

// The scale is fixed at 1, so scaling the camera's object does not scale the view, in line with
// the point conversions, which use position and rotation alone.
core::Mat4 Camera::ViewMatrix() const {
  const scene::Transform& t = GetTransform();
  return glm::inverse(core::Trs(t.Position(), t.Rotation(), core::Vec3(1)));
}

core::Mat4 Camera::ProjectionMatrix() const {
  const float aspect = Aspect();
  if (orthographic_) {
    const float h = orthographicSize_;
    return glm::orthoLH_NO(-h * aspect, h * aspect, -h, h, near_, far_);
  }
  return glm::perspectiveLH_NO(fieldOfView_ * core::kDegToRad, aspect, near_, far_);
}

void Camera::OnEnable() {
  if (RenderSystem* rs = GetEngine().Get<RenderSystem>()) rs->Register(*this);
}

// system_ is null here when no render system was installed at OnEnable().
void Camera::OnDisable() {
  if (system_) system_->Unregister(*this);
}

}  // namespace platform::render
