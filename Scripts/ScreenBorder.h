#pragma once
#include "platform/core/Math.h"
#include "platform/scene/SceneComponent.h"

namespace platform::render {
class Camera;
}
namespace platform::scene {
class Transform;
}

namespace Quendrix::CameraTools {

// Turns four border pivots so that they lie along the left, right, top and
// bottom edges of a perspective camera's view (to carry colliders that mark
// the screen's edges, say). Follows changes of the camera's aspect and field
// of view every frame while continuous.
class ScreenBorder : public platform::scene::SceneComponent {
 public:
  // Authored; each pivot may be absent.
  platform::render::Camera* _camera = nullptr;
  platform::scene::Transform* _left = nullptr;
  platform::scene::Transform* _right = nullptr;
  platform::scene::Transform* _top = nullptr;
  platform::scene::Transform* _bottom = nullptr;

  void DeclareLinks(platform::scene::Links& links) const override;
  bool _continious = false;

  // Places the pivots for an aspect ratio and a vertical field of view in degrees.
  void SetRotations(float aspect, float fov);
  // World Euler angles of one pivot, when it is present.
  static void SetRotation(platform::scene::Transform* trans, const platform::core::Vec3& rotation);

  float Fov() const { return _fov; }
  float AspectApplied() const { return _aspect; }

  void OnFirstFrame() override;
  void OnUpdate() override;

 private:
  float _fov = 0;
  float _aspect = 0;
};

}  // namespace Quendrix::CameraTools
