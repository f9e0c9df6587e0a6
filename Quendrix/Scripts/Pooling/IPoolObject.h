#pragma once
#include "platform/core/CallbackList.h"

namespace platform::scene {
class Transform;
}

namespace Quendrix::Pooling {

// The contract of an object handed out by a Pool. The object decides when a
// use is over: it parks itself (typically through its own Recycle()) and then
// reports OnDone with itself, once per use.
class IPoolObject {
 public:
  using DoneCallbacks = platform::core::CallbackList<void(IPoolObject*)>;

  virtual ~IPoolObject() = default;

  DoneCallbacks& OnDone() { return _onDone; }
  void SetOnDone(const DoneCallbacks& callbacks) { _onDone = callbacks; }

  // Called once, right after the object was created; `poolRoot` is the pool's root transform.
  virtual void Initialize(platform::scene::Transform* poolRoot) = 0;
  // Back to the parked, inactive state.
  virtual void Recycle() = 0;

 protected:
  // Tells the subscribers (the pool) that this use is over.
  void ReportDone() { _onDone.Invoke(this); }

 private:
  DoneCallbacks _onDone;
};

}  // namespace Quendrix::Pooling
