#pragma once
// The pairs touching at the end of the last step (trigger and collider,
// body and body), kept from step to step so that a step tells which of the
// pairs it finds are new and which pairs ended, without sorting what it found.
// Pairs stay in the order they began; a hash of their key finds them. A key
// names the two sides by numbers that do not depend on where objects sit in
// memory when the order of callbacks matters. Nothing is allocated once the
// table has grown to the most pairs touching at once.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/physics/HashSlots.h"

namespace platform::physics {

template <typename Value>
class TouchingPairs {
 public:
  struct Key {
    uint64_t x, y;
    bool operator==(const Key&) const = default;
  };
  struct Entry {
    Key key;
    Value value;
    uint64_t step;  // the last step that found it
  };

  explicit TouchingPairs(size_t reserve) {
    entries_.reserve(reserve);
    Rehash(hash_slots::For(reserve));
  }

  // Notes the pair as touching in `step`. True when it is new: not touching
  // at the end of the step before, nor noted already in this one.
  bool Touch(const Key& key, const Value& value, uint64_t step) {
    uint32_t place = kEmpty;
    return Touch(key, value, step, place);
  }

  // The same, looking first at `place`, where a caller that meets the pair
  // again and again found it last; leaves there where it is now. Pairs move
  // when pairs before them end, and a stale place only costs the search.
  bool Touch(const Key& key, const Value& value, uint64_t step, uint32_t& place) {
    if (place < entries_.size() && entries_[place].key == key) {
      entries_[place].step = step;
      return false;
    }
    size_t slot = SlotOf(key);
    for (; slots_[slot] != kEmpty; slot = hash_slots::Next(slot, slots_.size())) {
      Entry& e = entries_[slots_[slot]];
      if (!(e.key == key)) continue;
      e.step = step;
      place = slots_[slot];
      return false;
    }
    place = uint32_t(entries_.size());
    slots_[slot] = place;
    entries_.push_back({key, value, step});
    if (entries_.size() * 2 > slots_.size()) Rehash(slots_.size() * 2);
    return true;
  }

  // Drops the pairs the step `step` did not find, handing each to `ended`,
  // in the order they began.
  template <typename F>
  void EndUntouched(uint64_t step, F&& ended) {
    RemoveIf([step](const Entry& e) { return e.step != step; }, ended);
  }

  // Drops the pairs whose entry `drop` picks, handing each one's value to
  // `ended`, in the order they began.
  template <typename P, typename F>
  void RemoveIf(P&& drop, F&& ended) {
    size_t kept = 0;
    for (size_t i = 0; i < entries_.size(); ++i) {
      if (drop(entries_[i])) {
        ended(entries_[i].value);
        continue;
      }
      if (kept != i) entries_[kept] = entries_[i];
      ++kept;
    }
    if (kept == entries_.size()) return;
    entries_.resize(kept);
    Rehash(slots_.size());
  }

  const std::vector<Entry>& Entries() const { return entries_; }

 private:
  static constexpr uint32_t kEmpty = hash_slots::kEmpty;

  size_t SlotOf(const Key& key) const {
    uint64_t h = key.x * 0x9E3779B97F4A7C15ull ^ (key.y + 0x632BE59BD9B4E019ull) * 0xC2B2AE3D27D4EB4Full;
    h ^= h >> 29;
    return size_t(h) & (slots_.size() - 1);
  }

  void Rehash(size_t slots) {
    slots_.assign(slots, kEmpty);
    for (size_t i = 0; i < entries_.size(); ++i) {
      size_t slot = SlotOf(entries_[i].key);
      while (slots_[slot] != kEmpty) slot = hash_slots::Next(slot, slots_.size());
      slots_[slot] = uint32_t(i);
    }
  }

  std::vector<Entry> entries_;
  std::vector<uint32_t> slots_;  // index into entries_ or kEmpty
};

}  // namespace platform::physics
