// Flying props: the flight from push to pool, hits against floor contacts,
// the brain's grace time, and bonuses that take their item's look and event.
#include <gtest/gtest.h>

#include "Quendrix/Scripts/DataAssets/GameEvent.h"
#include "Scripts/Hacklands/Barrel.h"
#include "Scripts/Hacklands/BonusItems/BonusItem.h"
#include "Scripts/Hacklands/BonusItems/BonusItemLaunchEvent.h"
#include "Scripts/Hacklands/BonusItems/BonusSliceable.h"
#include "Scripts/Hacklands/Brain.h"
#include "Scripts/Hacklands/LaunchEvent.h"
#include "Scripts/Hacklands/ScoreEvent.h"
#include "Scripts/Hacklands/SliceStats/SliceStat.h"
#include "Scripts/Slice/SliceSegment.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/Scripts/Hacklands/PropTestWorld.h"

namespace rules_testing {
namespace {

using Hacklands::FlyingProp;
using STATE = FlyingProp::STATE;
using platform::core::Vec3;
using platform::scene::Object;
using platform::scene::ObjectTemplate;
using platform::scene::Scene;
using platform::scene::SceneObject;

// Default-built segment shared by all the slices here. The tests check that a slice took place and
// read nothing from its geometry.
const Quendrix::Slicer::SliceSegment kSegment{};

class FlyingPropTest : public ::testing::Test {
 protected:
  // The two templates are factories that run later, when a prop or a hit effect is built from
  // them. Both lambdas capture this, so they count and link through the fixture's own members. A
  // barrel made here raises barrelHit and spawns effect when it is hit, and the two counters tell
  // those results apart.
  FlyingPropTest()
      : effect([this](Scene& s) -> SceneObject& {
          ++effects;
          return s.CreateObject("effect");
        }),
        barrels([this](Scene& s) -> SceneObject& {
          auto& barrel = PropWorld::BuildProp<Hacklands::Barrel>(s);
          barrel._barrelHitEvent = &barrelHit;
          barrel._hitPrefab = &effect;
          return barrel.Object();
        }) {
    Listen(w.Scene(), barrelHit).Response.AddOwned([this] { ++barrelHits; });
  }

  // Takes an object out of the pool and casts it to the prop type the test needs. The tests use
  // pools of one, so this prop is the same object that later shows up in Free() again.
  template <typename T>
  T& Take(Quendrix::Pooling::Pool& pool) {
    auto* prop = dynamic_cast<T*>(pool.GetObject());
    EXPECT_NE(prop, nullptr);
    return *prop;
  }

