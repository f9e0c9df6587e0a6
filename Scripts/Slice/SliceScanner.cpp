/*
 * Casts lines over the live trail each update and slices what they hit. ScanTrail walks from tail
 * to head, InBetween spreads lines across each quad, and ScanLine does the cast, orders the hits
 * and notifies the targets. The ignore list spans one whole walk, which is what keeps neighbouring
 * lines from slicing the same object again. Nothing is scanned until Initialize has made the
 * buffers and found a physics world.
 */
#include "Scripts/Slice/SliceScanner.h"

#include "Scripts/Slice/SlicePlane.h"
#include "Scripts/Slice/SliceSegmentVariable.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Links.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace Quendrix::Slicer {

using platform::core::Vec3;

void SliceScanner::Initialize() {
  if (_initialized) return;
  _raycastBuffer.assign(kBufferSize, {});
  _ignoreList.assign(kBufferSize, nullptr);
  _physics = GetEngine().Get<platform::physics::PhysicsWorld>();
  _initialized = true;
}

void SliceScanner::OnUpdate() {
  if (_initialized && !Paused && _physics) ScanTrail();
}

void SliceScanner::ScanTrail() {
  const int length = _slicePlane->Length();
  const bool withRadius = _slicePlane->SliceWithRadius();
  const float radius = _slicePlane->Radius();
  const int scanLines = _slicePlane->ScanLines();
  // Resetting the tail index is enough to forget last frame's targets; the old pointers stay in
  // the list but are not read.
  _ignoreListTail = -1;
  if (length <= 0) return;

  int i = _slicePlane->GetTailIndex();
  bool any = false;
  for (int k = 0; k < length - 1; ++k) {
    i = _slicePlane->GetSliceSegment(i, _scanSegment);
    // Targets receive this copy, not the quad being walked, so it can keep the last real stroke
    // direction when the head is loaded below.
    _scanSegment.CopyTo(_direction);
    // The |= form does not short-circuit, so every line is cast even after an earlier one has hit.
    any |= ScanLine(_scanSegment.NearStart, _scanSegment.FarStart, withRadius, radius);
    any |= InBetween(_scanSegment, scanLines + 1, withRadius, radius);
  }
  // The head has a depth line but no quad after it. Its end points are not a newer sample, so
  // _direction keeps the last quad, except for a lone point, where start and end coincide and the
  // direction is zero.
  _slicePlane->GetSliceSegment(i, _scanSegment);
  if (length == 1) _scanSegment.CopyTo(_direction);
  any |= ScanLine(_scanSegment.NearStart, _scanSegment.FarStart, withRadius, radius);
  if (any && OnPlayHitSound) OnPlayHitSound();
}

// Here scanLines is the number of steps, one more than the authored interior lines: 3 interior
// lines arrive as 4 and give 5 casts, at 0, 1/4, 1/2, 3/4 and 1 of the way from the near edge to
// the far edge.
bool SliceScanner::InBetween(const SliceSegment& s, int scanLines, bool sliceWithRadius, float radius) {
  if (scanLines < 0) return false;
  // With no interior lines at all (an authored count of -1) only the near edge is left to scan.
  if (scanLines == 0) return ScanLine(s.NearStart, s.NearEnd, sliceWithRadius, radius);
  const Vec3 startStep = (s.FarStart - s.NearStart) / float(scanLines);
  const Vec3 endStep = (s.FarEnd - s.NearEnd) / float(scanLines);
  bool any = false;
  for (int k = 0; k <= scanLines; ++k)
    any |= ScanLine(s.NearStart + startStep * float(k), s.NearEnd + endStep * float(k), sliceWithRadius, radius);
  return any;
}

bool SliceScanner::ScanLine(const Vec3& start, const Vec3& end, bool sliceWithRadius, float radius) {
  const Vec3 d = end - start;
  const float distance = platform::core::Length(d);
  // Nearly coincident points get a zero direction, which avoids dividing by a length of about
  // zero.
  const Vec3 direction = distance <= 0.00001f ? Vec3(0) : d / distance;
  const std::span<platform::physics::RaycastHit> buffer(_raycastBuffer);
  const int hits = sliceWithRadius ? _physics->SphereCastAll(start, radius, direction, distance, _layerMask, buffer)
                                   : _physics->RaycastAll(start, direction, distance, _layerMask, buffer);
  if (hits <= 0) return false;
  // Hits are handled in order of distance, so nearer objects are told first.
  Sort(start, hits);

  bool sliced = false;
  for (int h = 0; h < hits; ++h) {
    auto* target = _raycastBuffer[size_t(h)].collider->Object().GetComponent<ISliceable>();
    if (!target || InIgnoreList(target)) continue;
    // The bound keeps the write inside the list's kBufferSize entries.
    if (_ignoreListTail < kBufferSize - 1) _ignoreList[size_t(++_ignoreListTail)] = target;
    target->Slice(_direction);
    OnSliced.Invoke(*target, _direction);
    _currentSlice->SetValue(_direction);
    sliced = true;
  }
  return sliced;
}

// Bubble sort of the first totalHits entries by the distance from the line's start to each
// object's transform position, not to the contact point. Distances 5, 2, 3 become 2, 3, 5 in one
// pass, and a second pass without swaps ends the loop. The comparison must stay strict, or equal
// distances would swap forever.
void SliceScanner::Sort(const Vec3& start, int totalHits) {
  auto distance = [&start](const platform::physics::RaycastHit& hit) {
    return platform::core::Distance(start, hit.transform->Position());
  };
  bool swapped = true;
  while (swapped) {
    swapped = false;
    for (int k = 0; k + 1 < totalHits; ++k) {
      auto& a = _raycastBuffer[size_t(k)];
      auto& b = _raycastBuffer[size_t(k + 1)];
      if (distance(b) < distance(a)) {
        std::swap(a, b);
        swapped = true;
      }
    }
  }
}

bool SliceScanner::InIgnoreList(const ISliceable* target) const {
  // A tail of -1 means an empty list, so the loop does not run.
  for (int k = 0; k <= _ignoreListTail; ++k)
    if (_ignoreList[size_t(k)] == target) return true;
  return false;
}

void SliceScanner::DeclareLinks(platform::scene::Links& links) const {
  links.Required("_slicePlane", _slicePlane);
  links.Required("_currentSlice", _currentSlice);
}

}  // namespace Quendrix::Slicer
