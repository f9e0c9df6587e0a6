/*
 * Hands out equal slots: the last one given back first, else the next unused one in the newest
 * slab.
 */
#include "platform/physics/ObjectSlots.h"

namespace platform::physics {

// Rounds the size up to whole 64-byte lines: 100 bytes become 128.
ObjectSlots::ObjectSlots(size_t slotSize, size_t slotsPerSlab)
    : slotSize_((slotSize + sizeof(Line) - 1) / sizeof(Line) * sizeof(Line)), slotsPerSlab_(slotsPerSlab) {
  slabs_.reserve(64);
}

void* ObjectSlots::Take() {
  if (freed_) {
    void* slot = freed_;
    freed_ = *static_cast<void**>(slot);
    return slot;
  }
  if (slabs_.empty() || usedInLast_ == slotsPerSlab_) {
    slabs_.push_back(std::make_unique<Line[]>(slotSize_ / sizeof(Line) * slotsPerSlab_));
    usedInLast_ = 0;
  }
  return reinterpret_cast<std::byte*>(slabs_.back().get()) + slotSize_ * usedInLast_++;
}

// The link overwrites the slot's first bytes, so its object must already be destroyed.
void ObjectSlots::Give(void* slot) {
  *static_cast<void**>(slot) = freed_;
  freed_ = slot;
}

}  // namespace platform::physics
