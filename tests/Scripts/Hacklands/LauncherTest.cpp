// Launchers: one launch per frame from a queue, dropped requests when the
// pool has nothing free, start points and pushes within their ranges, and
// launch data reaching the object.
#include <gtest/gtest.h>

#include "Scripts/Hacklands/Barrel.h"
#include "Scripts/Hacklands/BonusItems/BonusItem.h"
#include "Scripts/Hacklands/BonusItems/BonusSliceable.h"
#include "Scripts/Hacklands/Launcher.h"
#include "platform/core/Random.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/Scripts/Hacklands/PropTestWorld.h"

namespace rules_testing {
namespace {

using STATE = Hacklands::FlyingProp::STATE;
using platform::core::Vec3;
using platform::scene::Object;
using platform::scene::ObjectTemplate;
using platform::scene::Scene;
using platform::scene::SceneObject;

class LauncherTest : public ::testing::Test {
 protected:
  // The point and the launcher are references to objects created in w, so w has to stay declared
  // before them. The pool is left for the tests to link, as they need different sizes and kinds.
  LauncherTest()
      : barrels([](Scene& s) -> SceneObject& { return PropWorld::BuildProp<Hacklands::Barrel>(s).Object(); }),
        launchPoint(w.Create("launchPoint")),
        launcher(w.Create("launcher").AddComponent<Hacklands::Launcher>()) {
    launchPoint.GetTransform().SetPosition({1, -4, 0});
    launcher._launchPos = &launchPoint.GetTransform();
  }

  Hacklands::Barrel* Flying(Quendrix::Pooling::Pool& pool, size_t i) {
    return dynamic_cast<Hacklands::Barrel*>(pool.InUse()[i]);
  }

