#include "Scripts/Slice/SliceLineRenderer.h"

#include <algorithm>

#include "platform/render/LineRenderer.h"
#include "platform/scene/Links.h"

namespace Quendrix::Slicer {

void SliceLineRenderer::SetPositions() {
  const int head = _headIndex->Value();
  if (head < 0 || _lineRenderer->IsDestroyed()) return;
  const auto& ring = _nearPoints->Values;
  const int capacity = int(ring.size());
  // A head outside the ring (rings not made yet) has nothing to draw.
  if (head >= capacity) return;

  _lineRenderer->SetStartWidth(LineScale * 2 * _radius->Value());
  _lineRenderer->SetEndWidth(kEndWidth);

  const int count = _lineRenderer->PositionCount();
  if (count < 1) return;
  const int live = std::min({count, _length->Value(), capacity});
  int index = 0;  // an empty trail collapses the line onto ring point 0
  int i = 0;
  for (; i < live; ++i) {
    index = head - i < 0 ? head - i + capacity : head - i;
    _lineRenderer->SetPosition(i, ring[size_t(index)]);
  }
  // The spare tail of the line collapses onto the oldest live point.
  for (; i < count; ++i) _lineRenderer->SetPosition(i, ring[size_t(index)]);
}

void SliceLineRenderer::DeclareLinks(platform::scene::Links& links) const {
  links.Required("_lineRenderer", _lineRenderer);
  links.Required("_nearPoints", _nearPoints);
  links.Required("_headIndex", _headIndex);
  links.Required("_length", _length);
  links.Required("_radius", _radius);
}

}  // namespace Quendrix::Slicer
