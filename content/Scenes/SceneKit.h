#pragma once
// Pieces every scene of the game is built from: the frame clock, a camera,
// and a full-screen backdrop drawn behind the menus.
#include <string>

#include "platform/core/Math.h"

namespace platform::render {
class Camera;
class Texture;
}  // namespace platform::render
namespace platform::scene {
class AssetRegistry;
class Scene;
class SceneObject;
}  // namespace platform::scene

namespace content {

struct CameraSettings {
  platform::core::Vec3 position{0, 0, -10};
  platform::core::Vec3 euler{0, 0, 0};
  float fieldOfView = 60;
  platform::core::Rgba background{0.05f, 0.04f, 0.06f, 1};
};

void AddClock(platform::scene::Scene& scene);
platform::render::Camera& AddCamera(platform::scene::Scene& scene, const CameraSettings& settings = {});
// A vertical gradient from `bottom` to `top` over the whole window, under every other
// canvas; its texture is kept in the registry under `name`.
platform::scene::SceneObject& AddBackdrop(platform::scene::Scene& scene, const std::string& name,
                                          platform::core::Rgba bottom, platform::core::Rgba top);

}  // namespace content
