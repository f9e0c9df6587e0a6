#pragma once
#include "platform/core/Math.h"
#include "platform/scene/SceneComponent.h"

namespace Quendrix::Variables {
class TransformVariable;
}

namespace Quendrix::CameraTools {

// Keeps a flat picture behind the scene covering the whole view of a
// perspective camera looking at it, whatever the screen's shape: the
// picture's object is scaled evenly in x and y (never below the scale it was
// authored with), so the picture is cropped at its edges rather than
// stretched, and the camera's clear colour never shows around it. Follows the
// camera every frame, so a resized window or a moving camera is followed.
class BackdropFitter : public platform::scene::SceneComponent {
 public:
  // Authored: the transform of the camera the picture is seen through (while it holds none, nothing is fitted).
  Variables::TransformVariable* _view = nullptr;

  void DeclareLinks(platform::scene::Links& links) const override;
  // The picture in its object's local units: a Size.x by Size.y rectangle
  // centred on the local z axis at z = Depth, facing the camera.
  platform::core::Vec2 Size{1, 1};
  float Depth = 0;

  // The even scale that makes the picture cover the view now.
  float CoverScale() const;
  void Fit();

  void OnFirstFrame() override;
  void OnUpdate() override { Fit(); }

 private:
  float _authoredScale = 1;
};

}  // namespace Quendrix::CameraTools
