// Blood splats: one per frame from queued cut positions, pictures taken in a
// cycle from the red or the green set, splats reused oldest first.
#include <gtest/gtest.h>

#include <vector>

#include "Quendrix/Scripts/Pooling/Pool.h"
#include "Scripts/DismemberDoll/BodyPart.h"
#include "Scripts/Hacklands/BloodSplatter/Splat.h"
#include "Scripts/Hacklands/BloodSplatter/SplatManager.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/ObjectTemplate.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "tests/support/HeadlessWorld.h"

namespace Hacklands {
namespace {

using platform::core::Vec3;
using platform::render::Sprite;
using Quendrix::DismemberDoll::BodyPart;

// Provides a ready pool of four splats and a manager with three red and three green pictures. As
// four and three differ, a splat's index and its picture's index drift apart, which lets the tests
// tell the two cycles from each other.
class SplatManagerTest : public ::testing::Test {
 protected:
  static constexpr int kPoolSize = 4;

  void SetUp() override {
    auto& root = world.Create("PoolRoot");
    // A place no test cuts at, so a splat found here has been parked.
    root.GetTransform().SetPosition({0, -50, 0});
    pool = &world.Create("Splats").AddComponent<Quendrix::Pooling::Pool>();
    pool->_poolRoot = &root.GetTransform();
    pool->_prefab = &splatTemplate;
    pool->_poolSize = kPoolSize;
    pool->_managed = false;
    manager = &world.Create("SplatManager").AddComponent<SplatManager>();
    manager->_splats = pool;
    for (int i = 0; i < 3; ++i) {
      manager->_sprites.push_back(&red[i]);
      manager->_greenSprites.push_back(&green[i]);
    }
    world.Step(kPoolSize + 2);  // the pool creates one splat per frame, then is ready
    // Positions are dropped while the pool is not ready, so without this check a slow start would
    // look like a fault in the manager.
    ASSERT_EQ(pool->State(), Quendrix::Pooling::Pool::STATE::READY);
  }
  // Green is static and outlives the fixture; left on, it would give the next test green pictures.
  void TearDown() override { BodyPart::Green = false; }

  // Placed splats remain in the pool's Free list, so they can be looked up by index while on show.
  // Gives null if the entry is not a Splat.
  Splat* SplatAt(size_t i) const { return dynamic_cast<Splat*>(pool->Free()[i]); }

  platform::scene::ObjectTemplate splatTemplate{[](platform::scene::Scene& scene) -> platform::scene::SceneObject& {
    auto& o = scene.CreateObject("Splat");
    auto& splat = o.AddComponent<Splat>();
    splat._renderer = &o.AddComponent<platform::render::SpriteRenderer>();
    // Hidden until placed; the tests check that placing a splat switches its renderer on.
    splat._renderer->SetEnabled(false);
    splat._body = &o.AddComponent<platform::physics::RigidBody>();
    return o;
  }};
  Sprite red[3], green[3];
  // Declared after the template and the pictures, so it is destroyed before them and its
  // components do not outlive what they point to.
  testing_support::HeadlessWorld world;
  Quendrix::Pooling::Pool* pool = nullptr;
  SplatManager* manager = nullptr;
};

TEST_F(SplatManagerTest, CutsOfOneFramePlaceOneSplatPerFrameWithConsecutivePictures) {
  // Queues x = 0 to 4 without a step between. The following steps take one each, leaving 4, 3, 2,
  // 1 and 0 pending.
  for (int i = 0; i < 5; ++i) manager->AddSplat({float(i), 1, 2});
  std::vector<const Sprite*> pictures;
  for (int frame = 0; frame < 5; ++frame) {
    world.Step();
    EXPECT_EQ(manager->Pending(), size_t(4 - frame));
  }
  // Five splats from a pool of four: the fifth reuses the oldest.
  EXPECT_EQ(SplatAt(0)->GetTransform().Position(), Vec3(4, 1, 2));
  EXPECT_EQ(SplatAt(0)->_renderer->GetSprite(), &red[1]);  // picture 4 of a cycle of 3
  // Splats 1 to 3 still show their first placement; splat 3 has picture 3 % 3 = 0.
  for (size_t i = 1; i < kPoolSize; ++i) {
    SCOPED_TRACE(i);
    const Splat& s = *SplatAt(i);
    EXPECT_EQ(s.GetTransform().Position(), Vec3(float(i), 1, 2));
    EXPECT_EQ(s._renderer->GetSprite(), &red[i % 3]);
    EXPECT_TRUE(s._renderer->Enabled());
    // Size and drag are random, so only their ranges can be checked. Equal x and y scales keep the
    // picture's proportions.
    const float k = s.GetTransform().LocalScale().x;
    EXPECT_GE(k, 0.5f);
    EXPECT_LE(k, 2.0f);
    EXPECT_EQ(s.GetTransform().LocalScale().y, k);
    EXPECT_GE(s._body->Drag(), 30);
    EXPECT_LE(s._body->Drag(), 50);
  }
}

TEST_F(SplatManagerTest, GreenBloodTakesTheGreenPictureOfTheSameCycleIndex) {
  manager->AddSplat({0, 0, 0});
  world.Step();
  BodyPart::Green = true;
  manager->AddSplat({1, 0, 0});
  world.Step();
  EXPECT_EQ(SplatAt(0)->_renderer->GetSprite(), &red[0]);
  // Both colours share one running index: after red picture 0 comes green picture 1, not green 0.
  EXPECT_EQ(SplatAt(1)->_renderer->GetSprite(), &green[1]);
}

TEST_F(SplatManagerTest, OnlyPositionsAreQueuedAndARecycledSplatIsParked) {
  // The argument may hold anything. A number and an empty object are passed over, and only the
  // Vec3 is queued.
  manager->AddSplat({}, platform::scene::Object(3));
  manager->AddSplat({}, platform::scene::Object());
  manager->AddSplat({}, platform::scene::Object(Vec3(7, 8, 9)));
  EXPECT_EQ(manager->Pending(), 1u);
  world.Step();
  Splat& s = *SplatAt(0);
  EXPECT_EQ(s.GetTransform().Position(), Vec3(7, 8, 9));
  s.Recycle();
  EXPECT_EQ(s.GetTransform().Position(), Vec3(0, -50, 0));
  EXPECT_FALSE(s._renderer->Enabled());
}

// Stays outside the fixture, which waits for a ready pool. This pool has no prefab, and the
// position is discarded rather than kept for later.
TEST(SplatManagerPoolTest, QueuedPositionsAreDroppedWhileThePoolIsNotReady) {
  testing_support::HeadlessWorld world;
  auto& pool = world.Create("Splats").AddComponent<Quendrix::Pooling::Pool>();
  auto& manager = world.Create("SplatManager").AddComponent<SplatManager>();
  manager._splats = &pool;
  world.Step();
  manager.AddSplat({1, 2, 3});
  world.Step();
  EXPECT_EQ(manager.Pending(), 0u);
}

}  // namespace
}  // namespace Hacklands
