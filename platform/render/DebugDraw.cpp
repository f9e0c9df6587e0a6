/*
 * Collects coloured line segments in one list, with wire spheres broken down into lines as they
 * are added. The static forms look up the engine's render system and pass on to its instance.
 */
#include "platform/render/DebugDraw.h"

#include <cmath>

#include "platform/render/RenderSystem.h"
#include "platform/scene/Engine.h"

namespace platform::render {

void DebugDraw::Line(const core::Vec3& start, const core::Vec3& end, const core::Rgba& color) {
  lines_.push_back({start, end, color});
}

// Each circle takes 25 points joined by 24 lines, so a sphere adds 72 entries to lines_.
void DebugDraw::WireSphere(const core::Vec3& center, float radius, const core::Rgba& color) {
  for (int axis = 0; axis < 3; ++axis) {
    core::Vec3 previous{};
    // The loop includes i = kCircleSegments, whose angle is the full turn, so the last line closes
    // the circle; i = 0 only supplies the first starting point.
    for (int i = 0; i <= kCircleSegments; ++i) {
      const float a = float(i) / kCircleSegments * 2.0f * core::kPi;
      const float c = std::cos(a) * radius, s = std::sin(a) * radius;
      const core::Vec3 p = center + (axis == 0   ? core::Vec3(0, c, s)
                                     : axis == 1 ? core::Vec3(c, 0, s)
                                                 : core::Vec3(c, s, 0));
      if (i > 0) Line(previous, p, color);
      previous = p;
    }
  }
}

void DebugDraw::Line(scene::Engine& engine, const core::Vec3& start, const core::Vec3& end, const core::Rgba& color) {
  if (RenderSystem* rs = engine.Get<RenderSystem>()) rs->Debug().Line(start, end, color);
}

void DebugDraw::WireSphere(scene::Engine& engine, const core::Vec3& center, float radius, const core::Rgba& color) {
  if (RenderSystem* rs = engine.Get<RenderSystem>()) rs->Debug().WireSphere(center, radius, color);
}

}  // namespace platform::render
