/*
 * Scales the orthographic size inversely with the camera's aspect, which keeps the visible width
 * constant.
 */
#include "Quendrix/Scripts/Core/OrthoSizeLocker.h"

#include <cmath>

#include "platform/render/Camera.h"
#include "platform/scene/Links.h"

namespace Quendrix::CameraTools {

void OrthoSizeLocker::Lock() {
  const float aspect = _camera->Aspect();
  if (DesiredAspectWidth <= 0 || DesiredAspectHeight <= 0 || !(aspect > 0) || !std::isfinite(aspect)) {
    _newSize = DesiredSize;
  } else {
    // Half the visible width is size * aspect: 5 at 9:16 shows 2.8125, so an aspect of 0.45 needs
    // a size of 6.25.
    _newSize = DesiredSize * (float(DesiredAspectWidth) / float(DesiredAspectHeight)) / aspect;
  }
  // When a smaller size is refused, NewSize() still reports the computed one, not the size the
  // camera gets.
  const bool smaller = _newSize < _camera->OrthographicSize();
  _camera->SetOrthographicSize(smaller && !AllowSmallerSize ? DesiredSize : _newSize);
}

void OrthoSizeLocker::DeclareLinks(platform::scene::Links& links) const { links.Required("_camera", _camera); }

}  // namespace Quendrix::CameraTools
