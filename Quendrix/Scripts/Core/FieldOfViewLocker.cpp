/*
 * Derives the vertical field of view from the camera's aspect and writes it only when it differs
 * from the current one.
 */
#include "Quendrix/Scripts/Core/FieldOfViewLocker.h"

#include <cmath>

#include "platform/core/Math.h"
#include "platform/core/PortableMath.h"
#include "platform/render/Camera.h"
#include "platform/scene/Links.h"

namespace Quendrix::CameraTools {

float FieldOfViewLocker::FieldOfViewFor(float aspect) const {
  // Writing !(aspect > 0) also catches NaN, which a test for aspect <= 0 would let through.
  if (DesiredAspectWidth <= 0 || DesiredAspectHeight <= 0 || !(aspect > 0) || !std::isfinite(aspect))
    return DesiredFieldOfView;
  const float desired = float(DesiredAspectWidth) / float(DesiredAspectHeight);
  if (aspect >= desired) return DesiredFieldOfView;
  // The visible width is 2 d tan(fov / 2) aspect; keep it at the desired ratio's.
  const float halfTan = platform::core::Tan(DesiredFieldOfView * 0.5f * platform::core::kDegToRad) * desired / aspect;
  // With 60 degrees at 9:16 and an aspect of 0.45, halfTan is 0.577 * 1.25 = 0.722, which gives
  // about 71.6 degrees.
  return 2 * platform::core::Atan(halfTan) * platform::core::kRadToDeg;
}

void FieldOfViewLocker::Lock() {
  const float fov = FieldOfViewFor(_camera->Aspect());
  if (_camera->FieldOfView() != fov) _camera->SetFieldOfView(fov);
}

void FieldOfViewLocker::DeclareLinks(platform::scene::Links& links) const { links.Required("_camera", _camera); }

}  // namespace Quendrix::CameraTools