  PropWorld w;
  Quendrix::DataAssets::GameEvent barrelHit;
  int barrelHits = 0, effects = 0;
  ObjectTemplate effect, barrels;
};

TEST_F(FlyingPropTest, SlicedPropIsHitThenBackInItsPoolTwoFramesAfterParking) {
  auto& pool = w.MakePool(barrels, 1);
  auto& barrel = Take<Hacklands::Barrel>(pool);
  // The arguments are the start point, the sideways push and the upward push. Nothing moves yet;
  // the flight advances one state per step from here.
  barrel.Push({0, -3, 0}, 0, 6);
  std::vector<STATE> states;
  // The state is recorded after each step. IN_PLAY is first reached in the fourth one, which is
  // why other tests call Step(4) before they slice.
  for (int i = 0; i < 5; ++i) {
    w.Step();
    states.push_back(barrel.State());
  }
  EXPECT_EQ(states, (std::vector<STATE>{STATE::MOVING_TO_START_POS, STATE::LAUNCHING, STATE::LAUNCHING_2,
                                        STATE::IN_PLAY, STATE::IN_PLAY}));
  // The launch speed is 6 x 1.6 = 9.6. The bound of 5 leaves room for what gravity takes off in
  // the steps since.
  EXPECT_GT(barrel._body->Velocity().y, 5);  // 6 x 1.6 up

  // Slice only marks the prop. The next step answers the mark: it raises the event, makes the
  // effect and parks the prop, all in that one frame.
  barrel.Slice(kSegment);
  w.Step();
  EXPECT_EQ(barrelHits, 1);
  EXPECT_EQ(effects, 1);
  EXPECT_EQ(barrel.State(), STATE::RECYCLING);
  EXPECT_EQ(barrel.GetTransform().Position(), Vec3(0, -20, 0));
  EXPECT_TRUE(barrel._body->IsKinematic());
  EXPECT_TRUE(barrel._renderer->Enabled());  // parked with its look on again
  // A parked prop is not free yet. It stays out of the pool while RECYCLING, so it cannot be
  // handed out again before it reaches LIMBO two steps later.
  EXPECT_TRUE(pool.Free().empty());
  w.Step(2);
  EXPECT_EQ(barrel.State(), STATE::LIMBO);
  EXPECT_EQ(pool.Free().size(), 1u);
}

TEST_F(FlyingPropTest, PropThatFallsToTheFloorIsParkedQuietly) {
  auto& pool = w.MakePool(barrels, 1);
  auto& barrel = Take<Hacklands::Barrel>(pool);
  barrel.Push({0, -3, 0}, 0, 2);
  // Runs for at most 180 steps, three seconds at 1/60 s each, and stops early once the prop is
  // back. A prop that never lands therefore fails the next check instead of hanging the test.
  for (int i = 0; i < 180 && barrel.State() != STATE::LIMBO; ++i) w.Step();
  EXPECT_EQ(barrel.State(), STATE::LIMBO);
  EXPECT_EQ(barrelHits, 0);
  EXPECT_EQ(effects, 0);
  EXPECT_EQ(pool.Free().size(), 1u);
}

TEST_F(FlyingPropTest, SliceInTheFrameOfTheFloorContactCountsAsHit) {
  auto& pool = w.MakePool(barrels, 1);
  auto& barrel = Take<Hacklands::Barrel>(pool);
  barrel.Push({0, 0, 0}, 0, 0);
  w.Step(4);
  ASSERT_EQ(barrel.State(), STATE::IN_PLAY);
  // The floor's collider is passed to the trigger callback by hand, because a real fall would not
  // reliably put the contact and the slice into the same frame. The contact comes first, so the
  // test shows that a floor contact already noted does not cancel a slice.
  auto* floor = w.Scene().FindObject("floor")->GetComponent<platform::physics::Collider>();
  barrel._triggerCatcher->OnEnter.Invoke(*floor);  // the floor's contact and the slice in one frame
  barrel.Slice(kSegment);
  w.Step();
  EXPECT_EQ(barrelHits, 1);
}

TEST_F(FlyingPropTest, BrainIgnoresSlicesForHalfASecondThenAsksForTime) {
  Quendrix::DataAssets::GameEvent brainHit;
  Hacklands::SliceStat brainStat;
  std::vector<Hacklands::ScoreEvent> heard;
  Listen(w.Scene(), brainHit).ResponseWithData.AddOwned([&](Object, Object data) {
    // The event is copied, so the checks below do not depend on how long the data lives after the
    // response.
    if (auto* e = data.As<Hacklands::ScoreEvent>()) heard.push_back(*e);
  });
  ObjectTemplate brains([&](Scene& s) -> SceneObject& {
    auto& brain = PropWorld::BuildProp<Hacklands::Brain>(s);
    brain._hitEvent = &brainHit;
    brain._brainStat = &brainStat;
    return brain.Object();
  });
  auto& pool = w.MakePool(brains, 1);
  auto& brain = Take<Hacklands::Brain>(pool);
  brain.Push({0, 0, 0}, -1, 10);
  // Three steps bring the brain to LAUNCHING_2. A barrel leaves that state in the next step, but a
  // brain stays in it for its grace time.
  w.Step(3);
  brain.Slice(kSegment);
  w.Step(20);  // a third of a second
  EXPECT_EQ(brain.State(), STATE::LAUNCHING_2);
  EXPECT_TRUE(heard.empty());
  // Half a second is 30 steps. The brain was still waiting 20 steps after the slice, and at 32
  // steps the wait is over.
  w.Step(12);
  ASSERT_EQ(brain.State(), STATE::IN_PLAY);  // the early mark was cleared
  EXPECT_TRUE(heard.empty());
  // Taken before the slice, because the hit also parks the prop far below. The event must carry
  // the place of the hit, give or take one step of movement.
  const Vec3 at = brain.GetTransform().Position();
  brain.Slice(kSegment);
  w.Step();
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_TRUE(heard[0].IsTimeExtension);
  EXPECT_EQ(heard[0].Score, 20);
  EXPECT_NEAR(heard[0].Pos.y, at.y, 0.5f);
  // One, not two: the slice made during the grace time did not reach the statistic either.
  EXPECT_EQ(brainStat.CurrentAmount(), 1);
  EXPECT_EQ(effects, 0);  // no hit effect authored: none made
}

TEST_F(FlyingPropTest, BonusTakesItsItemsLookAndRaisesThatItemsEvent) {
  Quendrix::DataAssets::GameEvent cleaverHit, gunHit;
  int cleavers = 0, guns = 0;
  Listen(w.Scene(), cleaverHit).Response.AddOwned([&] { ++cleavers; });
  Listen(w.Scene(), gunHit).Response.AddOwned([&] { ++guns; });
  platform::render::Sprite cleaverIcon, gunIcon;
  Hacklands::BonusItem cleaver, gun;
  cleaver.Icon = &cleaverIcon;
  cleaver.HitEvent = &cleaverHit;
  cleaver.HitPrefab = &effect;
  gun.Icon = &gunIcon;
  gun.HitEvent = &gunHit;
  gun.HitPrefab = &effect;
  // The extra SpriteRenderer is what the bonus puts its item's icon on.
  ObjectTemplate bonuses([](Scene& s) -> SceneObject& {
    return PropWorld::BuildProp<Hacklands::BonusSliceable, platform::render::SpriteRenderer>(s).Object();
  });
  auto& pool = w.MakePool(bonuses, 1);
  auto& bonus = Take<Hacklands::BonusSliceable>(pool);

  // Runs one whole flight of the same prop. Setup comes before Push so that the item is in place
  // when the flight starts. Four steps reach IN_PLAY, one answers the slice and two more bring the
  // prop back to LIMBO, ready for the next push.
  auto fly = [&](const Hacklands::LaunchEvent& e) {
    bonus.Setup(e);
    bonus.Push({0, -3, 0}, 0, 6);
    w.Step(4);
    bonus.Slice(kSegment);
    w.Step(3);
  };
  fly({Object(), Object::From(&gun)});
  EXPECT_EQ(bonus._renderer->GetSprite(), &gunIcon);
  EXPECT_EQ(guns, 1);
  fly({Object(), Object::From(&cleaver)});
  EXPECT_EQ(bonus._renderer->GetSprite(), &cleaverIcon);
  fly({});  // no item: keeps the last look and event
  EXPECT_EQ(bonus._renderer->GetSprite(), &cleaverIcon);
  // The cleaver's event came from its own flight and from the flight without an item. The effect
  // was made once per flight, three in all.
  EXPECT_EQ(cleavers, 2);
  EXPECT_EQ(guns, 1);
  EXPECT_EQ(effects, 3);
}

TEST(BonusItemLaunchEventTest, RaisesItsLaunchEventWithTheItemAsData) {
  testing_support::HeadlessWorld w;
  Quendrix::DataAssets::GameEvent launch;
  Hacklands::BonusItem item;
  Hacklands::BonusItemLaunchEvent request;
  request._bonusItem = &item;
  request._launchEvent = &launch;
  const Hacklands::BonusItem* heard = nullptr;
  Listen(w.Scene(), launch).ResponseWithData.AddOwned([&](Object, Object data) {
    heard = data.As<Hacklands::BonusItem>();
  });
  // No step runs between the raise and the check, so the response has to be called from within
  // Raise.
  request.Raise();
  EXPECT_EQ(heard, &item);
}

}  // namespace
}  // namespace rules_testing
