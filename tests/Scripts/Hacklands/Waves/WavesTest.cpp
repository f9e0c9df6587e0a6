// Waves: steps in a loop with their delays in game time, waves chosen by the
// multiplier one per frame, and spawn events that fire all or draw without
// repeating.
#include <gtest/gtest.h>

#include <map>

#include "Quendrix/Scripts/Core/GameEventListener.h"
#include "Quendrix/Scripts/DataAssets/GameEvent.h"
#include "Quendrix/Scripts/Variables/Variables/IntVariable.h"
#include "Scripts/Hacklands/BonusItems/BonusItem.h"
#include "Scripts/Hacklands/BonusItems/BonusItemLaunchEvent.h"
#include "Scripts/Hacklands/Waves/SpawnEvent.h"
#include "Scripts/Hacklands/Waves/SpawnWave.h"
#include "Scripts/Hacklands/Waves/WaveList.h"
#include "Scripts/Hacklands/Waves/WaveManager.h"
#include "platform/core/Random.h"
#include "tests/support/HeadlessWorld.h"

namespace {

using namespace Hacklands;
using Quendrix::DataAssets::GameEvent;

// Records which spawner events were raised, by name, and at which game time.
struct Recorder {
  explicit Recorder(testing_support::HeadlessWorld& w) : world(w) {}

  // Creates an event and a listener object of the same name whose responses append that name to
  // `fired`. The recorder owns the event through a unique_ptr, so the returned reference stays
  // valid while the vector grows.
  GameEvent& Event(const std::string& name) {
    auto& e = events.emplace_back(std::make_unique<GameEvent>());
    auto& scene = world.Scene();
    scene.BeginBuild();
    auto& listener = scene.CreateObject(name).AddComponent<Quendrix::Core::GameEventListener>();
    listener.Event = e.get();
    scene.EndBuild();
    // The responses capture this recorder by pointer, so it must neither move nor be destroyed
    // while its events can still be raised.
    listener.Response.AddOwned([this, name] {
      fired.push_back(name);
      times.push_back(world.engine.Time().GameTime());
    });
    // A raise that carries objects records no time, so the entries of `times` match those of
    // `fired` only as long as the raises are plain ones.
    listener.ResponseWithData.AddOwned(
        [this, name](platform::scene::Object, platform::scene::Object) { fired.push_back(name); });
    return *e;
  }
  // The spawn event is kept in `spawns`, because wave steps hold only its bare address.
  SpawnEvent& Spawn(std::vector<GameEvent*> spawners, bool random = false) {
    auto& s = spawns.emplace_back(std::make_unique<SpawnEvent>());
    s->Spawner = std::move(spawners);
    s->RandomSpawner = random;
    return *s;
  }

  testing_support::HeadlessWorld& world;
  std::vector<std::unique_ptr<GameEvent>> events;
  std::vector<std::unique_ptr<SpawnEvent>> spawns;
  std::vector<std::string> fired;
  std::vector<double> times;
};

class WavesTest : public ::testing::Test {
 protected:
  WavesTest() : rec(w), manager(w.Create("waves").AddComponent<WaveManager>()) {
    manager._currentMultiplier = &multiplier;
    // The list is still empty at this point. The manager holds its address, and the tests fill it
    // through Wave() before they call Go().
    manager.SetWaveList(&list);
  }

  // A wave firing the named events in order, each followed by `delay` seconds.
  SpawnWave& Wave(std::initializer_list<const char*> names, float delay = 1) {
    auto& wave = waves.emplace_back(std::make_unique<SpawnWave>());
    // The lower and upper delay are equal, which leaves nothing to draw and makes the timing
    // exact.
    for (const char* n : names) wave->StepList.push_back({&rec.Spawn({&rec.Event(n)}), delay, delay});
    list.Waves.push_back(wave.get());
    return *wave;
  }

