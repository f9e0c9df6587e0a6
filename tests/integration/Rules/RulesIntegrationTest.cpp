// One game of each mode on a headless field with real physics: waves throw
// zombies into the view and they fall back, scripted strokes through the
// slicer cut them, the score follows one event per frame, a head cut throws
// a brain, and sliced brains extend the clown mode's time up to its cap.
#include <gtest/gtest.h>

#include "Quendrix/Scripts/Variables/Variables/IntVariable.h"
#include "Scripts/DismemberDoll/Sliceable.h"
#include "Scripts/Hacklands/BonusItems/BonusItemLaunchEvent.h"
#include "Scripts/Hacklands/Brain.h"
#include "Scripts/Hacklands/ScoreEvent.h"
#include "platform/physics/CharacterJoint.h"
#include "tests/integration/Rules/RulesWorld.h"
#include "tests/support/ShippedModes.h"

namespace rules_integration {
namespace {

using Hacklands::ScoreEvent;

// Records the score events the zombies and brains raise, in order, with the
// multiplier in force at the raise.
struct ScoreLog {
  explicit ScoreLog(RulesWorld& w)
      : multiplier(*w.world.engine.Assets().Find<Quendrix::Variables::IntVariable>(content::kCurrentMultiplier)) {
    for (const char* name : {content::kScoreEvent, content::kBrainHitEvent}) {
      auto& scene = w.world.Scene();
      scene.BeginBuild();
      auto& l = w.world.Create("ScoreLog").AddComponent<Quendrix::Core::GameEventListener>();
      l.Event = w.world.engine.Assets().Find<Quendrix::DataAssets::GameEvent>(name);
      scene.EndBuild();
      l.ResponseWithData.AddOwned([this](platform::scene::Object, platform::scene::Object data) {
        if (auto* e = data.As<ScoreEvent>()) {
          events.push_back(*e);
          worth.push_back(e->Score * multiplier.Value());
        }
      });
    }
  }
  int Sum() const {
    int s = 0;
    for (const auto& e : events) s += e.Score;
    return s;
  }
  Quendrix::Variables::IntVariable& multiplier;
  std::vector<ScoreEvent> events;
  std::vector<int> worth;  // points at the multiplier of the raise
};

Quendrix::Variables::IntVariable& Variable(RulesWorld& w, const char* name) {
  return *w.world.engine.Assets().Find<Quendrix::Variables::IntVariable>(name);
}

TEST(RulesClassicTest, WavesThrowZombiesIntoTheViewAndUnslicedOnesCostTheirEvent) {
  RulesWorld w(testing_support::kClassicMode);
  w.WarmUp();
  w.field.waves->Go();
  Hacklands::LaunchZombie* zombie = w.StepToApex();
  ASSERT_NE(zombie, nullptr);
  const float apex = zombie->GetDoll()->_head->GetPos().y;
  EXPECT_GT(apex, -5.0f);  // inside the view (its bottom edge is at -5.77 at z = 0)
  EXPECT_LT(apex, 5.5f);
  EXPECT_LT(std::abs(zombie->GetDoll()->_head->GetPos().x), 3.2f);
  for (int i = 0; i < 400 && zombie->State() != Hacklands::LaunchZombie::STATE::LIMBO; ++i) w.world.Step();
  EXPECT_EQ(zombie->State(), Hacklands::LaunchZombie::STATE::LIMBO);  // fell back out and was recycled
  EXPECT_GE(w.offScreen, 1);
  EXPECT_EQ(Variable(w, content::kCurrentScore).Value(), 0);
  // the pool took it back: it can fly again
  const auto& free = w.field.zombiePool->Free();
  EXPECT_NE(std::find(free.begin(), free.end(), zombie), free.end());
}

TEST(RulesClassicTest, StrokeThroughAZombieCutsItAndScoresOneEventPerFrameAtItsMultiplier) {
  RulesWorld w(testing_support::kClassicMode);
  ScoreLog log(w);
  w.WarmUp();
  w.field.center->Launch();
  Hacklands::LaunchZombie* zombie = w.StepToApex();
  ASSERT_NE(zombie, nullptr);
  Doll& doll = *zombie->GetDoll();
  auto& multiplier = Variable(w, content::kCurrentMultiplier);
  auto& score = Variable(w, content::kCurrentScore);
  multiplier.SetValue(2);
  // A flick square across the thighs, half a metre below the chest, cuts both
  // legs in one frame (the arms lie in depth and a flick crosses them only
  // within a few centimetres of the shoulders).
  w.FlickAcross(doll, w.AxisBeyond(doll, *doll._parts[0], -0.55f), 0.7f);
  std::vector<int> scores{score.Value()};
  for (int i = 0; i < 2; ++i) {
    w.world.Step();
    scores.push_back(score.Value());
  }
  ASSERT_GE(log.events.size(), 2u) << "parts cut: " << doll.GetPartsSliced();
  ASSERT_GE(w.field.score->Pending(), 1u);  // cut together, scored one by one
  multiplier.SetValue(3);                   // later than their queuing: does not count for them
  for (int i = 0; i < 10; ++i) {
    w.world.Step();
    scores.push_back(score.Value());
  }
  std::vector<int> rises;
  for (size_t i = 1; i < scores.size(); ++i)
    if (scores[i] != scores[i - 1]) rises.push_back(scores[i] - scores[i - 1]);
  EXPECT_EQ(rises, log.worth);  // one event per frame, in cut order, each at its own multiplier
  EXPECT_EQ(log.worth[0], 2 * log.events[0].Score);
  EXPECT_EQ(log.worth[1], 2 * log.events[1].Score);
  EXPECT_EQ(w.field.score->Pending(), 0u);
  EXPECT_EQ(log.events[0].Score, log.events[0].IsHeadShot ? 5 : 1);
}

TEST(RulesClassicTest, TheScoreSteppingTheMultiplierIsTheAuthoredOne) {
  RulesWorld w(testing_support::kClassicMode);
  const auto* steps = w.world.engine.Assets().Find<content::MultiplierSteps>(content::MultiplierSteps::kName);
  ASSERT_NE(steps, nullptr);
  EXPECT_EQ(w.field.score->_multiplierSteps, steps->Steps);
}

TEST(RulesClassicTest, HeadCutFirstIsAHeadShotThatThrowsABrain) {
  RulesWorld w(testing_support::kClassicMode);
  ScoreLog log(w);
  w.WarmUp();
  w.field.left->Launch();
  Hacklands::LaunchZombie* zombie = w.StepToApex();
  ASSERT_NE(zombie, nullptr);
  Doll& doll = *zombie->GetDoll();
  // Pressed on the head's centre: the head flies a little behind the middle
  // depth of the flick, so only the flick's depth-wise edge is sure to meet it.
  w.FlickFrom(doll, RulesWorld::SliceCentre(*doll._head), 0.3f);
  w.world.Step(3);
  ASSERT_FALSE(log.events.empty());
  EXPECT_TRUE(log.events[0].IsHeadShot);
  EXPECT_EQ(log.events[0].Score, 5);
  EXPECT_GE(Variable(w, content::kCurrentScore).Value(), 5);
  ASSERT_EQ(w.field.brainPool->InUse().size(), 1u);
  auto* brain = dynamic_cast<Hacklands::Brain*>(w.field.brainPool->InUse()[0]);
  w.world.Step(4);
  EXPECT_GT(brain->_body->Velocity().y, 5);  // thrown up out of the head
  EXPECT_LT(brain->_body->Velocity().x, 0);
}

TEST(RulesClownTest, SlicedBrainsExtendTheTimeUntilTheCapThenScore) {
  RulesWorld w(testing_support::kClownMode);
  ScoreLog log(w);
  w.WarmUp();
  auto& timeLeft = Variable(w, content::kTimeLeft);
  auto& score = Variable(w, content::kCurrentScore);
  ASSERT_EQ(timeLeft.Value(), 60000);
  for (int brainCount = 0; brainCount < 4; ++brainCount) {
    auto* brain = dynamic_cast<Hacklands::Brain*>(w.field.brainPool->GetObject());
    ASSERT_NE(brain, nullptr);
    brain->Push({0, -4, 0}, 0, 6);
    for (int i = 0;
         i < 120 && !(brain->State() == Hacklands::FlyingProp::STATE::IN_PLAY && brain->_body->Velocity().y < 1); ++i)
      w.world.Step();
    ASSERT_EQ(brain->State(), Hacklands::FlyingProp::STATE::IN_PLAY);
    const Vec3 at = brain->GetTransform().Position();
    w.script.MouseStroke(w.Screen(at + Vec3(-0.5f, 0, 0)), w.Screen(at + Vec3(0.5f, 0, 0)), 1);
    w.world.Step(4);
    ASSERT_EQ(log.events.size(), size_t(brainCount + 1)) << "brain " << brainCount << " at " << at.y;
  }
  // 60 s + three extensions of 20 s reach the 120 s cap; the fourth brain scores instead.
  EXPECT_EQ(timeLeft.Value(), 120000);
  EXPECT_EQ(w.current->TotalTime(), 120000);
  EXPECT_EQ(score.Value(), 20);
}

}  // namespace
}  // namespace rules_integration

