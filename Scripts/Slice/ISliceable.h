#pragma once
// The contract of everything the slice scanner can cut. Slice is called on
// the main thread during the scanner's update, on the scene object of the
// collider that was hit; `segment` is the scanner's reusable quad, valid only
// during the call, so an implementer copies what it needs.
namespace Quendrix::Slicer {

struct SliceSegment;

class ISliceable {
 public:
  virtual ~ISliceable() = default;
  virtual void Slice(const SliceSegment& segment) = 0;
};

}  // namespace Quendrix::Slicer
