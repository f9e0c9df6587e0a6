#pragma once
// Development lines drawn over the scene for one frame: whatever is added
// before the frame's rendering is drawn by every camera and then cleared.
// Game code reaches the engine's instance through the static helpers, which
// do nothing when no render system is installed.
#include <vector>

#include "platform/core/Math.h"

namespace platform::scene {
class Engine;
}

namespace platform::render {

struct DebugLine {
  core::Vec3 start{0};
  core::Vec3 end{0};
  core::Rgba color{};
};

class DebugDraw {
 public:
  // Segments of each circle of a wire sphere.
  static constexpr int kCircleSegments = 24;

  DebugDraw() { lines_.reserve(1024); }

  void Line(const core::Vec3& start, const core::Vec3& end, const core::Rgba& color = {});
  // Three great circles, one about each axis.
  void WireSphere(const core::Vec3& center, float radius, const core::Rgba& color = {});
  const std::vector<DebugLine>& Lines() const { return lines_; }
  void Clear() { lines_.clear(); }

  static void Line(scene::Engine& engine, const core::Vec3& start, const core::Vec3& end, const core::Rgba& color = {});
  static void WireSphere(scene::Engine& engine, const core::Vec3& center, float radius, const core::Rgba& color = {});

 private:
  std::vector<DebugLine> lines_;
};

}  // namespace platform::render
