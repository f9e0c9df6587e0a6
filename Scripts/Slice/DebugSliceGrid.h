#pragma once
#include <vector>

#include "Scripts/Slice/SliceSegment.h"
#include "platform/core/Math.h"
#include "platform/scene/SceneComponent.h"

namespace platform::render {
class DebugDraw;
}

namespace Quendrix::Slicer {

class SlicePlane;

// Development aid: draws, as debug lines, exactly the lines the scanner casts
// over the plane's live trail: each older point's depth line in white, the
// lines across each quad in green, the head's depth line in red. In radius
// mode, when debug lines are shown, a wire sphere of the slice radius marks
// the end points of every line. Has no effect on the game.
class DebugSliceGrid : public platform::scene::SceneComponent {
 public:
  static constexpr platform::core::Rgba kWhite{1, 1, 1, 1};
  static constexpr platform::core::Rgba kGreen{0, 1, 0, 1};
  static constexpr platform::core::Rgba kRed{1, 0, 0, 1};

  SlicePlane* _slicePlane = nullptr;

  void DeclareLinks(platform::scene::Links& links) const override;

  // After the updates, so the grid shows the trail as this frame left it.
  void OnAfterUpdate() override;

  // End points of the lines drawn this frame, in radius mode.
  const std::vector<platform::core::Vec3>& Spheres() const { return _spheres; }

 private:
  void DrawPlane();
  void DrawLine(const platform::core::Vec3& start, const platform::core::Vec3& end, const platform::core::Rgba& color);

  std::vector<platform::core::Vec3> _spheres;
  SliceSegment _scanSegment;
  platform::render::DebugDraw* _debug = nullptr;  // this frame's debug lines, none without a render system
  bool _withRadius = false;
};

}  // namespace Quendrix::Slicer
