#pragma once
#include <cstdint>
#include <vector>

#include "Quendrix/Scripts/Pooling/IPoolObject.h"
#include "platform/core/Subscription.h"
#include "platform/scene/SceneComponent.h"

namespace platform::scene {
class ObjectTemplate;
class Transform;
}  // namespace platform::scene

namespace Quendrix::Pooling {

// Creates a fixed number of instances of one template at scene start, one per
// frame, and hands them out on request. Managed (the default): free objects
// are tracked and return when they report done; none when all are in use.
// Unmanaged: objects are handed out in a fixed cycle, whether in use or not.
class Pool : public platform::scene::SceneComponent {
 public:
  enum class STATE { LIMBO = 0, INITIALIZING = 1, READY = 2, RECYCLING = 3 };

  // A recycle-all asks the first object in use to recycle every frame until it
  // reports done; after this many frames without a report the pool takes it
  // back itself (it was asked to park), so a recycle-all always ends.
  static constexpr int32_t MAX_RECYCLE_FRAMES = 30;

  platform::scene::Transform* _poolRoot = nullptr;  // where objects are created
  const platform::scene::ObjectTemplate* _prefab = nullptr;
  int32_t _poolSize = 10;
  bool _managed = true;

  // A free object (managed) or the next in the cycle (unmanaged); none
  // before the pool is READY or when no object is free.
  IPoolObject* GetObject();
  // Recycles every object in use, starting on the next frame in READY.
  void RecycleAll() { _recycleAll = true; }

  STATE State() const { return _state; }
  const std::vector<IPoolObject*>& Free() const { return _pool; }
  const std::vector<IPoolObject*>& InUse() const { return _active; }

  void OnUpdate() override;

 private:
  void CreateOne();
  // Subscribed to every object's OnDone: a managed object in use goes back to the free list.
  void RecycleHandler(IPoolObject* obj);
  void StepRecycling();

  std::vector<IPoolObject*> _pool;
  int32_t _poolIndex = 0;
  std::vector<IPoolObject*> _active;
  // To the OnDone of every object the pool made.
  std::vector<platform::core::Subscription> _doneSubscriptions;
  STATE _state = STATE::LIMBO;
  bool _recycleAll = false;
  IPoolObject* _recycling = nullptr;  // the object asked last, and for how many frames in a row
  int32_t _recycleFrames = 0;
};

}  // namespace Quendrix::Pooling
