/*
 * Computes a centred viewport rectangle from the screen size and the two desired sides, and hands
 * it to the cameras when it differs from the last one applied. The stored rectangle starts with
 * zero width and height, so the first fit reaches the cameras even when it is the whole screen.
 */
#include "Quendrix/Scripts/Core/AspectRatioLocker.h"

#include <cmath>

#include "Quendrix/Scripts/Variables/Variables/IntVariable.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Links.h"

namespace Quendrix::CameraTools {

using platform::render::Camera;

void AspectRatioLocker::Lock() {
  const auto* system = GetEngine().Get<platform::render::RenderSystem>();
  const float screenWidth = float(system ? system->ScreenWidth() : Camera::kDefaultScreenWidth);
  const float screenHeight = float(system ? system->ScreenHeight() : Camera::kDefaultScreenHeight);
  const float width = float(_desiredApectWidth->Value());
  const float height = float(_desiredAspectHeight->Value());

  float x = 0, y = 0, w = 1, h = 1;
  if (width > 0 && height > 0) {
    const float screen = screenWidth / screenHeight;
    const float desired = width / height;
    // Ratios within 0.001 of each other count as equal and keep the whole screen, which avoids
    // hairline bars.
    if (std::fabs(double(screen) - double(desired)) > 0.001) {
      const float c = screen / desired;
      const float b = desired / screen;
      if (c < b) {  // narrower than desired: bars above and below
        // A 1080 x 2400 screen (0.45) with a desired 9:16 (0.5625) gives c = 0.8, so the height is
        // 0.8 and y is 0.1.
        y = (1 - c) / 2;
        h = c;
      } else {  // wider: bars left and right
        // A 1200 x 1600 screen (0.75) with the same 9:16 gives b = 0.75, so the width is 0.75 and
        // x is 0.125.
        x = (1 - b) / 2;
        w = b;
      }
    }
  }
  if (x == _currentX && y == _currentY && w == _currentWidth && h == _currentHeight) return;

  platform::core::Log::Write("Update camera viewport");
  _currentX = x;
  _currentY = y;
  _currentWidth = w;
  _currentHeight = h;
  for (Camera* camera : _cameras)
    if (camera) camera->SetRect({x, y, w, h});
}

void AspectRatioLocker::DeclareLinks(platform::scene::Links& links) const {
  links.Required("_desiredApectWidth", _desiredApectWidth);
  links.Required("_desiredAspectHeight", _desiredAspectHeight);
}

}  // namespace Quendrix::CameraTools
