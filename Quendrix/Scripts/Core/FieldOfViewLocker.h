#pragma once
#include <cstdint>

#include "platform/scene/SceneComponent.h"

namespace platform::render {
class Camera;
}

namespace Quendrix::CameraTools {

// Keeps a region of the desired aspect ratio, seen by a perspective camera
// with the desired vertical field of view, wholly in view on any screen and
// undistorted: on screens as wide as the ratio or wider the camera keeps the
// desired field of view (the region fills the height, more shows at the
// sides); on narrower ones the field of view opens up until the region's
// width fits (more shows above and below). Fits on its first frame, and
// every frame while continuous, so a resized window is followed.
class FieldOfViewLocker : public platform::scene::SceneComponent {
 public:
  // Authored.
  platform::render::Camera* _camera = nullptr;

  void DeclareLinks(platform::scene::Links& links) const override;
  int32_t DesiredAspectWidth = 9;
  int32_t DesiredAspectHeight = 16;
  // Vertical field of view in degrees at the desired ratio.
  float DesiredFieldOfView = 60;
  bool Continuous = true;

  // An undefined ratio (a side or the camera's aspect 0 or less) gives DesiredFieldOfView.
  void Lock();
  // The vertical field of view that fits the region on a screen of `aspect` (width / height).
  float FieldOfViewFor(float aspect) const;

  void OnFirstFrame() override { Lock(); }
  void OnUpdate() override {
    if (Continuous) Lock();
  }
};

}  // namespace Quendrix::CameraTools
