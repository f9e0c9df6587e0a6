#pragma once
#include "Scripts/Slice/ISliceable.h"
#include "Scripts/Slice/SliceSegment.h"
#include "platform/core/CallbackList.h"
#include "platform/scene/SceneComponent.h"

namespace platform::physics {
class Collider;
}

namespace Quendrix::DismemberDoll {

// The component on a body part's slice collider that the scanner finds; it
// hands every slice to its subscriber (the body part).
class Sliceable : public platform::scene::SceneComponent, public Slicer::ISliceable {
 public:
  void Slice(const Slicer::SliceSegment& segment) override { OnSliced.Invoke(segment); }
  // Authoring: the collider on the same object.
  void GetCollider();

  platform::physics::Collider* SliceCollider = nullptr;

  void DeclareLinks(platform::scene::Links& links) const override;
  platform::core::CallbackList<void(const Slicer::SliceSegment&)> OnSliced;
};

}  // namespace Quendrix::DismemberDoll
