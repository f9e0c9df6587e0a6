/*
 * Builds counted objects in slots from a shared ObjectSlots, then checks their addresses, the
 * reuse of a freed slot and the slots' lifetime. Constructors and destructors move a counter the
 * test owns, so it shows how many objects live.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/physics/ObjectSlots.h"

namespace platform::physics {
namespace {

struct Counted {
  explicit Counted(int& alive) : alive(alive) { ++alive; }
  ~Counted() { --alive; }
  int& alive;
  // With 8-byte references and doubles an object takes 168 bytes, no multiple of 64, so packing at
  // the bare size would fail the alignment check.
  double payload[20] = {};
};

TEST(ObjectSlotsTest, ObjectsLieSideBySideAndAGivenBackSlotIsTakenNext) {
  auto slots = std::make_shared<ObjectSlots>(sizeof(Counted), 4);
  int alive = 0;
  // Declared after the counter, so destroyed before it: the destructors still write to it.
  std::vector<SlotPtr<Counted>> objects;
  for (int i = 0; i < 6; ++i) objects.push_back(MakeInSlots<Counted>(slots, alive));
  EXPECT_EQ(alive, 6);
  for (const auto& o : objects) EXPECT_EQ(reinterpret_cast<uintptr_t>(o.get()) % 64, 0u);
  // Within a slab one after another; the fifth and sixth fill a second slab.
  const auto at = [&](int i) { return reinterpret_cast<uintptr_t>(objects[size_t(i)].get()); };
  for (int i = 1; i < 4; ++i) EXPECT_EQ(at(i) - at(i - 1), slots->SlotSize());
  EXPECT_EQ(at(5) - at(4), slots->SlotSize());

  Counted* second = objects[1].get();
  // Emptied first, since a plain assignment would build the new object while the old one still
  // held this slot.
  objects[1].reset();
  EXPECT_EQ(alive, 5);
  objects[1] = MakeInSlots<Counted>(slots, alive);
  EXPECT_EQ(objects[1].get(), second);
}

TEST(ObjectSlotsTest, AnObjectKeepsItsSlotsAliveAfterTheirMakerLetsGo) {
  int alive = 0;
  auto slots = std::make_shared<ObjectSlots>(sizeof(Counted), 2);
  SlotPtr<Counted> kept = MakeInSlots<Counted>(slots, alive);
  slots.reset();  // the world that made it is gone
  kept->payload[0] = 1;
  // The destructor and the slot's return both run after the test's own reference is gone.
  kept.reset();
  EXPECT_EQ(alive, 0);
}

}  // namespace
}  // namespace platform::physics
