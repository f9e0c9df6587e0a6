#pragma once
#include <vector>

#include "platform/scene/SceneComponent.h"

namespace platform::render {
class Camera;
}
namespace Quendrix::Variables {
class IntVariable;
}

namespace Quendrix::CameraTools {

// Letterboxes or pillarboxes a set of cameras to a desired aspect ratio
// (width : height) by shrinking their normalised viewport rectangles and
// centring them. Fits on its first frame, and every frame while continuous;
// cameras are only touched when the rectangle changes.
class AspectRatioLocker : public platform::scene::SceneComponent {
 public:
  // Authored.
  std::vector<platform::render::Camera*> _cameras;
  bool _continous = false;
  // A ratio side of 0 or less cannot be locked to: the cameras get the whole screen.
  Variables::IntVariable* _desiredApectWidth = nullptr;
  Variables::IntVariable* _desiredAspectHeight = nullptr;

  void DeclareLinks(platform::scene::Links& links) const override;

  void Lock();

  float CurrentX() const { return _currentX; }
  float CurrentY() const { return _currentY; }
  float CurrentWidth() const { return _currentWidth; }
  float CurrentHeight() const { return _currentHeight; }

  void OnFirstFrame() override { Lock(); }
  void OnUpdate() override {
    if (_continous) Lock();
  }

 private:
  float _currentX = 0;
  float _currentY = 0;
  float _currentWidth = 0;
  float _currentHeight = 0;
};

}  // namespace Quendrix::CameraTools
