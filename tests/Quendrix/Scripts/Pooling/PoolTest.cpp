/*
 * Exercises a pool that builds its objects over several frames and then hands them out. A managed
 * pool moves objects between a free and an in-use list and takes one back when it reports done; an
 * unmanaged pool cycles through its objects and ignores reports. Pooled is the test object whose
 * reports can be silenced, to check that recycling ends even without an answer. Tests must step
 * the world until the pool is ready, because GetObject returns null before that.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Quendrix/Scripts/Pooling/Pool.h"
#include "platform/core/Log.h"
#include "platform/scene/ObjectTemplate.h"
#include "tests/support/HeadlessWorld.h"

namespace Quendrix::Pooling {
namespace {

using platform::scene::Scene;
using platform::scene::SceneObject;

// A pooled object that reports done from Recycle() unless told to stay silent.
class Pooled : public platform::scene::SceneComponent, public IPoolObject {
 public:
  void Initialize(platform::scene::Transform* poolRoot) override { root = poolRoot; }
  void Recycle() override {
    // Counted before reporting, so silent objects still show how often the pool asked them.
    ++recycles;
    if (reportOnRecycle) ReportDone();
  }
  void Done() { ReportDone(); }

  platform::scene::Transform* root = nullptr;
  int recycles = 0;
  bool reportOnRecycle = true;
};

class PoolTest : public ::testing::Test {
 protected:
  Pool& MakePool(int size, bool managed) {
    // A position away from the origin lets the creation test see that objects are placed at the
    // root.
    rootObject.GetTransform().SetPosition({1, 2, 3});
    Pool& p = world.Create("pool").AddComponent<Pool>();
    p._poolRoot = &rootObject.GetTransform();
    p._prefab = &prefab;
    p._poolSize = size;
    p._managed = managed;
    return p;
  }
  // Steps until the pool is ready; returns the frames it took.
  int StepUntilReady(Pool& p) {
    int frames = 0;
    // The frame limit keeps a pool that never becomes ready from hanging the test run; it then
    // returns 100 and the caller's expectation fails.
    while (p.State() != Pool::STATE::READY && frames < 100) {
      EXPECT_EQ(p.GetObject(), nullptr);
      world.Step();
      ++frames;
    }
    return frames;
  }
  // A cast across to the sibling base class, which needs the runtime type; it gives null for an
  // object that is not a Pooled.
  static Pooled* AsPooled(IPoolObject* o) { return dynamic_cast<Pooled*>(o); }

  testing_support::HeadlessWorld world;
  // Declared after the world because its initialiser creates the object there.
  SceneObject& rootObject = world.Create("root");
  platform::scene::ObjectTemplate prefab{[](Scene& s) -> SceneObject& {
    SceneObject& o = s.CreateObject("pooled");
    o.AddComponent<Pooled>();
    return o;
  }};
};

TEST_F(PoolTest, CreatesOneObjectPerFrameAtTheRoot) {
  Pool& p = MakePool(10, true);
  EXPECT_EQ(StepUntilReady(p), 12);  // one frame to start, ten to create, then ready
  ASSERT_EQ(p.Free().size(), 10u);
  for (IPoolObject* o : p.Free()) {
    Pooled* pooled = AsPooled(o);
    EXPECT_EQ(pooled->root, &rootObject.GetTransform());
    EXPECT_EQ(pooled->GetTransform().Position(), platform::core::Vec3(1, 2, 3));
    // Objects take the root's position but are not made its children, so moving the root later
    // does not move them.
    EXPECT_EQ(pooled->GetTransform().Parent(), nullptr);
  }
}

TEST_F(PoolTest, ManagedPoolRunsOutAndTakesObjectsBack) {
  Pool& p = MakePool(2, true);
  StepUntilReady(p);
  IPoolObject* a = p.GetObject();
  IPoolObject* b = p.GetObject();
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_NE(a, b);
  // A managed pool of two does not grow or reuse an object in use: the third request gets null.
  EXPECT_EQ(p.GetObject(), nullptr);

  AsPooled(b)->Done();
  EXPECT_EQ(p.GetObject(), b);
  AsPooled(b)->Done();
  AsPooled(b)->Done();  // a second report for one use does not list it twice
  EXPECT_EQ(p.Free().size(), 1u);
  EXPECT_EQ(p.InUse(), (std::vector<IPoolObject*>{a}));
}

TEST_F(PoolTest, UnmanagedPoolCyclesRegardlessOfUse) {
  Pool& p = MakePool(3, false);
  StepUntilReady(p);
  std::vector<IPoolObject*> handed;
  for (int i = 0; i < 5; ++i) handed.push_back(p.GetObject());
  // Three objects are handed out in turn, so the fourth request gets the first object again
  // although it was never returned.
  EXPECT_EQ(handed[3], handed[0]);
  EXPECT_EQ(handed[4], handed[1]);
  EXPECT_NE(handed[2], handed[0]);
  AsPooled(handed[0])->Done();  // ignored
  EXPECT_EQ(p.Free().size(), 3u);
  // Five requests have been served, so the sixth lands on the third object; the report above did
  // not disturb the order.
  EXPECT_EQ(p.GetObject(), handed[2]);
}

TEST_F(PoolTest, EmptyPoolsAreReadyAndHandOutNothing) {
  for (bool managed : {true, false}) {
    Pool& p = MakePool(0, managed);
    // The same count as for a filled pool without the creation frames: one to start and one to
    // become ready.
    EXPECT_EQ(StepUntilReady(p), 2);
    EXPECT_EQ(p.GetObject(), nullptr);
  }
}

TEST_F(PoolTest, RecycleAllAsksEachObjectInUseUntilItReports) {
  Pool& p = MakePool(3, true);
  StepUntilReady(p);
  p.RecycleAll();  // nothing in use: recycling, then ready again
  world.Step();
  EXPECT_EQ(p.State(), Pool::STATE::RECYCLING);
  world.Step();
  EXPECT_EQ(p.State(), Pool::STATE::READY);

  IPoolObject* a = p.GetObject();
  IPoolObject* b = p.GetObject();
  p.RecycleAll();
  world.Step(4);
  EXPECT_EQ(p.State(), Pool::STATE::READY);
  // Each object reports from its first Recycle call, which takes it off the in-use list, so it is
  // not asked again.
  EXPECT_EQ(AsPooled(a)->recycles, 1);
  EXPECT_EQ(AsPooled(b)->recycles, 1);
  EXPECT_EQ(p.Free().size(), 3u);
}

TEST_F(PoolTest, RecycleAllTakesBackAnObjectThatNeverReports) {
  Pool& p = MakePool(2, true);
  StepUntilReady(p);
  IPoolObject* silent = p.GetObject();
  AsPooled(silent)->reportOnRecycle = false;
  p.RecycleAll();
  world.Step();  // enters recycling
  // From here the silent object is asked once per frame. After the last permitted frame the pool
  // is still recycling; the two further steps cover giving up on the object and returning to
  // ready.
  world.Step(Pool::MAX_RECYCLE_FRAMES);
  EXPECT_EQ(AsPooled(silent)->recycles, Pool::MAX_RECYCLE_FRAMES);
  EXPECT_EQ(p.State(), Pool::STATE::RECYCLING);
  world.Step(2);
  EXPECT_EQ(p.State(), Pool::STATE::READY);
  EXPECT_EQ(p.Free().size(), 2u);
  // The object is already back on the free list, so counting this report would list it twice and
  // let two callers receive the same object.
  AsPooled(silent)->Done();  // a late report changes nothing
  EXPECT_EQ(p.Free().size(), 2u);
}

TEST_F(PoolTest, TemplateWithoutPooledComponentStopsCreation) {
  std::vector<std::string> lines;
  platform::core::Log::SetSink([&](std::string_view line) { lines.emplace_back(line); });
  platform::scene::ObjectTemplate plain([](Scene& s) -> SceneObject& { return s.CreateObject("plain"); });
  Pool& p = MakePool(5, true);
  p._prefab = &plain;
  // Five objects would take seven frames; becoming ready within four shows that creation was
  // abandoned, with one log line instead of one per object.
  EXPECT_LE(StepUntilReady(p), 4);
  EXPECT_EQ(p.GetObject(), nullptr);
  EXPECT_EQ(lines.size(), 1u);
  // The sink captures the local vector by reference, so it has to be replaced before the test
  // returns.
  platform::core::Log::SetSink({});
}

TEST_F(PoolTest, DestroyedPoolLeavesNoSubscriptionBehind) {
  Pool& p = MakePool(2, true);
  StepUntilReady(p);
  Pooled* a = AsPooled(p.GetObject());
  world.Scene().Destroy(p.Object());
  world.Step();
  // The pooled object outlives the pool here. With no subscriber left, the report below cannot
  // call into the destroyed pool.
  EXPECT_EQ(a->OnDone().Count(), 0u);
  a->Done();
}

}  // namespace
}  // namespace Quendrix::Pooling
