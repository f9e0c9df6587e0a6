/*
 * Puts a growing list of pools behind each of the configuration's two pools: an allocation first
 * looks for a pool with a free element, and a release finds the element's pool by its address.
 */
#include "platform/physics/GrowingPoolDispatcher.h"

namespace platform::physics {

GrowingPoolDispatcher::GrowingPoolDispatcher(btCollisionConfiguration& config)
    : btCollisionDispatcher(&config),
      manifolds_(*config.getPersistentManifoldPool()),
      algorithms_(*config.getCollisionAlgorithmPool()) {}

GrowingPoolDispatcher::Pools::Pools(btPoolAllocator& first) : first_(first) {
  added_.reserve(24);  // doubling, far beyond any world's pairs
}

btPoolAllocator& GrowingPoolDispatcher::Pools::WithRoom() {
  if (first_.getFreeCount() > 0) return first_;
  for (auto& pool : added_)
    if (pool->getFreeCount() > 0) return *pool;
  // The capacity is summed before the new pool joins the list, so each addition doubles the total:
  // a first pool of 100 is followed by pools of 100, 200 and 400.
  added_.push_back(std::make_unique<btPoolAllocator>(first_.getElementSize(), Capacity()));
  return *added_.back();
}

btPoolAllocator* GrowingPoolDispatcher::Pools::Owner(void* element) {
  if (first_.validPtr(element)) return &first_;
  for (auto& pool : added_)
    if (pool->validPtr(element)) return pool.get();
  return nullptr;
}

int GrowingPoolDispatcher::Pools::Capacity() const {
  int capacity = first_.getMaxCount();
  for (const auto& pool : added_) capacity += pool->getMaxCount();
  return capacity;
}

// The engine's own calls take and give back through the pool pointer they
// hold: it is pointed at the pool with room, or at the element's own.
btPersistentManifold* GrowingPoolDispatcher::getNewManifold(const btCollisionObject* b0, const btCollisionObject* b1) {
  m_persistentManifoldPoolAllocator = &manifolds_.WithRoom();
  return btCollisionDispatcher::getNewManifold(b0, b1);
}

void GrowingPoolDispatcher::releaseManifold(btPersistentManifold* manifold) {
  // A manifold no pool owns came from the heap; the pointer then stays as it is, and the base call
  // frees the manifold there.
  if (btPoolAllocator* pool = manifolds_.Owner(manifold)) m_persistentManifoldPoolAllocator = pool;
  btCollisionDispatcher::releaseManifold(manifold);
}

void* GrowingPoolDispatcher::allocateCollisionAlgorithm(int size) {
  btPoolAllocator& pool = algorithms_.WithRoom();
  // Added pools copy the first one's element size, so a size too large for this pool fits none and
  // goes to the heap, where Owner finds no pool for it on release.
  if (size <= pool.getElementSize()) return pool.allocate(size);
  return btAlignedAlloc(size_t(size), 16);
}

void GrowingPoolDispatcher::freeCollisionAlgorithm(void* ptr) {
  if (btPoolAllocator* pool = algorithms_.Owner(ptr)) {
    pool->freeMemory(ptr);
    return;
  }
  btAlignedFree(ptr);
}

}  // namespace platform::physics