namespace rules_integration {
namespace {

// Power-ups started by slicing their flying bonus items in a game.
class RulesPowerUpTest : public ::testing::Test {
 protected:
  RulesPowerUpTest() : w(testing_support::kClassicMode), log(w) { w.WarmUp(); }

  // Throws the named bonus and slices it near the top of its flight.
  void SliceBonus(const char* launch) {
    w.world.engine.Assets().Find<Hacklands::BonusItemLaunchEvent>(launch)->Raise();
    Hacklands::FlyingProp* bonus = nullptr;
    for (int i = 0; i < 200 && !bonus; ++i) {
      w.world.Step();
      for (auto* o : w.field.bonusPool->InUse())
        if (auto* b = dynamic_cast<Hacklands::FlyingProp*>(o);
            b->State() == Hacklands::FlyingProp::STATE::IN_PLAY && b->_body->Velocity().y < 1)
          bonus = b;
    }
    ASSERT_NE(bonus, nullptr);
    const Vec3 at = bonus->GetTransform().Position();
    w.script.MouseStroke(w.Screen(at + Vec3(-0.6f, 0, 0)), w.Screen(at + Vec3(0.6f, 0, 0)), 1);
    w.world.Step(3);
    ASSERT_TRUE(bonus->State() != Hacklands::FlyingProp::STATE::IN_PLAY) << launch << " was not hit";
  }

