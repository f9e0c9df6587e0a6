#pragma once
// Storage for one world's simulated bodies, collision objects and shapes, side by side
// in slabs instead of scattered among the game's objects on the heap. The
// physics engine's step walks every one of them several times (bounds, pair
// tests, integration, the solver's set-up): objects laid out in the order they
// were made are read as one stream, objects spread over the heap one cache
// miss at a time. A slot given back is the next one taken. An object keeps its
// slabs alive (its deleter shares them), so it may outlive the world that made it.
#include <cstddef>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace platform::physics {

class ObjectSlots {
 public:
  ObjectSlots(size_t slotSize, size_t slotsPerSlab);
  ObjectSlots(const ObjectSlots&) = delete;
  ObjectSlots& operator=(const ObjectSlots&) = delete;

  // Memory for one object, aligned to a cache line; a new slab when all are taken.
  void* Take();
  void Give(void* slot);
  size_t SlotSize() const { return slotSize_; }

 private:
  struct alignas(64) Line {
    std::byte bytes[64];
  };
  size_t slotSize_;  // in bytes, whole cache lines
  size_t slotsPerSlab_;
  std::vector<std::unique_ptr<Line[]>> slabs_;
  size_t usedInLast_ = 0;
  void* freed_ = nullptr;  // the slots given back, each holding the next
};

// Destroys an object made in slots and gives its slot back.
template <typename T>
struct InSlots {
  std::shared_ptr<ObjectSlots> slots;
  void operator()(T* object) const {
    object->~T();
    slots->Give(object);
  }
};
template <typename T>
using SlotPtr = std::unique_ptr<T, InSlots<T>>;

// An object of type T made in `slots`, owned as a `Base` (whose destructor is virtual when they differ).
template <typename T, typename Base = T, typename... Args>
SlotPtr<Base> MakeInSlots(const std::shared_ptr<ObjectSlots>& slots, Args&&... args) {
  static_assert(alignof(T) <= 64);
  if (sizeof(T) > slots->SlotSize()) throw std::bad_alloc();  // slots made for smaller objects
  void* slot = slots->Take();
  return SlotPtr<Base>(new (slot) T(std::forward<Args>(args)...), InSlots<Base>{slots});
}

}  // namespace platform::physics
