/*
 * Runs the splash in a headless scene and follows its states from LIMBO through WAITING,
 * MOVING_CAMERA, MOVING_LOGO and DONE to LOADING_SCENE. Nothing moves until Go is called; after
 * that time drives the states, and a tap, click, key or Skip jumps to the hand-over. Durations are
 * measured by counting steps, 60 to the second. The clock, the blood colour and the scene
 * transition are static and outlive a world, so the tests reset or overwrite them.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Quendrix/Scripts/Core/TheTime.h"
#include "Quendrix/Scripts/DataAssets/PrefsToggle.h"
#include "Quendrix/Scripts/Persistence/IPersistenceManager.h"
#include "Quendrix/Scripts/Scenes/Loading.h"
#include "Scripts/DismemberDoll/BodyPart.h"
#include "Scripts/Splash/Splash.h"
#include "platform/input/Input.h"
#include "tests/support/HeadlessWorld.h"

namespace {

using Quendrix::Scenes::Splash;
using STATE = Splash::STATE;

// Counts loads so that a test can tell one read of the record from several; Save reports success
// and stores nothing.
struct CountingStore : Quendrix::Persistence::IPersistenceManager {
  void Load() override { ++loads; }
  bool Save(bool) override { return true; }
  int loads = 0;
};

// The splash with its camera, logo and content root in a headless scene.
struct SplashWorld : testing_support::HeadlessWorld {
  SplashWorld() {
    // Clears what an earlier test left in the static clock before a new one is created; the
    // destructor does the same for the next test.
    Quendrix::Core::TheTime::ResetForTests();
    input = &engine.AddSystem<platform::input::Input>();
    Create("Clock").AddComponent<Quendrix::Core::TheTime>();
    root = &Create("Content");
    // Starts hidden, so that a test can see the splash switch it on.
    root->SetActive(false);
    camera = &Create("Camera").GetTransform();
    logo = &Create("Logo").GetTransform();
    blood = &engine.Assets().Create<Quendrix::DataAssets::PrefsToggle>("Blood");
    splash = &Create("Splash").AddComponent<Splash>();
    splash->_persistence = &store;
    splash->_root = root;
    splash->_logo = logo;
    splash->_camera = camera;
    splash->_bloodToggle = blood;
    // The hand-over must report 0 as the current scene and 1 as the next.
    splash->_thisSceneIndex = 0;
    splash->_nextSceneIndex = 1;
    splash->_loadingSceneIndex = 3;
  }
  ~SplashWorld() { Quendrix::Core::TheTime::ResetForTests(); }
  // Frames until the splash is in `state`; -1 when it is not within `limit`.
  int FramesUntil(STATE state, int limit = 1000) {
    // Steps before it looks, so the smallest answer is 1, even for a state the splash is already
    // in.
    for (int i = 1; i <= limit; ++i) {
      Step();
      if (splash->State() == state) return i;
    }
    return -1;
  }
  float Roll() const {
    // Maps angles above 180 to negative ones, so a roll of -22 that reads as 338 comes back as
    // -22.
    const float z = camera->EulerAngles().z;
    return z > 180 ? z - 360 : z;
  }

  CountingStore store;
  platform::input::Input* input;
  platform::scene::SceneObject* root;
  platform::scene::Transform *camera, *logo;
  Quendrix::DataAssets::PrefsToggle* blood;
  Splash* splash;
};

TEST(SplashTest, WaitsForGoThenLoadsTheRecordAndAppliesTheBloodColour) {
  SplashWorld w;
  w.blood->SetOn(false);
  // Set to the opposite of the expected result, so that only the splash can turn it on.
  Quendrix::DismemberDoll::BodyPart::Green = false;
  w.Step(30);
  EXPECT_EQ(w.splash->State(), STATE::LIMBO);
  EXPECT_FALSE(w.root->ActiveSelf());

  w.splash->Go();
  w.Step();
  EXPECT_EQ(w.splash->State(), STATE::WAITING);
  EXPECT_TRUE(w.root->ActiveSelf());
  EXPECT_EQ(w.store.loads, 1);
  EXPECT_TRUE(Quendrix::DismemberDoll::BodyPart::Green);  // blood toggle off: green blood
  // Static, so it is put back for the tests that follow.
  Quendrix::DismemberDoll::BodyPart::Green = false;
}

TEST(SplashTest, RunsWaitSwingFlightAndHandsOverThroughTheLoadingScene) {
  SplashWorld w;
  w.splash->Go();
  w.Step();
  // One second of real time before the camera moves.
  const int waited = w.FramesUntil(STATE::MOVING_CAMERA);
  EXPECT_NEAR(waited, 60, 2);
  // A full swing of the camera takes pi seconds of game time and ends back at 22 degrees.
  float lowest = 90;
  int swing = 0;
  // Steps by hand instead of through FramesUntil, because the roll has to be sampled on each
  // frame.
  while (w.splash->State() == STATE::MOVING_CAMERA && swing < 1000) {
    w.Step();
    ++swing;
    lowest = std::min(lowest, w.Roll());
  }
  // acos(-1) is pi, so about 188 frames.
  EXPECT_NEAR(swing, std::acos(-1.0) * 60, 3);
  EXPECT_NEAR(lowest, 12, 0.2);
  // The logo flight: from depth 20 down to -12 at 20 units per second, height from 34 to 0.
  const int flight = w.FramesUntil(STATE::DONE);
  // 32 units at 20 per second take 1.6 s, or 96 frames.
  EXPECT_NEAR(flight, 1.6 * 60, 3);
  EXPECT_NEAR(w.logo->Position().y, 0, 0.5);
  // One frame moves the logo 20 / 60 = 0.33 units, which the margin of 0.4 covers.
  EXPECT_LE(w.logo->Position().z, -12 + 0.4);
  EXPECT_NEAR(w.Roll(), -22, 0.1);  // the second swing holds at -22
  // One more second, then the transition to the main menu.
  const int hold = w.FramesUntil(STATE::LOADING_SCENE);
  EXPECT_NEAR(hold, 60, 2);
  EXPECT_EQ(Quendrix::Scenes::Loading::CurrentScene(), 0);
  EXPECT_EQ(Quendrix::Scenes::Loading::NextScene(), 1);
  EXPECT_FLOAT_EQ(Quendrix::Scenes::Loading::Delay(), 0.5f);
}

TEST(SplashTest, ATapAClickOrAKeyHandsOverAtOnceThroughTheLoadingSceneOnceStarted) {
  using platform::input::Input;
  struct Case {
    const char* what;
    void (*ask)(Splash&, Input&);
  } cases[] = {
      {"tap",
       [](Splash&, Input& in) {
         in.FeedTouch(0, platform::input::TouchPhase::Began, {9, 9}),
             in.FeedTouch(0, platform::input::TouchPhase::Ended, {9, 9});
       }},
      {"click",
       [](Splash&, Input& in) {
         in.FeedMouseButton(platform::input::kMouseLeft, true), in.FeedMouseButton(platform::input::kMouseLeft, false);
       }},
      {"key",
       [](Splash&, Input& in) {
         in.FeedKey(platform::input::Key::Escape, true), in.FeedKey(platform::input::Key::Escape, false);
       }},
      {"Skip", [](Splash& s, Input&) { s.Skip(); }},
  };
  // Four kinds of input in four states make sixteen runs, each in a new world.
  for (const Case& c : cases) {
    for (const STATE at : {STATE::WAITING, STATE::MOVING_CAMERA, STATE::MOVING_LOGO, STATE::DONE}) {
      SCOPED_TRACE(std::string(c.what) + " in state " + std::to_string(int(at)));
      SplashWorld w;
      // Overwrites the static transition with values that match none expected below, so a result
      // left by the previous run cannot pass.
      Quendrix::Scenes::Loading::SetTransition(7, 7, 7);
      w.splash->Go();
      ASSERT_GT(w.FramesUntil(at), 0);
      c.ask(*w.splash, *w.input);
      // The press and the release come one frame apart; the release hands over.
      ASSERT_LE(w.FramesUntil(STATE::LOADING_SCENE, 2), 2);
      EXPECT_EQ(Quendrix::Scenes::Loading::CurrentScene(), 0);
      EXPECT_EQ(Quendrix::Scenes::Loading::NextScene(), 1);
      EXPECT_FLOAT_EQ(Quendrix::Scenes::Loading::Delay(), 0.5f);
      // Cutting the splash short must not read the record a second time.
      EXPECT_EQ(w.store.loads, 1);
    }
  }
}

TEST(SplashTest, APressNotYetReleasedOrAnInputBeforeTheStartSkipsNothing) {
  SplashWorld w;
  w.input->FeedKey(platform::input::Key::Space, true);
  w.input->FeedKey(platform::input::Key::Space, false);
  // The key press and release are used up while the splash is in LIMBO and must not be remembered
  // after Go.
  w.Step(3);
  EXPECT_EQ(w.splash->State(), STATE::LIMBO);
  w.splash->Go();
  w.Step();
  w.input->FeedMouseButton(platform::input::kMouseLeft, true);
  // Ten frames are well short of the 60 that WAITING lasts, so only a skip could have changed the
  // state.
  w.Step(10);
  EXPECT_EQ(w.splash->State(), STATE::WAITING);
}

TEST(SplashTest, AFlightOfNoLengthEndsWithoutBreakingTheLogo) {
  SplashWorld w;
  // With equal ends, progress along the flight would be 0 / 0. The height has to stay at its start
  // of 34 and not become NaN.
  w.splash->_logoStartZ = w.splash->_logoEndZ = 5;
  w.splash->Go();
  ASSERT_GT(w.FramesUntil(STATE::DONE), 0);
  EXPECT_FALSE(std::isnan(w.logo->Position().y));
  EXPECT_NEAR(w.logo->Position().y, 34, 1e-4);
}

}  // namespace
