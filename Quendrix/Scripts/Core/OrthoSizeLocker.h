#pragma once
#include <cstdint>

#include "platform/scene/SceneComponent.h"

namespace platform::render {
class Camera;
}

namespace Quendrix::CameraTools {

// Adapts an orthographic camera's size so that the visible width at the
// reference aspect ratio stays visible on any screen. Fits on its first
// frame, and every frame while continuous.
class OrthoSizeLocker : public platform::scene::SceneComponent {
 public:
  // Authored.
  platform::render::Camera* _camera = nullptr;

  void DeclareLinks(platform::scene::Links& links) const override;
  int32_t DesiredAspectWidth = 9;
  int32_t DesiredAspectHeight = 16;
  // Half the visible height at the reference ratio, world units.
  float DesiredSize = 5;
  bool Continuous = false;
  // Without it the camera never shrinks below its current size, and gets DesiredSize instead.
  bool AllowSmallerSize = false;

  // An undefined ratio (a side or the camera's aspect 0 or less) gives DesiredSize.
  void Lock();
  float NewSize() const { return _newSize; }

  void OnFirstFrame() override { Lock(); }
  void OnUpdate() override {
    if (Continuous) Lock();
  }

 private:
  float _newSize = 0;
};

}  // namespace Quendrix::CameraTools
