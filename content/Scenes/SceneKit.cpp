/*
 * Builds the pieces the scenes share: a clock, a camera and a backdrop with a vertical colour
 * gradient. Each call creates new objects in the given scene without looking for earlier ones, so
 * a second call adds a second set. Only the gradient's texture is shared, through the engine's
 * assets.
 */
#include "content/Scenes/SceneKit.h"

#include <cstdint>
#include <string>
#include <vector>

#include "Quendrix/Scripts/Core/TheTime.h"
#include "platform/render/Camera.h"
#include "platform/render/Texture.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UIRect.h"

namespace content {

void AddClock(platform::scene::Scene& scene) { scene.CreateObject("Clock").AddComponent<Quendrix::Core::TheTime>(); }

platform::render::Camera& AddCamera(platform::scene::Scene& scene, const CameraSettings& settings) {
  auto& object = scene.CreateObject("Camera");
  object.GetTransform().SetPosition(settings.position);
  object.GetTransform().SetEulerAngles(settings.euler);
  auto& camera = object.AddComponent<platform::render::Camera>();
  camera.SetFieldOfView(settings.fieldOfView);
  camera.SetBackgroundColor(settings.background);
  return camera;
}

platform::scene::SceneObject& AddBackdrop(platform::scene::Scene& scene, const std::string& name,
                                          platform::core::Rgba bottom, platform::core::Rgba top) {
  auto& assets = scene.GetEngine().Assets();
  // Looked up by name alone: a later call with the same name gets the first texture, whatever
  // colours it passes, so other colours need another name.
  const platform::render::Texture* texture = assets.Find<platform::render::Texture>(name);
  if (!texture) {
    std::vector<uint8_t> rgba;
    for (int y = 0; y < 64; ++y) {
      // Dividing by 63 and not 64 makes the last row reach 1: row 0 is exactly `bottom` and row 63
      // exactly `top`.
      const float t = float(y) / 63.0f;
      const platform::core::Rgba c = platform::core::Rgba::Lerp(bottom, top, t);
      // Channels must lie in 0 to 1. The cast drops the fraction, so 0.10 gives 25.5 and is stored
      // as 25.
      for (float v : {c.r, c.g, c.b, c.a}) rgba.push_back(uint8_t(255 * v));
    }
    // One pixel wide is enough, as the colour changes only from row to row and the fill below
    // stretches it over the canvas.
    texture = &assets.Create<platform::render::Texture>(name, 1, 64, rgba);
  }
  auto& canvas = scene.CreateObject("Backdrop");
  canvas.AddComponent<platform::ui::UIRect>();
  canvas.AddComponent<platform::ui::Canvas>().SortOrder = -100;
  auto& fill = scene.CreateObject("Fill", &canvas.GetTransform());
  fill.AddComponent<platform::ui::UIRect>().StretchToParent();
  fill.AddComponent<platform::ui::Image>().SetTexture(texture);
  return canvas;
}

}  // namespace content
