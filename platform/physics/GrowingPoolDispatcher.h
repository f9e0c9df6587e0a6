#pragma once
// The narrow phase's dispatcher with pools that grow. The physics engine hands
// out collision algorithms and contact manifolds from fixed pools and falls
// back to the heap for every pair beyond their size, each time such a pair
// starts; these pools instead add a pool as large as all before when the last
// is full, so that a world holding more pairs than the first pool stops
// allocating once it has seen its busiest moment.
#include <LinearMath/btPoolAllocator.h>
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

namespace platform::physics {

class GrowingPoolDispatcher : public btCollisionDispatcher {
 public:
  explicit GrowingPoolDispatcher(btCollisionConfiguration& config);

  btPersistentManifold* getNewManifold(const btCollisionObject* b0, const btCollisionObject* b1) override;
  void releaseManifold(btPersistentManifold* manifold) override;
  void* allocateCollisionAlgorithm(int size) override;
  void freeCollisionAlgorithm(void* ptr) override;

  // Room in the list of manifolds for this many at once.
  void ReserveManifolds(int count) { m_manifoldsPtr.reserve(count); }
  // Elements the pools hold in all, for manifolds and for algorithms.
  int ManifoldCapacity() const { return manifolds_.Capacity(); }
  int AlgorithmCapacity() const { return algorithms_.Capacity(); }

 private:
  // The configuration's pool first, then the ones added.
  class Pools {
   public:
    explicit Pools(btPoolAllocator& first);
    btPoolAllocator& WithRoom();
    btPoolAllocator* Owner(void* element);
    int Capacity() const;

   private:
    btPoolAllocator& first_;
    std::vector<std::unique_ptr<btPoolAllocator>> added_;
  };

  Pools manifolds_;
  Pools algorithms_;
};

}  // namespace platform::physics
