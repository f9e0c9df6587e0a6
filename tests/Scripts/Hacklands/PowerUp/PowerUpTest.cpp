// Power-ups: the cleaver wearing down per slicing frame, slow motion on real
// time, the gun's bullets and shot collider, restarts, and the recoil nudge.
#include <gtest/gtest.h>

#include <functional>

#include "Quendrix/Scripts/Core/TheTime.h"
#include "Quendrix/Scripts/Variables/Variables/BoolVariable.h"
#include "Quendrix/Scripts/Variables/Variables/FloatVariable.h"
#include "Quendrix/Scripts/Variables/Variables/IntVariable.h"
#include "Scripts/Hacklands/Cleaver.h"
#include "Scripts/Hacklands/Gun.h"
#include "Scripts/Hacklands/Nudge.h"
#include "Scripts/Hacklands/PowerUp/PowerUpManager.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshRenderer.h"
#include "tests/Scripts/Slice/SliceTestWorld.h"
#include "tests/support/HeadlessWorld.h"

namespace {

using Hacklands::PowerUpManager;
using platform::core::Vec3;
using Quendrix::Core::TheTime;

// Wires one manager to a cleaver, a gun and a slice scanner through shared variables, so a test
// acts on one side and reads the result on the other. The gun and the manager use the same
// bulletsLeft, and the manager writes the blade's radius into the same plane assets the scanner
// and cleaver use.
class PowerUpTest : public ::testing::Test {
 public:
  // Public because the tap test takes its address as a PowerUpTest member from a derived class,
  // which C++ refuses for a protected one.
  bool OverUI(int) { return true; }

 protected:
  PowerUpTest()
      : script(w.engine.AddSystem<platform::input::ScriptedInput>()),
        input(w.engine.AddSystem<platform::input::Input>()) {
    w.engine.AddSystem<platform::physics::PhysicsWorld>();
    // TheTime is reached through static calls, so what an earlier test left in it is reset before
    // this world's clock is made.
    TheTime::ResetForTests();
    w.Create("clock").AddComponent<TheTime>();
    plane.plane.Initialize(8);
    scanner = &w.Create("scanner").AddComponent<Quendrix::Slicer::SliceScanner>();
    scanner->_slicePlane = &plane.plane;
    scanner->_currentSlice = &plane.currentSlice;

    auto& cleaverObject = w.Create("cleaver");
    cleaver = &cleaverObject.AddComponent<Hacklands::Cleaver>();
    cleaver->_slicePlane = &plane.plane;
    cleaver->_touchDown = &plane.touchDown;
    cleaver->_renderer = &cleaverObject.AddComponent<platform::render::MeshRenderer>();

    auto& gunObject = w.Create("gun");
    gun = &gunObject.AddComponent<Hacklands::Gun>();
    gun->_slicePlane = &plane.plane;
    gun->_bulletsLeft = &bulletsLeft;
    crossHair = &w.Create("crosshair");
    gun->_crossHair = crossHair;
    auto& shot = w.Create("shot", &gunObject.GetTransform());
    gun->_collider = &shot.AddComponent<platform::physics::SphereCollider>(
        platform::physics::SphereColliderSettings{.isTrigger = true});

    manager = &w.Create("powerUps").AddComponent<PowerUpManager>();
    manager->_bulletsLeft = &bulletsLeft;
    manager->_bullets = &bullets;
    manager->_sloMoTime = &sloMoTime;
    manager->_sloMoTimeLeft = &sloMoLeft;
    manager->_cleaverHealth = &health;
    manager->_sliceWithRadius = &plane.withRadius;
    manager->_defaultSliceRadius = &defaultRadius;
    manager->_sliceRadius = &plane.radiusValue;
    manager->_cleaver = cleaver;
    manager->_gun = gun;
    manager->_sliceScanners = {scanner};
    // The components get one frame before the reset, so the reset acts on objects that have
    // already run. Tests therefore begin with no power-up active.
    w.Step();
    manager->ResetPowerUps();
  }
  // The body of a destructor runs before the members are destroyed, so the clock's shared state is
  // reset while the world still exists.
  ~PowerUpTest() override { TheTime::ResetForTests(); }

