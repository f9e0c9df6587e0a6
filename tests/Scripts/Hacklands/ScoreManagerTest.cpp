// The score manager: one queued event per frame with the multiplier of its
// queuing, multiplier levels, time extensions against the cap, head shots
// that throw a brain, and modes without a score.
#include <gtest/gtest.h>

#include "Quendrix/Scripts/Pooling/Pool.h"
#include "Scripts/Hacklands/Brain.h"
#include "Scripts/Hacklands/SliceStats/SliceStat.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/ObjectTemplate.h"
#include "tests/Scripts/Hacklands/RulesAssets.h"
#include "tests/support/HeadlessWorld.h"

namespace rules_testing {
namespace {

using Hacklands::ScoreEvent;
using platform::scene::Object;

// Joins one manager with the shared rules data and starts it from a score of zero. No brain pool
// is wired here; the brain test at the end builds its own world for that. The constructor uses
// world and then a, so both have to be declared before manager.
class ScoreManagerTest : public ::testing::Test {
 protected:
  ScoreManagerTest() : manager(world.Create("score").AddComponent<Hacklands::ScoreManager>()) {
    a.Wire(manager);
    manager._headShotStat = &headShots;
    manager._perfectStat = &perfects;
    manager.ResetScore();
  }

  // The event is a local that is gone when Queue returns, yet it is worked off in a later step.
  // AddScoreEvent therefore has to take what it needs during the call.
  void Queue(int score, bool headShot = false, bool perfect = false, bool time = false) {
    ScoreEvent e;
    e.Score = score;
    e.IsHeadShot = headShot;
    e.IsPerfect = perfect;
    e.IsTimeExtension = time;
    e.Multiplier = 77;  // whatever the sender wrote, the manager stamps its own
    manager.AddScoreEvent(Object(), Object::From(&e));
  }