  // Launches a zombie and steps it to the top of its flight.
  Doll& ZombieAtApex() {
    w.field.center->Launch();
    Hacklands::LaunchZombie* zombie = w.StepToApex();
    EXPECT_NE(zombie, nullptr);
    return *zombie->GetDoll();
  }

  Quendrix::Variables::IntVariable& Int(const char* name) { return Variable(w, name); }

  RulesWorld w;
  ScoreLog log;
};

TEST_F(RulesPowerUpTest, CleaverBonusWidensTheBladeAndWearsDownPerSlicingFrameUntilItRunsOut) {
  const float normal = w.plane.radiusValue.Value();
  SliceBonus("LaunchCleaver");
  EXPECT_TRUE(w.plane.withRadius.Value());
  EXPECT_FLOAT_EQ(w.plane.radiusValue.Value(), normal * 4);
  const int health = Int(content::kCleaverHealth).Value();
  EXPECT_GE(health, 99);  // the bonus's own cut may already count

  Doll& doll = ZombieAtApex();
  w.FlickAcross(doll, w.AxisBeyond(doll, *doll._parts[0], 0.05f), 0.7f);
  w.world.Step(6);
  ASSERT_GE(log.events.size(), 3u);  // the wide blade takes several parts at once
  const int afterCut = Int(content::kCleaverHealth).Value();
  EXPECT_LT(afterCut, health);
  EXPECT_GE(afterCut, health - 4);  // a point per slicing frame, not per part

  Int(content::kCleaverHealth).SetValue(1);
  Doll& next = ZombieAtApex();
  w.FlickAcross(next, w.AxisBeyond(next, *next._parts[0], 0.05f), 0.7f);
  w.world.Step(4);
  EXPECT_EQ(Int(content::kCleaverHealth).Value(), 0);
  EXPECT_FALSE(w.plane.withRadius.Value());
  EXPECT_FLOAT_EQ(w.plane.radiusValue.Value(), normal);
}

TEST_F(RulesPowerUpTest, GunBonusShootsAtTapsUntilItsBulletsAreSpent) {
  SliceBonus("LaunchGun");
  auto& bullets = Int(content::kBulletsLeft);
  ASSERT_EQ(bullets.Value(), 6);
  EXPECT_TRUE(w.powerUps.gun->Object().ActiveSelf());
  Doll& doll = ZombieAtApex();
  w.script.Click(w.Screen(doll._head->GetPos()));
  w.world.Step(3);
  EXPECT_EQ(bullets.Value(), 5);
  EXPECT_FALSE(log.events.empty());  // the shot collider cut what it touched
  for (int shot = 0; shot < 5; ++shot) {
    w.script.Click({50, 50});
    w.world.Step(3);
  }
  EXPECT_EQ(bullets.Value(), 0);
  w.world.Step();
  EXPECT_FALSE(w.powerUps.gun->Object().ActiveSelf());
}

TEST_F(RulesPowerUpTest, SloMoBonusHalvesTheTimeScaleForItsRealDurationAndRestoresIt) {
  SliceBonus("LaunchSloMo");
  EXPECT_FLOAT_EQ(w.world.engine.Time().TimeScale(), 0.5f);
  const double realStart = w.world.engine.Time().RealTime();
  const double gameStart = w.world.engine.Time().GameTime();
  int frames = 0;
  while (w.world.engine.Time().TimeScale() < 1 && frames < 600) {
    w.world.Step();
    ++frames;
  }
  const double real = w.world.engine.Time().RealTime() - realStart;
  EXPECT_NEAR(real, 5.2, 0.1);  // 5000 ms counted in whole milliseconds of real frames
  EXPECT_NEAR(w.world.engine.Time().GameTime() - gameStart, real / 2, 0.1);
  EXPECT_FLOAT_EQ(w.world.engine.Time().TimeScale(), 1);
}

}  // namespace
}  // namespace rules_integration