  // One playing frame: the engine's frame, then the controller's call.
  void Play(int frames = 1) {
    // The order matters: a slice raised before Play is charged by the UpdatePowerUps call of that
    // same Play, which is why the tests can read the health right after it.
    for (int i = 0; i < frames; ++i) {
      w.Step();
      manager->UpdatePowerUps();
    }
  }
  // Raises the scanner's event directly, with no real cut. Repeats happen without a step between
  // them, so they all fall into one frame.
  void SliceSomething(int times = 1) {
    for (int i = 0; i < times; ++i) scanner->OnSliced.Invoke(target, segment);
  }

  // Members are initialised in this order, and script and input are references to systems of w's
  // engine, so w has to stay ahead of them.
  testing_support::HeadlessWorld w;
  platform::input::ScriptedInput& script;
  platform::input::Input& input;
  slice_testing::PlaneAssets plane;
  slice_testing::SliceTarget target;
  Quendrix::Slicer::SliceSegment segment;
  Quendrix::Slicer::SliceScanner* scanner = nullptr;
  Hacklands::Cleaver* cleaver = nullptr;
  Hacklands::Gun* gun = nullptr;
  platform::scene::SceneObject* crossHair = nullptr;
  PowerUpManager* manager = nullptr;
  // bullets and sloMoTime are the amounts a start hands out, 3 shots and 5000 ms. The others are
  // live values that the manager and the gun change while playing.
  Quendrix::Variables::IntVariable bulletsLeft, bullets{3}, sloMoTime{5000}, sloMoLeft, health;
  Quendrix::Variables::FloatVariable defaultRadius{0.1f};
};

TEST_F(PowerUpTest, ResetStopsEverything) {
  EXPECT_EQ(health.Value(), 0);
  EXPECT_FALSE(plane.withRadius.Value());
  EXPECT_FLOAT_EQ(plane.radiusValue.Value(), 0.1f);
  EXPECT_FALSE(gun->Object().ActiveSelf());
  EXPECT_FALSE(cleaver->_renderer->Enabled());
}

// The health falls by one per frame that had a slice, however many slices it had. Starting from
// 100, the first such frame leaves 99, the loop of 98 leaves 1 with the blade still wide, and the
// last one ends the cleaver and puts the radius back from 0.4 to 0.1.
TEST_F(PowerUpTest, CleaverWidensTheBladeAndWearsOutAfterAHundredSlicingFrames) {
  manager->StartCleaver();
  EXPECT_EQ(health.Value(), 100);
  EXPECT_TRUE(plane.withRadius.Value());
  EXPECT_FLOAT_EQ(plane.radiusValue.Value(), 0.4f);
  Play(5);  // frames without a slice cost nothing
  EXPECT_EQ(health.Value(), 100);
  SliceSomething(5);  // five things in one frame cost one point
  Play();
  EXPECT_EQ(health.Value(), 99);
  for (int frame = 0; frame < 98; ++frame) {
    SliceSomething();
    Play();
  }
  EXPECT_EQ(health.Value(), 1);
  EXPECT_TRUE(plane.withRadius.Value());
  SliceSomething();
  Play();
  EXPECT_EQ(health.Value(), 0);
  EXPECT_FALSE(plane.withRadius.Value());
  EXPECT_FLOAT_EQ(plane.radiusValue.Value(), 0.1f);
  EXPECT_FALSE(cleaver->_renderer->Enabled());
}

// A slice remembered from before the start would be charged to the new cleaver and show as 99.
TEST_F(PowerUpTest, SlicesWithoutACleaverDoNotWearTheNextOne) {
  SliceSomething();
  Play();
  manager->StartCleaver();
  Play();
  EXPECT_EQ(health.Value(), 100);
}

TEST_F(PowerUpTest, CleaverImageFollowsTheFingerOnlyWhileTouching) {
  manager->StartCleaver();
  // The point is set before the touch goes down, so the first frame with a finger already has a
  // head position for the image.
  plane.plane.SetPoint({1, 2, 0}, {1, 2, 5}, true);
  plane.touchDown.SetValue(true);
  Play();
  EXPECT_TRUE(cleaver->_renderer->Enabled());
  EXPECT_EQ(cleaver->GetTransform().Position(), plane.plane.HeadPos());
  plane.touchDown.SetValue(false);
  Play();
  EXPECT_FALSE(cleaver->_renderer->Enabled());
}

TEST_F(PowerUpTest, SlowMotionHalvesTimeForItsRealDurationThenRestoresIt) {
  manager->StartSloMo();
  EXPECT_FLOAT_EQ(w.engine.Time().TimeScale(), 0.5f);
  int frames = 0;
  // The limit of 1000 turns a countdown that does not end into a failed frame count instead of a
  // test that hangs.
  while (sloMoLeft.Value() > 0 && frames < 1000) {
    Play();
    ++frames;
    if (sloMoLeft.Value() > 0) {
      ASSERT_FLOAT_EQ(w.engine.Time().TimeScale(), 0.5f);
    }
  }
  // A frame of 1/60 s counts as 16 whole milliseconds. After 312 frames 4992 ms are gone and 8
  // remain, so frame 313 ends it. Counting in halved game time would take about twice as many
  // frames.
  EXPECT_EQ(frames, 313);  // 16 ms a frame at 60 fps: about 5.2 s for 5000 ms
  EXPECT_FLOAT_EQ(w.engine.Time().TimeScale(), 1);
  manager->StartSloMo();
  // Ten frames use up about 160 ms, so the restart happens while slow motion is still running and
  // has something to refill.
  Play(10);
  manager->StartSloMo();  // a restart gives the full time again
  EXPECT_EQ(sloMoLeft.Value(), 5000);
}

TEST_F(PowerUpTest, GunShootsOneBulletPerTapAndStopsWhenEmpty) {
  manager->StartGun();
  EXPECT_TRUE(gun->Object().ActiveSelf());
  EXPECT_EQ(bulletsLeft.Value(), 3);
  plane.plane.SetPoint({0.5f, 1, 0}, {0.5f, 1, 5}, true);
  for (int shot = 1; shot <= 3; ++shot) {
    script.Click({100, 100});
    Play();
    EXPECT_EQ(bulletsLeft.Value(), 3 - shot);
    EXPECT_TRUE(gun->_collider->Enabled());
    // Five frames are enough for the collider to switch off again, so the next check sees a new
    // shot and not the previous one. They are left out after the last shot, because those frames
    // would already put the gun away.
    if (shot < 3) Play(5);
  }
  EXPECT_EQ(crossHair->GetTransform().Position(), plane.plane.HeadPos());
  Play();  // the first playing frame after the last shot puts the gun away
  EXPECT_FALSE(gun->Object().ActiveSelf());
}

// One click gives the pattern on, on, on, off, off. The clip of five keeps the gun from running
// empty, which would end it during the count.
TEST_F(PowerUpTest, ShotColliderStaysOnForTheShotFrameAndTwoMore) {
  bullets.SetValue(5);
  manager->StartGun();
  script.Click({100, 100});
  std::vector<bool> enabled;
  for (int i = 0; i < 5; ++i) {
    Play();
    enabled.push_back(gun->_collider->Enabled());
  }
  EXPECT_EQ(enabled, (std::vector<bool>{true, true, true, false, false}));
  EXPECT_EQ(bulletsLeft.Value(), 4);
}

TEST_F(PowerUpTest, TapOnTheUIOrWithoutBulletsDoesNotShoot) {
  manager->StartGun();
  // The bound function answers true for any pointer, so the tap counts as one on the UI and must
  // cost no bullet.
  input.SetPointerOverUIProvider(platform::input::Input::PointerOverUIProvider::Bind<&PowerUpTest::OverUI>(this));
  script.Click({100, 100});
  Play();
  EXPECT_EQ(bulletsLeft.Value(), 3);
  EXPECT_FALSE(gun->_collider->Enabled());
  // With the provider removed the second tap is free of the UI, so the lack of bullets is the one
  // reason left for it not to shoot.
  input.SetPointerOverUIProvider({});
  bulletsLeft.SetValue(0);  // as a spent clip, before the manager notices
  script.Click({100, 100});
  // A bare step leaves out UpdatePowerUps, so the gun itself has to refuse the shot. A count of -1
  // would show that it did not.
  w.Step();
  EXPECT_EQ(bulletsLeft.Value(), 0);
  EXPECT_FALSE(gun->_collider->Enabled());
}

// The start sets the count and does not add to it: 2 left become 3, not 5.
TEST_F(PowerUpTest, RestartingTheGunReplacesTheBulletsLeft) {
  manager->StartGun();
  script.Click({100, 100});
  Play(2);
  EXPECT_EQ(bulletsLeft.Value(), 2);
  manager->StartGun();
  EXPECT_EQ(bulletsLeft.Value(), 3);
}

// Every id starts, reports and stops its own power-up and no other, and the
// named starts are the ids' own.
TEST_F(PowerUpTest, EachIdRunsOnlyItsOwnPowerUp) {
  using Hacklands::PowerUpId;
  // A row joins an id with its named start and with an effect read outside the manager, so Running
  // is checked against what really happens.
  const struct {
    PowerUpId id;
    void (PowerUpManager::*namedStart)();
    std::function<bool()> runs;  // what the player sees of it
  } cases[] = {
      {PowerUpId::Cleaver, &PowerUpManager::StartCleaver, [this] { return plane.withRadius.Value(); }},
      {PowerUpId::SloMo, &PowerUpManager::StartSloMo, [this] { return w.engine.Time().TimeScale() < 1; }},
      {PowerUpId::Gun, &PowerUpManager::StartGun, [this] { return gun->Object().ActiveSelf(); }},
  };
  // A power-up added to the count without a row here fails at once instead of going untested.
  ASSERT_EQ(std::size(cases), size_t(Hacklands::kPowerUpCount));
  PowerUpManager& powerUps = *manager;
  for (const auto& started : cases) {
    for (bool byName : {false, true}) {
      // The reset makes sure that whatever runs afterwards comes from the start just below. Three
      // ids, two ways to start and three ids asked make 18 combinations.
      powerUps.ResetPowerUps();
      if (byName)
        (powerUps.*started.namedStart)();
      else
        powerUps.Start(started.id);
      for (const auto& other : cases) {
        const bool expected = other.id == started.id;
        EXPECT_EQ(powerUps.Running(other.id), expected) << int(started.id) << " started, " << int(other.id) << " asked";
        EXPECT_EQ(other.runs(), expected) << int(started.id) << " started, " << int(other.id) << " seen";
      }
      powerUps.Stop(started.id);
      EXPECT_FALSE(started.runs()) << int(started.id);
    }
  }
}

// At speed 2 the shake lasts half a second, about 30 frames, so the 40 steps run past its end. The
// anchor lies away from the origin, so a shake around the origin instead of the anchor would be
// seen.
TEST(NudgeTest, ShakesAlongItsDirectionAndComesToRestOnTheAnchor) {
  testing_support::HeadlessWorld w;
  TheTime::ResetForTests();
  w.Create("clock").AddComponent<TheTime>();
  auto& anchor = w.Create("anchor");
  anchor.GetTransform().SetPosition({1, 1, 1});
  auto& moved = w.Create("moved");
  auto& nudge = w.Create("nudge").AddComponent<Hacklands::Nudge>();
  nudge._anchor = &anchor.GetTransform();
  nudge._objectToNudge = &moved.GetTransform();
  nudge._speed = 2;  // half a second
  w.Step();
  nudge.Push({0, 0, -1}, 0.5f, 1);
  // The shake swings, so a single frame could catch it near zero. The lowest z over all frames
  // shows whether the push went backwards, while no frame may leave the amplitude of 0.5.
  float deepest = 0;
  for (int i = 0; i < 40; ++i) {
    w.Step();
    const Vec3 offset = moved.GetTransform().Position() - anchor.GetTransform().Position();
    EXPECT_FLOAT_EQ(offset.x, 0);
    EXPECT_LE(std::abs(offset.z), 0.5f);
    deepest = std::min(deepest, offset.z);
  }
  EXPECT_LT(deepest, -0.1f);  // pushed back along -Z
  EXPECT_FLOAT_EQ(nudge._percentage, 1);
  EXPECT_EQ(moved.GetTransform().Position(), anchor.GetTransform().Position());
  TheTime::ResetForTests();
}

}  // namespace
