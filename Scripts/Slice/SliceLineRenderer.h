#pragma once
#include "Quendrix/Scripts/Variables/Variables/FloatVariable.h"
#include "Quendrix/Scripts/Variables/Variables/IntVariable.h"
#include "Quendrix/Scripts/Variables/Variables/Vector3ArrayVariable.h"
#include "platform/scene/SceneComponent.h"

namespace platform::render {
class LineRenderer;
}

namespace Quendrix::Slicer {

// Draws the finger's trail: fills a line renderer with the slice plane's near
// points, newest first, so the line tapers from the finger back along the
// stroke. The start width is the blade's width (twice the slice radius, times
// LineScale), the end width a hairline. It reads the plane's own shared
// variables, so it needs no reference to the plane.
class SliceLineRenderer : public platform::scene::SceneComponent {
 public:
  static constexpr float kEndWidth = 0.005f;

  float LineScale = 1;  // multiplies the start width
  // Its position count is authored and never changed here; expected on this
  // object or one destroyed with it.
  platform::render::LineRenderer* _lineRenderer = nullptr;
  Variables::Vector3ArrayVariable* _nearPoints = nullptr;
  Variables::IntVariable* _headIndex = nullptr;
  Variables::IntVariable* _length = nullptr;
  Variables::FloatVariable* _radius = nullptr;

  void DeclareLinks(platform::scene::Links& links) const override;

  // After the updates, so the line shows the samples fed in this frame.
  void OnAfterUpdate() override { SetPositions(); }

  void SetPositions();
};

}  // namespace Quendrix::Slicer
