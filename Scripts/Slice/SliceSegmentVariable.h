#pragma once
// Publishes the quad of the latest slice. It owns one segment for its whole
// life: Value returns that same object every time, and a write copies the
// four points into it and notifies every subscriber, changed or not.
#include "Quendrix/Scripts/Variables/IVariable.h"
#include "Scripts/Slice/SliceSegment.h"
#include "platform/core/CallbackList.h"
#include "platform/scene/DataAsset.h"

namespace Quendrix::Slicer {

class SliceSegmentVariable : public platform::scene::DataAsset, public Variables::IVariable<SliceSegment> {
 public:
  platform::core::Subscription SubscribeOnChanged(ChangedCallback callback) override {
    return OnChanged.Subscribe(callback);
  }
  const SliceSegment& Value() const override { return _value; }
  void SetValue(const SliceSegment& segment) override {
    segment.CopyTo(_value);
    OnChanged.Invoke();
  }

  platform::core::CallbackList<void()> OnChanged;

 private:
  SliceSegment _value;
};

}  // namespace Quendrix::Slicer
