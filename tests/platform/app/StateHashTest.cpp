/*
 * Checks that a hash over the engine's state repeats for worlds built alike and differs once one
 * observed thing changes. The random generator is shared by the whole process and counts as state,
 * so the SmallWorld constructor reseeds it and worlds built one after another start equal. For the
 * same reason a hash is taken before the next world is built, not after.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/app/StateHash.h"
#include "platform/core/Random.h"
#include "tests/support/HeadlessWorld.h"

namespace {

using platform::app::StateHash;
using platform::core::Random;
using platform::core::Vec3;
using testing_support::HeadlessWorld;

// Two objects, one a child of the other, after one frame with the shared generator freshly seeded.
struct SmallWorld {
  SmallWorld() {
    // Seeding comes before the objects and the step, so a number drawn by either is the same in
    // each world.
    Random::Shared().Seed(42);
    root = &world.Create("root");
    child = &world.Create("child", &root->GetTransform());
    child->GetTransform().SetLocalPosition({1, 2, 3});
    world.Step();
  }
  uint64_t Hash() { return StateHash(world.engine); }

  HeadlessWorld world;
  platform::scene::SceneObject* root;
  platform::scene::SceneObject* child;
};

TEST(StateHash, SameBuildSameSeedSameHashAndReadingItChangesNothing) {
  SmallWorld a;
  const uint64_t first = a.Hash();
  EXPECT_EQ(a.Hash(), first);
  SmallWorld b;
  EXPECT_EQ(b.Hash(), first);
}

TEST(StateHash, EveryObservedPieceOfStateChangesIt) {
  struct Case {
    const char* what;
    std::function<void(SmallWorld&)> change;
  } cases[] = {
      {"child moved",
       [](SmallWorld& w) {
         // Only z differs, 3.001 against 3, so a hash that rounded positions coarsely would fail
         // here.
         w.child->GetTransform().SetLocalPosition({1, 2, 3.001f});
       }},
      {"root moved",
       [](SmallWorld& w) {
         w.root->GetTransform().SetPosition({0, 0, 1});
       }},
      {"child turned",
       [](SmallWorld& w) {
         w.child->GetTransform().SetLocalEulerAngles({0, 1, 0});
       }},
      {"child renamed", [](SmallWorld& w) { w.child->SetName("child2"); }},
      {"child deactivated", [](SmallWorld& w) { w.child->SetActive(false); }},
      {"object added", [](SmallWorld& w) { w.world.Create("extra"); }},
      {"random number drawn", [](SmallWorld&) { Random::Shared().Range(0.0f, 1.0f); }},
      {"another frame", [](SmallWorld& w) { w.world.Step(); }},
  };
  for (const Case& c : cases) {
    SmallWorld reference;
    const uint64_t before = reference.Hash();
    SmallWorld changed;
    c.change(changed);
    EXPECT_NE(changed.Hash(), before) << c.what;
  }
}

}  // namespace
