#pragma once
// The slot table the physics' hashed lists share: open addressing with
// linear probing over a power-of-two number of slots, each the index of an
// entry or empty, kept at least twice as many as the entries.
#include <cstddef>
#include <cstdint>

namespace platform::physics::hash_slots {

constexpr uint32_t kEmpty = UINT32_MAX;

// Slots for `entries` entries: twice as many at least, a power of two.
inline size_t For(size_t entries) {
  size_t n = 16;
  while (n < entries * 2) n *= 2;
  return n;
}

// The slot after `slot` in a table of `count` slots.
inline size_t Next(size_t slot, size_t count) { return (slot + 1) & (count - 1); }

}  // namespace platform::physics::hash_slots