namespace rules_integration {
namespace {

using ZSTATE = Hacklands::LaunchZombie::STATE;

// The zombie launch object's flight and the three ways it ends.
class LaunchZombieTest : public ::testing::Test {
 protected:
  LaunchZombieTest() : w(testing_support::kClassicMode) { w.WarmUp(); }

  Hacklands::LaunchZombie& Launch() {
    w.field.center->Launch();
    std::vector<ZSTATE> states;
    Hacklands::LaunchZombie* zombie = nullptr;
    for (int i = 0; i < 8; ++i) {
      w.world.Step();
      if (!zombie && !w.field.zombiePool->InUse().empty())
        zombie = dynamic_cast<Hacklands::LaunchZombie*>(w.field.zombiePool->InUse()[0]);
      if (zombie) states.push_back(zombie->State());
    }
    EXPECT_NE(zombie, nullptr);
    EXPECT_EQ(states.back(), ZSTATE::IN_PLAY);
    EXPECT_TRUE(std::is_sorted(states.begin(), states.end()));  // IDLE on through the launch to IN_PLAY
    return *zombie;
  }
  static void Cut(BodyPart& part) {
    Quendrix::Slicer::SliceSegment segment;
    segment.NearEnd = {0.2f, 0, 0};
    part._sliceTrigger->Slice(segment);
  }

