#pragma once
// A list of values, each under a pointer of its own, that adds and removes
// single entries in constant time: a value leaves by taking the place of the
// last one, so the order of the list depends only on the order of the adds
// and removes, never on where things sit in memory. A hash of the pointer
// finds an entry. Nothing is allocated once the list has grown to the most
// entries it holds at once.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/physics/HashSlots.h"

namespace platform::physics {

template <typename Value>
class PointerIndexedList {
 public:
  struct Entry {
    const void* key;
    Value value;
  };

  explicit PointerIndexedList(size_t reserve) {
    entries_.reserve(reserve);
    slots_.assign(hash_slots::For(reserve), kEmpty);
  }

  // Adds `value` under `key`, or replaces the value already there.
  void Put(const void* key, const Value& value) {
    size_t slot = SlotOf(key);
    for (; slots_[slot] != kEmpty; slot = Next(slot)) {
      if (entries_[slots_[slot]].key != key) continue;
      entries_[slots_[slot]].value = value;
      return;
    }
    slots_[slot] = uint32_t(entries_.size());
    entries_.push_back({key, value});
    if (entries_.size() * 2 > slots_.size()) Rehash(slots_.size() * 2);
  }

  // Takes out the entry under `key`; false when there is none.
  bool Remove(const void* key) {
    size_t slot = SlotOf(key);
    for (; slots_[slot] != kEmpty; slot = Next(slot))
      if (entries_[slots_[slot]].key == key) break;
    if (slots_[slot] == kEmpty) return false;
    const uint32_t index = slots_[slot];
    Vacate(slot);
    const uint32_t last = uint32_t(entries_.size() - 1);
    if (index != last) {
      entries_[index] = entries_[last];
      slots_[Find(entries_[index].key, last)] = index;
    }
    entries_.pop_back();
    return true;
  }

  const std::vector<Entry>& Entries() const { return entries_; }
  // The value of entry `i`, to change in place; its key stays.
  Value& ValueAt(size_t i) { return entries_[i].value; }

 private:
  static constexpr uint32_t kEmpty = hash_slots::kEmpty;

  size_t SlotOf(const void* key) const {
    uint64_t h = uint64_t(reinterpret_cast<uintptr_t>(key)) * 0x9E3779B97F4A7C15ull;
    h ^= h >> 31;
    return size_t(h) & (slots_.size() - 1);
  }
  size_t Next(size_t slot) const { return hash_slots::Next(slot, slots_.size()); }

  // The slot that holds entry `index` under `key`.
  size_t Find(const void* key, uint32_t index) const {
    size_t slot = SlotOf(key);
    while (slots_[slot] != index) slot = Next(slot);
    return slot;
  }

  // Empties `slot` and moves back the entries after it that probing would
  // otherwise no longer reach (deletion without tombstones).
  void Vacate(size_t slot) {
    size_t hole = slot;
    for (size_t next = Next(hole); slots_[next] != kEmpty; next = Next(next)) {
      const size_t home = SlotOf(entries_[slots_[next]].key);
      // The entry at `next` may fill the hole if its home does not lie after the hole, cyclically.
      const bool reachable = hole <= next ? (home <= hole || home > next) : (home <= hole && home > next);
      if (!reachable) continue;
      slots_[hole] = slots_[next];
      hole = next;
    }
    slots_[hole] = kEmpty;
  }

  void Rehash(size_t slots) {
    slots_.assign(slots, kEmpty);
    for (size_t i = 0; i < entries_.size(); ++i) {
      size_t slot = SlotOf(entries_[i].key);
      while (slots_[slot] != kEmpty) slot = Next(slot);
      slots_[slot] = uint32_t(i);
    }
  }

  std::vector<Entry> entries_;
  std::vector<uint32_t> slots_;  // index into entries_ or kEmpty
};

}  // namespace platform::physics