  // The order of the members matters: the world comes first because both the recorder and the
  // manager are initialized from it.
  testing_support::HeadlessWorld w;
  Recorder rec;
  Quendrix::Variables::IntVariable multiplier{1};
  WaveList list;
  std::vector<std::unique_ptr<SpawnWave>> waves;
  WaveManager& manager;
};

TEST_F(WavesTest, StepsLoopWithTheirDelaysStartingOneSecondAfterGo) {
  Wave({"A", "B", "C"}, 0.8f);
  manager.Go();
  // Five seconds are enough for the five launches checked below, due at about 1, 1.8, 2.6, 3.4 and
  // 4.2 s.
  w.Step(60 * 5);
  ASSERT_GE(rec.fired.size(), 5u);
  EXPECT_EQ(std::vector<std::string>(rec.fired.begin(), rec.fired.begin() + 5),
            (std::vector<std::string>{"A", "B", "C", "A", "B"}));
  EXPECT_NEAR(rec.times[0], 1 + 1.0 / 60, 1.5 / 60);
  // Launches happen on frame boundaries, so a gap of 0.8 s, or 48 frames, may be off by one frame;
  // the extra hundredth absorbs rounding.
  for (size_t i = 1; i < rec.times.size(); ++i) EXPECT_NEAR(rec.times[i] - rec.times[i - 1], 0.8, 1.01 / 60);
}

TEST_F(WavesTest, MultiplierMovesTheWaveOnePerFrameAndRestartsItsSteps) {
  Wave({"A1", "A2", "A3"}, 0.5f);
  Wave({"B1", "B2"}, 0.5f);
  Wave({"C1"}, 0.5f);
  manager.Go();
  // 92 frames are about 1.53 s: past the launches at 1 s and 1.5 s, but short of A3 at 2 s.
  w.Step(60 + 32);  // A1, A2 fired
  ASSERT_EQ(rec.fired, (std::vector<std::string>{"A1", "A2"}));
  // A multiplier of 3 aims at index 2, yet the index has to pass through 1, which the first of the
  // two steps shows.
  multiplier.SetValue(3);
  w.Step();
  EXPECT_EQ(manager.CurrentWaveIndex(), 1);
  w.Step();
  EXPECT_EQ(manager.CurrentWaveIndex(), 2);
  multiplier.SetValue(1);  // a reset keeps the hardest wave reached
  // 40 frames outlast the 0.5 s delay, so the third wave has had time to launch its step.
  w.Step(40);
  EXPECT_EQ(manager.CurrentWaveIndex(), 2);
  EXPECT_EQ(rec.fired.back(), "C1");
}

TEST_F(WavesTest, MultiplierBeyondTheLastWavePlaysTheLastWave) {
  Wave({"A"});
  Wave({"B"});
  // 5 exceeds the two waves, so the index has to stop at 1. It gets there before the initial
  // second is over, so not even the first launch comes from A.
  multiplier.SetValue(5);
  manager.Go();
  w.Step(60 * 4);
  ASSERT_FALSE(rec.fired.empty());
  for (const auto& f : rec.fired) EXPECT_EQ(f, "B");
}

TEST_F(WavesTest, StopReturnsToIdleAndGoRestartsFromTheFirstStep) {
  Wave({"A", "B"}, 0.5f);
  manager.Go();
  w.Step(60 + 2);
  manager.Stop();
  EXPECT_EQ(manager.State(), WaveManager::STATE::IDLE);
  const size_t fired = rec.fired.size();
  w.Step(120);
  EXPECT_EQ(rec.fired.size(), fired);
  manager.Go();
  // Only A was launched before the stop, so a manager that resumed would launch B next. 62 frames
  // cover the initial second but not the further 0.5 s to B, so A as the last entry means a fresh
  // start.
  w.Step(62);
  EXPECT_EQ(rec.fired.back(), "A");
}

TEST_F(WavesTest, EmptyWaveListIsReportedAndNotPlayed) {
  // No wave was added, so Go must leave the manager idle instead of indexing into an empty list.
  manager.Go();
  w.Step(3);
  EXPECT_EQ(manager.State(), WaveManager::STATE::IDLE);
}

TEST(SpawnEventTest, RandomDrawNeverRepeatsAndAlternatesBetweenTwo) {
  testing_support::HeadlessWorld w;
  Recorder rec(w);
  // Seeding the shared generator makes the draws repeatable from run to run.
  platform::core::Random::Shared().Seed(7);
  auto& two = rec.Spawn({&rec.Event("L"), &rec.Event("R")}, true);
  for (int i = 0; i < 10; ++i) two.Launch();
  // With two spawners, a draw that differs from the one before leaves a single choice, so this
  // check amounts to strict alternation.
  for (size_t i = 1; i < rec.fired.size(); ++i) EXPECT_NE(rec.fired[i], rec.fired[i - 1]);
  ASSERT_EQ(rec.fired.size(), 10u);

  rec.fired.clear();
  auto& three = rec.Spawn({&rec.Event("X"), &rec.Event("Y"), &rec.Event("Z")}, true);
  std::map<std::string, int> counts;
  for (int i = 0; i < 300; ++i) three.Launch();
  for (size_t i = 0; i < rec.fired.size(); ++i) {
    ++counts[rec.fired[i]];
    if (i > 0) {
      EXPECT_NE(rec.fired[i], rec.fired[i - 1]);
    }
  }
  // Swinging between two of the three would also avoid repeats, so the number of distinct names is
  // checked as well.
  EXPECT_EQ(counts.size(), 3u);

  rec.fired.clear();
  // A single spawner has no alternative, so the rule against repeats gives way and it fires on
  // each launch.
  auto& one = rec.Spawn({&rec.Event("only")}, true);
  one.Launch();
  one.Launch();
  EXPECT_EQ(rec.fired, (std::vector<std::string>{"only", "only"}));
}

TEST(SpawnEventTest, FiresAllSpawnersThenAllBonusesInOrder) {
  testing_support::HeadlessWorld w;
  Recorder rec(w);
  BonusItem item;
  BonusItemLaunchEvent bonus;
  bonus._bonusItem = &item;
  bonus._launchEvent = &rec.Event("bonus");
  auto& all = rec.Spawn({&rec.Event("left"), &rec.Event("right")});
  all.Bonus = {&bonus};
  all.Launch();
  EXPECT_EQ(rec.fired, (std::vector<std::string>{"left", "right", "bonus"}));

  rec.fired.clear();
  // A random draw from an empty spawner list has to be skipped without stopping the bonuses that
  // follow.
  SpawnEvent bonusOnly;
  bonusOnly.Bonus = {&bonus};
  bonusOnly.RandomSpawner = true;
  bonusOnly.Launch();
  EXPECT_EQ(rec.fired, (std::vector<std::string>{"bonus"}));
}

TEST(WaveStepTest, DelayIsFixedOrDrawnInItsRange) {
  EXPECT_EQ((WaveStep{nullptr, 0.8f, 0.8f}.GetDelay()), 0.8f);
  for (int i = 0; i < 50; ++i) {
    const float d = WaveStep{nullptr, 0.5f, 2}.GetDelay();
    EXPECT_GE(d, 0.5f);
    EXPECT_LE(d, 2);
  }
}

TEST(WaveListTest, WavesWithoutStepsPlayNothing) {
  SpawnWave empty;
  WaveList list;
  // Index 3 is out of range for each case below: a wave without steps, a list without waves and a
  // list holding a null wave. Each has to return a step with a null LaunchEvent.
  int index = 3;
  EXPECT_EQ(empty.GetNextStep(index).LaunchEvent, nullptr);
  EXPECT_EQ(list.GetNextStep(0, index).LaunchEvent, nullptr);
  list.Waves = {nullptr};
  EXPECT_EQ(list.GetNextStep(0, index).LaunchEvent, nullptr);
}

}  // namespace