  testing_support::HeadlessWorld world;
  RulesAssets a;
  Hacklands::SliceStat headShots, perfects;
  Hacklands::ScoreManager& manager;
};

// The running sums 1, 3, 6, 10, 15 and 25 show one event a frame in the order of queuing. The
// seventh frame finds the queue empty and changes nothing.
TEST_F(ScoreManagerTest, EventsAreWorkedOffOnePerFrameInCutOrder) {
  for (int points : {1, 2, 3, 4, 5}) Queue(points);
  Queue(10, false, true);
  std::vector<int> scores;
  for (int frame = 0; frame < 7; ++frame) {
    world.Step();
    scores.push_back(a.score.Value());
  }
  EXPECT_EQ(scores, (std::vector<int>{1, 3, 6, 10, 15, 25, 25}));
  EXPECT_EQ(perfects.CurrentAmount(), 1);
  EXPECT_EQ(manager.Pending(), 0u);
}

// The events are worth 10 and 15, together 25. If the multiplier were read when they are worked
// off, both would use 3 and give 30.
TEST_F(ScoreManagerTest, EachEventKeepsTheMultiplierOfItsQueuing) {
  a.multiplier.SetValue(2);
  Queue(5);
  a.multiplier.SetValue(3);
  Queue(5);
  world.Step(2);
  EXPECT_EQ(a.score.Value(), 5 * 2 + 5 * 3);
}

TEST_F(ScoreManagerTest, MultiplierRisesAtEachDoublingThresholdUpToTen) {
  a.score.SetValue(500);
  manager.ResetScore();  // back to 0: thresholds from 0
  a.score.SetValue(250);
  // The thresholds count from the score at the reset. From 250 the first step of 1000 ends at
  // 1250, and the next one of 2000 ends at 3250.
  manager.ResetMultiplier();
  EXPECT_EQ(a.lower.Value(), 250);
  EXPECT_EQ(a.upper.Value(), 1250);
  Queue(999);
  world.Step();
  EXPECT_EQ(a.multiplier.Value(), 1);  // 1249: one short
  Queue(1);
  world.Step();
  EXPECT_EQ(a.multiplier.Value(), 2);
  EXPECT_EQ(a.lower.Value(), 1250);
  EXPECT_EQ(a.upper.Value(), 3250);

  // Running sums of steps that double, measured from the base of 250: 1000 + 2000 = 3000, plus
  // 4000 = 7000, and so on up to 511000.
  const int thresholds[] = {3000, 7000, 15000, 31000, 63000, 127000, 255000, 511000};
  for (int level = 0; level < 8; ++level) {
    // Both sides of a threshold are tried. At level 0 a score of 3249 keeps the multiplier at 2,
    // and 3250 raises it to 3; at level 7 it goes from 9 to 10.
    a.score.SetValue(250 + thresholds[level] - 1);
    a.multiplier.SetValue(level + 2);  // events score 0: no points, only the step
    Queue(0);
    world.Step();
    EXPECT_EQ(a.multiplier.Value(), level + 2) << "below " << thresholds[level];
    a.score.SetValue(250 + thresholds[level]);
    Queue(0);
    world.Step();
    EXPECT_EQ(a.multiplier.Value(), level + 3) << "at " << thresholds[level];
  }
  // Reaching ten leaves the limits at the last step, 255250 to 511250, as there is no further step
  // to move to.
  EXPECT_EQ(a.lower.Value(), 250 + 255000);
  EXPECT_EQ(a.upper.Value(), 250 + 511000);
  a.score.SetValue(10000000);
  Queue(0);
  world.Step();
  EXPECT_EQ(a.multiplier.Value(), 10);  // the top
}

// From a base of 0, 100000 points pass the thresholds 1000, 3000, 7000, 15000, 31000 and 63000,
// which would make 7 if they were all taken at once.
TEST_F(ScoreManagerTest, OneLevelAtMostPerEvent) {
  Queue(100000);
  world.Step();
  EXPECT_EQ(a.multiplier.Value(), 2);
}

// The first brain lifts the time from 60000 to the cap of 80000 and scores nothing. The second
// finds the cap reached, so its 20 points count with the multiplier of 3 and give 60.
TEST_F(ScoreManagerTest, BrainGivesTimeBelowTheCapAndPointsOnceItIsReached) {
  a.TimeLimit(60000, 80000);
  a.reference.ApplyGameMode();
  a.multiplier.SetValue(3);
  Queue(20, false, false, true);
  world.Step();
  EXPECT_EQ(a.timeLeft.Value(), 80000);
  EXPECT_EQ(a.score.Value(), 0);
  Queue(20, false, false, true);
  world.Step();
  EXPECT_EQ(a.timeLeft.Value(), 80000);  // cap reached: scored instead
  EXPECT_EQ(a.score.Value(), 60);
}

TEST_F(ScoreManagerTest, BrainInAModeWithoutTimeLimitScoresPoints) {
  a.reference.ApplyGameMode();
  Queue(20, false, false, true);
  world.Step();
  EXPECT_EQ(a.score.Value(), 20);
}

// One step without score empties the queue. If the events were merely held back, 7 points would
// appear once the mode keeps score again.
TEST_F(ScoreManagerTest, ModeWithoutScoreDiscardsEverythingQueued) {
  Queue(3);
  Queue(4);
  a.mode.KeepScore = false;
  world.Step();
  EXPECT_EQ(manager.Pending(), 0u);
  a.mode.KeepScore = true;
  world.Step();
  EXPECT_EQ(a.score.Value(), 0);
}

// One value is a plain number and the other points to an object of another type, so the manager
// has to check the type before it reads an event.
TEST_F(ScoreManagerTest, DataThatIsNoScoreEventIsIgnored) {
  manager.AddScoreEvent(Object(), Object(5));
  manager.AddScoreEvent(Object(), Object::From(&headShots));
  EXPECT_EQ(manager.Pending(), 0u);
}

TEST_F(ScoreManagerTest, NoAuthoredStepsLeavesTheMultiplierAtOne) {
  manager._multiplierSteps.clear();
  // The reset comes after the steps are cleared, so the limits are worked out again from the empty
  // list.
  manager.ResetScore();
  Queue(50);
  world.Step();
  EXPECT_EQ(a.score.Value(), 50);
  EXPECT_EQ(a.multiplier.Value(), 1);
}

// A head shot throws a pooled brain from the cut with the look of what it will give.
TEST(ScoreManagerBrainTest, HeadShotThrowsABrainWithTheTimeOrScoreLook) {
  testing_support::HeadlessWorld world;
  world.engine.AddSystem<platform::physics::PhysicsWorld>();
  RulesAssets a;
  a.TimeLimit(10000, 20000);
  a.reference.ApplyGameMode();
  platform::render::Material timeLook, scoreLook;
  platform::scene::ObjectTemplate brainTemplate([](platform::scene::Scene& scene) -> platform::scene::SceneObject& {
    auto& o = scene.CreateObject("brain");
    auto& brain = o.AddComponent<Hacklands::Brain>();
    brain._body = &o.AddComponent<platform::physics::RigidBody>();
    o.AddComponent<platform::physics::SphereCollider>(platform::physics::SphereColliderSettings{.isTrigger = true});
    brain._renderer = &o.AddComponent<platform::render::MeshRenderer>();
    return o;
  });
  auto& poolRoot = world.Create("pool");
  poolRoot.GetTransform().SetPosition({0, -20, 0});
  auto& pool = poolRoot.AddComponent<Quendrix::Pooling::Pool>();
  pool._prefab = &brainTemplate;
  // Two brains serve the first two head shots and leave none for the third.
  pool._poolSize = 2;
  pool._poolRoot = &poolRoot.GetTransform();
  auto& manager = world.Create("score").AddComponent<Hacklands::ScoreManager>();
  a.Wire(manager);
  Hacklands::SliceStat headShots;
  manager._headShotStat = &headShots;
  manager._brainPool = &pool;
  manager._brainTimeMaterial = &timeLook;
  manager._brainScoreMaterial = &scoreLook;
  manager.ResetScore();
  // The pool needs frames to make its objects, and a head shot before it is ready would have no
  // brain to throw.
  world.Step(5);
  ASSERT_EQ(pool.State(), Quendrix::Pooling::Pool::STATE::READY);

  auto headShot = [&](platform::core::Vec3 at) {
    ScoreEvent e;
    e.Score = 5;
    e.IsHeadShot = true;
    e.Pos = at;
    manager.AddScoreEvent(Object(), Object::From(&e));
    world.Step();
  };
  headShot({1, 2, 0});
  ASSERT_EQ(pool.InUse().size(), 1u);
  auto* first = dynamic_cast<Hacklands::Brain*>(pool.InUse()[0]);
  EXPECT_EQ(a.score.Value(), 5);
  EXPECT_EQ(headShots.CurrentAmount(), 1);
  EXPECT_EQ(first->GetTransform().Position(), platform::core::Vec3(1, 2, 0));
  EXPECT_EQ(first->_renderer->SharedMaterial(), &timeLook);
  world.Step(3);
  EXPECT_LT(first->_body->Velocity().x, 0);  // pushed left and up
  EXPECT_GT(first->_body->Velocity().y, 0);

  // 10000 ms at the start plus 10000 make the cap of 20000, so a brain thrown from now on can give
  // points but no time and has to wear the score look.
  a.reference.IncreaseTime(10000);  // cap reached
  headShot({0, 0, 0});
  ASSERT_EQ(pool.InUse().size(), 2u);
  EXPECT_EQ(dynamic_cast<Hacklands::Brain*>(pool.InUse()[1])->_renderer->SharedMaterial(), &scoreLook);
  headShot({0, 0, 0});  // pool empty: no brain, the score still counts
  // Three head shots of 5 points at multiplier 1.
  EXPECT_EQ(a.score.Value(), 15);
  EXPECT_EQ(headShots.CurrentAmount(), 3);
}

}  // namespace
}  // namespace rules_testing
