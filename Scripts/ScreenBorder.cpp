/*
 * Works out half-angles of the camera's view and writes them as Euler angles to up to four pivots.
 * The first frame applies them once; later frames do so only while continuous, and only when
 * aspect or field of view differs from the pair that SetRotations last stored.
 */
#include "Scripts/ScreenBorder.h"

#include "platform/core/PortableMath.h"
#include "platform/render/Camera.h"
#include "platform/scene/Links.h"
#include "platform/scene/Transform.h"

namespace Quendrix::CameraTools {

using platform::core::Vec3;

void ScreenBorder::SetRotations(float aspect, float fov) {
  _aspect = aspect;
  _fov = fov;
  // Half the horizontal field of view, from half the vertical one.
  const float h = platform::core::Atan(platform::core::Tan(fov * 0.5f * platform::core::kDegToRad) * aspect) *
                  platform::core::kRadToDeg;
  // With fov 60 and aspect 16:9, tan 30° times 1.778 is about 1.026, so h is about 45.7 degrees,
  // while top and bottom turn by 30.
  SetRotation(_left, Vec3(0, -h, 0));
  SetRotation(_right, Vec3(0, h, 0));
  SetRotation(_top, Vec3(-fov / 2, 0, 0));
  SetRotation(_bottom, Vec3(fov / 2, 0, 0));
}

void ScreenBorder::SetRotation(platform::scene::Transform* trans, const Vec3& rotation) {
  if (trans) trans->SetEulerAngles(rotation);
}

void ScreenBorder::OnFirstFrame() { SetRotations(_camera->Aspect(), _camera->FieldOfView()); }

void ScreenBorder::OnUpdate() {
  if (!_continious) return;
  const float aspect = _camera->Aspect();
  const float fov = _camera->FieldOfView();
  if (aspect != _aspect || fov != _fov) SetRotations(aspect, fov);
}

void ScreenBorder::DeclareLinks(platform::scene::Links& links) const {
  links.Required("_camera", _camera);
  // Each border that is there turns with the view.
  links.Optional("_left", _left);
  links.Optional("_right", _right);
  links.Optional("_top", _top);
  links.Optional("_bottom", _bottom);
}

}  // namespace Quendrix::CameraTools
