#pragma once
// Searches the live trail of one slice plane every frame for sliceable
// objects: rays (or spheres, with the plane's radius flag) along each depth
// line and across each quad. Every object found is told Slice, then the
// OnSliced subscribers hear of it, then the segment is published. Within one
// frame an object is reported at most once; the trail is scanned afresh
// every frame.
#include <vector>

#include "Scripts/Slice/ISliceable.h"
#include "Scripts/Slice/SliceSegment.h"
#include "platform/core/CallbackList.h"
#include "platform/core/Delegate.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/scene/SceneComponent.h"

namespace platform::physics {
class PhysicsWorld;
}

namespace Quendrix::Slicer {

class SlicePlane;
class SliceSegmentVariable;

// The scanner's event: the object sliced and the quad it was sliced with.
using Sliced = void(ISliceable& target, const SliceSegment& segment);

class SliceScanner : public platform::scene::SceneComponent {
 public:
  static constexpr int kBufferSize = 64;

  platform::core::CallbackList<Sliced> OnSliced;
  // Optional: once in every frame in which anything was sliced.
  platform::core::Delegate<void()> OnPlayHitSound;
  bool Paused = false;
  // LayerMask: Select the layers that can be sliced
  platform::physics::LayerMask _layerMask = platform::physics::kAllLayers;
  SlicePlane* _slicePlane = nullptr;
  SliceSegmentVariable* _currentSlice = nullptr;

  void DeclareLinks(platform::scene::Links& links) const override;

  // Creates the buffers once; the scanner calls it on its first frame.
  void Initialize();

  void OnFirstFrame() override { Initialize(); }
  void OnUpdate() override;

 private:
  void ScanTrail();
  bool InBetween(const SliceSegment& scanSegment, int scanLines, bool sliceWithRadius, float radius);
  bool ScanLine(const platform::core::Vec3& start, const platform::core::Vec3& end, bool sliceWithRadius, float radius);
  void Sort(const platform::core::Vec3& start, int totalHits);
  bool InIgnoreList(const ISliceable* target) const;

  std::vector<platform::physics::RaycastHit> _raycastBuffer;
  std::vector<ISliceable*> _ignoreList;
  int _ignoreListTail = -1;
  SliceSegment _scanSegment;
  SliceSegment _direction;
  bool _initialized = false;
  platform::physics::PhysicsWorld* _physics = nullptr;
};

}  // namespace Quendrix::Slicer