  RulesWorld w;
};

TEST_F(LaunchZombieTest, LaunchHandsTheCarriersMomentumToTheRagdoll) {
  Hacklands::LaunchZombie& zombie = Launch();
  EXPECT_GT(zombie.GetDoll()->GetRootBody()->Velocity().y, 10);
  EXPECT_FALSE(zombie.GetDoll()->GetRootBody()->IsKinematic());
}

TEST_F(LaunchZombieTest, LaunchedZombieFliesInOnePiece) {
  // Handed over from its spinning carrier, the doll keeps its joints closed
  // all the way up and down (a torn joint shows as its anchors drifting apart).
  Hacklands::LaunchZombie& zombie = Launch();
  // The launch torque tumbles the carrier and the doll it hands over to; met
  // by the inertia of a carrier shaped by a trigger alone it whirled at 50 rad/s.
  EXPECT_LT(std::abs(zombie._body->AngularVelocity().z), 3);
  EXPECT_LT(std::abs(zombie.GetDoll()->GetRootBody()->AngularVelocity().z), 3);
  std::vector<platform::physics::CharacterJoint*> joints;
  zombie.GetDoll()->Object().GetComponentsInChildren(joints);
  ASSERT_FALSE(joints.empty());
  float worst = 0;
  for (int i = 0; i < 150; ++i) {
    w.world.Step();
    if (zombie.State() != ZSTATE::IN_PLAY) break;  // put back in the pool, its pose rewritten
    for (const platform::physics::CharacterJoint* joint : joints) worst = std::max(worst, joint->AnchorSeparation());
  }
  EXPECT_LT(worst * 1000, 10);
}

TEST_F(LaunchZombieTest, ZombieCutToPiecesIsRecycledAtOnceAndBackInThePoolTwoFramesLater) {
  Hacklands::LaunchZombie& zombie = Launch();
  for (BodyPart* part : zombie.GetDoll()->_parts) Cut(*part);
  int frames = 0;
  while (zombie.State() == ZSTATE::IN_PLAY && frames < 5) {
    w.world.Step();
    ++frames;
  }
  EXPECT_LE(frames, 2);  // the doll counts the cuts, then the launch object sees every part cut
  EXPECT_EQ(zombie.State(), ZSTATE::RECYCLING);
  EXPECT_LT(zombie.GetTransform().Position().y, -20);  // parked
  w.world.Step(2);
  EXPECT_EQ(zombie.State(), ZSTATE::LIMBO);
  const auto& free = w.field.zombiePool->Free();
  EXPECT_NE(std::find(free.begin(), free.end(), &zombie), free.end());
  EXPECT_EQ(w.offScreen, 0);
}

TEST_F(LaunchZombieTest, RecycledZombieFliesAgainFromTheLaunchPoint) {
  const int flights = int(w.field.zombiePool->Free().size()) + 2;  // the first two zombies fly twice
  for (int flight = 0; flight < flights; ++flight) {
    Hacklands::LaunchZombie& zombie = Launch();
    float highest = -100;
    for (int i = 0; i < 600 && zombie.State() == ZSTATE::IN_PLAY; ++i) {
      w.world.Step();
      highest = std::max(highest, zombie.GetDoll()->_head->GetPos().y);
    }
    EXPECT_GT(highest, -3) << "flight " << flight;  // up into the view every time
    w.world.Step(3);
    ASSERT_EQ(zombie.State(), ZSTATE::LIMBO);
  }
  EXPECT_EQ(w.offScreen, flights);
}

TEST_F(LaunchZombieTest, ZombieCutOnceFliesOnUntilItTouchesTheFloor) {
  Hacklands::LaunchZombie& zombie = Launch();
  Cut(*zombie.GetDoll()->_parts[2]);
  float lowest = 100;
  for (int i = 0; i < 600 && zombie.State() == ZSTATE::IN_PLAY; ++i) {
    w.world.Step();
    if (zombie.State() == ZSTATE::IN_PLAY) lowest = std::min(lowest, zombie.GetDoll()->GetRootBody()->Position().y);
  }
  EXPECT_EQ(zombie.State(), ZSTATE::RECYCLING);
  EXPECT_LT(lowest, -6.5f);   // below the screen's bottom border, down at the floor
  EXPECT_EQ(w.offScreen, 0);  // a cut zombie costs nothing when it leaves
}

}  // namespace
}  // namespace rules_integration

namespace rules_integration {
namespace {

// Twenty seconds of the clown mode with strokes across the view; what the run ends with.
struct RunSummary {
  int score = 0, timeLeft = 0, launched = 0;
  std::vector<float> heights;
  bool operator==(const RunSummary&) const = default;
};

RunSummary PlayClown(uint64_t seed) {
  RulesWorld w(testing_support::kClownMode, seed);
  w.WarmUp();
  RunSummary out;
  for (const char* e : {content::kSpawnLeft, content::kSpawnCenter, content::kSpawnRight}) w.Count(e, out.launched);
  w.field.waves->Go();
  for (int frame = 0; frame < 60 * 20; ++frame) {
    if (frame % 20 == 0) {
      const float y = float(frame / 20 % 4) - 0.5f;
      w.script.MouseStroke(w.Screen({-3.4f, y, 0}), w.Screen({3.4f, y + 0.5f, 0}), 6);
    }
    w.world.Step();
  }
  out.score = Variable(w, content::kCurrentScore).Value();
  out.timeLeft = Variable(w, content::kTimeLeft).Value();
  for (auto* o : w.field.zombiePool->InUse())
    out.heights.push_back(dynamic_cast<Hacklands::LaunchZombie*>(o)->GetTransform().Position().y);
  return out;
}

TEST(RulesDeterminismTest, SameSeedPlaysTheSameGame) {
  const RunSummary a = PlayClown(21), b = PlayClown(21);
  EXPECT_GT(a.launched, 5);
  EXPECT_GT(a.score, 0);  // the strokes cut something
  EXPECT_EQ(a, b);
}

}  // namespace
}  // namespace rules_integration