  PropWorld w;
  ObjectTemplate barrels;
  SceneObject& launchPoint;
  Hacklands::Launcher& launcher;
};

TEST_F(LauncherTest, RequestsOfOneFrameLaunchInSuccessiveFrames) {
  launcher._pool = &w.MakePool(barrels, 4);
  // All three requests are queued before any step runs. The pool holds four, so the queue alone
  // sets the pace, and the fourth step shows that nothing is launched without a request.
  for (int i = 0; i < 3; ++i) launcher.Launch();
  std::vector<size_t> inFlight;
  for (int i = 0; i < 4; ++i) {
    w.Step();
    inFlight.push_back(launcher._pool->InUse().size());
  }
  EXPECT_EQ(inFlight, (std::vector<size_t>{1, 2, 3, 3}));
}

TEST_F(LauncherTest, RequestIsDroppedWhenEveryObjectIsInFlight) {
  launcher._pool = &w.MakePool(barrels, 2);
  for (int i = 0; i < 3; ++i) launcher.Launch();
  // Each step takes one request off the queue. The third finds both barrels in flight and is used
  // up without a launch.
  w.Step(3);
  EXPECT_EQ(launcher._pool->InUse().size(), 2u);
  EXPECT_EQ(launcher.Pending(), 0u);  // the third was not kept for later
  w.Step(200);                        // both fall back to the floor and return
  EXPECT_EQ(launcher._pool->Free().size(), 2u);
  EXPECT_EQ(launcher._pool->InUse().size(), 0u);
}

TEST_F(LauncherTest, UnmanagedPoolRelaunchesAnObjectStillInFlight) {
  // The last argument makes the pool unmanaged: it hands out its object even while that object is
  // flying. A managed pool of one would drop the second request.
  launcher._pool = &w.MakePool(barrels, 1, false);
  launcher._minPushY = launcher._maxPushY = 8;  // still rising when the second launch comes
  launcher.Launch();
  w.Step(10);
  auto* barrel = dynamic_cast<Hacklands::Barrel*>(launcher._pool->GetObject());
  ASSERT_NE(barrel, nullptr);
  // The barrel must have left its start height of -4 first, or finding it there after the second
  // launch would prove nothing.
  ASSERT_GT(barrel->GetTransform().Position().y, -4);
  launcher.Launch();
  w.Step();
  // This leans on the order of the STATE values: anything up to MOVING_TO_START_POS is taken for a
  // flight that has just begun.
  EXPECT_LE(barrel->State(), STATE::MOVING_TO_START_POS);  // a new flight began
  EXPECT_NEAR(barrel->GetTransform().Position().y, -4, 0.1f);
}

TEST_F(LauncherTest, StartPointAndPushesStayInTheirRanges) {
  struct Case {
    float minOffset, maxOffset;
  };
  // The first case has no offset, so every start must be at exactly x = 1. The second allows x
  // from -1 to 3.
  for (const Case c : {Case{0, 0}, Case{-2, 2}}) {
    PropWorld world;
    auto& point = world.Create("point");
    point.GetTransform().SetPosition({1, -4, 0});
    auto& l = world.Create("launcher").AddComponent<Hacklands::Launcher>();
    l._launchPos = &point.GetTransform();
    // An unmanaged pool of one lets the same barrel be launched 20 times in a row without waiting
    // for it to land.
    l._pool = &world.MakePool(barrels, 1, false);
    l._minOffsetX = c.minOffset;
    l._maxOffsetX = c.maxOffset;
    l._minPushX = 2;
    l._maxPushX = 3;
    l._minPushY = 7;
    l._maxPushY = 8;
    // Fetched while the barrel is still free, before the first launch; the pointer then serves for
    // all 20 flights.
    auto* barrel = dynamic_cast<Hacklands::Barrel*>(l._pool->Free()[0]);
    float minX = 1e9f, maxX = -1e9f;
    for (int i = 0; i < 20; ++i) {
      l.Launch();
      world.Step();  // placed at the start point in this frame
      const Vec3 start = barrel->GetTransform().Position();
      minX = std::min(minX, start.x);
      maxX = std::max(maxX, start.x);
      EXPECT_EQ(start.y, -4);
      // Three more steps make four since the launch, enough for the push to have become the body's
      // velocity.
      world.Step(3);
      const Vec3 v = barrel->_body->Velocity();
      // Pushes are scaled by 1.6, so x lies between 3.2 and 4.8 with a little slack for rounding.
      // The lower bound for y has a slack of 0.5, because gravity already pulls on it.
      EXPECT_GE(v.x, 2 * 1.6f - 0.01f);
      EXPECT_LE(v.x, 3 * 1.6f + 0.01f);
      EXPECT_GE(v.y, 7 * 1.6f - 0.5f);
      EXPECT_LE(v.y, 8 * 1.6f + 0.01f);
    }
    EXPECT_GE(minX, 1 + c.minOffset);
    EXPECT_LE(maxX, 1 + c.maxOffset);
    if (c.maxOffset > c.minOffset) {
      // Twenty draws over a width of 4 should spread by more than 1; a fixed offset would also
      // stay in range but fail here.
      EXPECT_GT(maxX - minX, 1);
    }
  }
}

TEST_F(LauncherTest, LaunchDataReachesTheObject) {
  ObjectTemplate bonuses([](Scene& s) -> SceneObject& {
    return PropWorld::BuildProp<Hacklands::BonusSliceable, platform::render::SpriteRenderer>(s).Object();
  });
  launcher._pool = &w.MakePool(bonuses, 1);
  platform::render::Sprite icon;
  Hacklands::BonusItem item;
  item.Icon = &icon;
  launcher.Launch(Object(), Object::From(&item));
  // One step both launches the bonus and hands it the item, so the icon is already on when the
  // flight starts.
  w.Step();
  auto* bonus = dynamic_cast<Hacklands::BonusSliceable*>(launcher._pool->InUse()[0]);
  EXPECT_EQ(bonus->_renderer->GetSprite(), &icon);
}

// A launcher cannot launch without its pool: a scene that leaves it out is faulty, and says which.
TEST_F(LauncherTest, LauncherWithoutPoolIsAFaultOfItsScene) {
  auto& scenes = w.engine.Scenes();
  scenes.Register(9, "Launchers", [](Scene& s) {
    auto& unpooled = s.CreateObject("LauncherLeft").AddComponent<Hacklands::Launcher>();
    // The launch point is linked on purpose. The pool is then the only missing link, and the list
    // must hold exactly one fault, naming the scene, the object and the field.
    unpooled._launchPos = &unpooled.GetTransform();
  });
  scenes.LoadSceneNow(9, platform::scene::LoadMode::Additive);
  EXPECT_EQ(scenes.LinkFaults(),
            std::vector<std::string>{"Launchers scene, LauncherLeft: Launcher._pool is not linked"});
}

}  // namespace
}  // namespace rules_testing
