/*
 * Scales a flat picture evenly so that it covers what a camera sees at the picture's depth. Fit
 * asks CoverScale for the scale needed now and writes it only when it differs from the present
 * one. CoverScale falls back to the authored scale when it cannot measure, and never returns less,
 * so OnFirstFrame records that scale before its first Fit overwrites it.
 */
#include "Scripts/BackdropFitter.h"

#include <algorithm>
#include <cmath>

#include "Quendrix/Scripts/Variables/Variables/TransformVariable.h"
#include "platform/render/Camera.h"
#include "platform/scene/Links.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace Quendrix::CameraTools {

using platform::core::Vec3;

void BackdropFitter::OnFirstFrame() {
  _authoredScale = GetTransform().LocalScale().x;
  Fit();
}

float BackdropFitter::CoverScale() const {
  platform::scene::Transform* view = _view->Value();

  const auto* camera = view ? view->Object().GetComponent<platform::render::Camera>() : nullptr;
  if (!camera || Size.x <= 0 || Size.y <= 0) return _authoredScale;
  const platform::scene::Transform& own = GetTransform();
  const float scale = own.LocalScale().x;
  // Depth is measured along the view direction, not as the straight line to the camera, because it
  // is passed on as the z of ScreenToWorldPoint.
  const float distance = glm::dot(own.TransformPoint({0, 0, Depth}) - view->Position(), view->Forward());
  // Written as negated comparisons so that NaN is refused too. A picture level with or behind the
  // camera has no view corners to cover, and a zero scale could not be inverted.
  if (!(distance > 0) || !(scale > 0)) return _authoredScale;
  // The view's corners at the picture's depth, in the picture's own units at the present scale.
  const platform::render::ScreenRect r = camera->PixelRect();
  float reach = 0;
  for (const float x : {r.x, r.x + r.width})
    for (const float y : {r.y, r.y + r.height}) {
      const Vec3 corner = own.InverseTransformPoint(camera->ScreenToWorldPoint({x, y, distance}));
      // Reach is the farthest corner in half-sizes of the picture: with Size.x = 4, a corner at x
      // = 3 gives 3 / 2 = 1.5.
      reach = std::max({reach, std::abs(corner.x) / (Size.x / 2), std::abs(corner.y) / (Size.y / 2)});
    }
  // Reach was measured at the present scale, so multiplying turns it into an absolute one: scale 2
  // with reach 1.5 gives 3, and with reach 0.8 gives 1.6, letting the picture shrink again down to
  // its authored scale.
  return std::max(_authoredScale, scale * reach);
}

void BackdropFitter::Fit() {
  const float cover = CoverScale();
  platform::scene::Transform& own = GetTransform();
  const Vec3 scale = own.LocalScale();
  // Rounding moves the fit by a hair from frame to frame; only a real change is applied.
  if (std::abs(scale.x - cover) > cover * 1e-5f || scale.y != scale.x) own.SetLocalScale({cover, cover, scale.z});
}

void BackdropFitter::DeclareLinks(platform::scene::Links& links) const { links.Required("_view", _view); }

}  // namespace Quendrix::CameraTools
