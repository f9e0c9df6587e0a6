#pragma once
// The ribbon of one stroke: a ring of near/far point pairs (world space), the
// newest at the head, the oldest at the tail. Consecutive pairs bound the
// quads the scanner searches. Every value lives in a shared variable, so the
// feeder (the only writer), the scanner, the trail and the power-ups all see
// the same state.
#include <vector>

#include "Quendrix/Scripts/Variables/Variables/BoolVariable.h"
#include "Quendrix/Scripts/Variables/Variables/FloatVariable.h"
#include "Quendrix/Scripts/Variables/Variables/IntVariable.h"
#include "Quendrix/Scripts/Variables/Variables/Vector3ArrayVariable.h"
#include "Scripts/Slice/SliceSegment.h"
#include "platform/scene/DataAsset.h"

namespace Quendrix::Slicer {

class SlicePlane : public platform::scene::DataAsset {
 public:
  using Vec3 = platform::core::Vec3;

  // Authored references.
  Variables::IntVariable* _headIndex = nullptr;  // newest point, -1 when none since Initialize
  Variables::IntVariable* _length = nullptr;     // live points, 0..capacity
  Variables::IntVariable* _scanLines = nullptr;  // interior scan lines between two points
  Variables::Vector3ArrayVariable* _nearPoints = nullptr;
  Variables::Vector3ArrayVariable* _farPoints = nullptr;
  Variables::BoolVariable* _sliceWithRadius = nullptr;  // cast spheres of Radius instead of rays
  Variables::FloatVariable* _radius = nullptr;          // world units

  // The head's near point; only meaningful once a point was set.
  Vec3 HeadPos() const;
  int HeadIndex() const { return _headIndex->Value(); }
  int Length() const { return _length->Value(); }
  int ScanLines() const { return _scanLines->Value(); }
  std::vector<Vec3>& NearPoints() { return _nearPoints->Values; }
  std::vector<Vec3>& FarPoints() { return _farPoints->Values; }
  bool SliceWithRadius() const { return _sliceWithRadius->Value(); }
  float Radius() const { return _radius->Value(); }
  int Capacity() const { return int(_nearPoints->Values.size()); }

  // Empties the plane and makes rings of `maxPoints` (at least one) zero points.
  void Initialize(int maxPoints);
  int GetTailIndex() const;
  // Fills `segment` with the quad that starts at `pointIndex`; returns the next point's index.
  int GetSliceSegment(int pointIndex, SliceSegment& segment) const;
  float NearDistanceToHead(const Vec3& near) const;
  float FarDistanceToHead(const Vec3& far) const;
  // Writes a sample: a new point when `add` (or while the trail is empty),
  // otherwise over the head. Returns the new head index.
  int SetPoint(const Vec3& near, const Vec3& far, bool add);
};

}  // namespace Quendrix::Slicer
