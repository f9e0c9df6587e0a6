#pragma once
// Counts the allocations the physics engine makes through its allocation hook
// while the scope lives, then gives the hook back to the engine's default.
#include <LinearMath/btAlignedAllocator.h>

#include <cstddef>
#include <cstdlib>

namespace testing_support {

class BulletAllocations {
 public:
  BulletAllocations() {
    count_ = 0;
    btAlignedAllocSetCustom(&Allocate, &Free);
  }
  ~BulletAllocations() { btAlignedAllocSetCustom(nullptr, nullptr); }
  BulletAllocations(const BulletAllocations&) = delete;
  BulletAllocations& operator=(const BulletAllocations&) = delete;

  int Count() const { return count_; }

 private:
  static void* Allocate(size_t size) {
    ++count_;
    return std::malloc(size);
  }
  static void Free(void* p) { std::free(p); }
  static inline int count_ = 0;
};

}  // namespace testing_support
