#include "Scripts/Slice/DebugSliceGrid.h"

#include "Scripts/Slice/SlicePlane.h"
#include "platform/render/DebugDraw.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Links.h"

namespace Quendrix::Slicer {

using platform::core::Rgba;
using platform::core::Vec3;

void DebugSliceGrid::OnAfterUpdate() {
  _spheres.clear();
  auto* render = GetEngine().Get<platform::render::RenderSystem>();
  _debug = render ? &render->Debug() : nullptr;
  _withRadius = _slicePlane->SliceWithRadius();
  DrawPlane();
  // Wire spheres are many lines each; they are only made when the development view shows them.
  if (!_debug || !render->ShowDebugLines()) return;
  const float radius = _slicePlane->Radius();
  for (const Vec3& p : _spheres) _debug->WireSphere(p, radius, kGreen);
}

void DebugSliceGrid::DrawPlane() {
  const int length = _slicePlane->Length();
  if (length <= 0) return;
  const int scanLines = _slicePlane->ScanLines();
  int i = _slicePlane->GetTailIndex();
  for (int k = 0; k < length - 1; ++k) {
    i = _slicePlane->GetSliceSegment(i, _scanSegment);
    const SliceSegment& s = _scanSegment;
    DrawLine(s.NearStart, s.FarStart, kWhite);
    // The lines across the quad, laid as the scanner lays them: n + 1 lines
    // from the near edge to the far edge, only the near edge when n is 0.
    const int n = scanLines + 1;
    if (n < 0) continue;
    if (n == 0) {
      DrawLine(s.NearStart, s.NearEnd, kGreen);
      continue;
    }
    const Vec3 startStep = (s.FarStart - s.NearStart) / float(n);
    const Vec3 endStep = (s.FarEnd - s.NearEnd) / float(n);
    for (int line = 0; line <= n; ++line)
      DrawLine(s.NearStart + startStep * float(line), s.NearEnd + endStep * float(line), kGreen);
  }
  _slicePlane->GetSliceSegment(i, _scanSegment);
  DrawLine(_scanSegment.NearStart, _scanSegment.FarStart, kRed);
}

void DebugSliceGrid::DrawLine(const Vec3& start, const Vec3& end, const Rgba& color) {
  if (_withRadius) {
    _spheres.push_back(start);
    _spheres.push_back(end);
  }
  if (_debug) _debug->Line(start, end, color);
}

void DebugSliceGrid::DeclareLinks(platform::scene::Links& links) const { links.Required("_slicePlane", _slicePlane); }

}  // namespace Quendrix::Slicer
