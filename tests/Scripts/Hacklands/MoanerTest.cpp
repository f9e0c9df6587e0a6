// Zombie moans: the first 2 s of game time after the start, then every 2 to
// 5 s, none while paused, none after a stop.
#include <gtest/gtest.h>

#include "Quendrix/Scripts/Audio/AudioSlot.h"
#include "Quendrix/Scripts/Audio/SoundManager.h"
#include "Quendrix/Scripts/DataAssets/AudioEvent.h"
#include "Quendrix/Scripts/DataAssets/PrefsToggle.h"
#include "Scripts/Hacklands/Moaner.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Random.h"
#include "platform/scene/Engine.h"
#include "tests/support/HeadlessWorld.h"

namespace Hacklands {
namespace {

class MoanerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.engine.AddSystem<platform::audio::AudioSystem>(platform::audio::AudioSystemSettings{.forceNull = true});
    // A clip longer than the test: every moan keeps its slot, so playing slots count the moans.
    clip.SetPcm({1, 100, std::vector<int16_t>(100 * 60, 50)});
    moan.Clip = &clip;
    auto& sounds = world.Create("Moans").AddComponent<Quendrix::Audio::SoundManager>();
    sounds.SoundOn = &soundOn;
    sounds.SetAudioEvents({&moan});
    sounds.MaxAudioSlots = 20;
    manager = &sounds;
    moaner = &world.Create("Moaner").AddComponent<Moaner>();
    moaner->_sounds = &sounds;
    platform::core::Random::Shared().Seed(7);
    world.Step();
  }

  int Moans() const {
    int n = 0;
    for (const auto& slot : manager->Slots()) n += slot.Source() && slot.Source()->IsPlaying();
    return n;
  }
  // Steps until the next moan; the game seconds it took, or -1 within `limit` seconds.
  double SecondsToNextMoan(double limit) {
    const int before = Moans();
    const double start = world.engine.Time().GameTime();
    while (world.engine.Time().GameTime() - start < limit) {
      world.Step();
      if (Moans() > before) return world.engine.Time().GameTime() - start;
    }
    return -1;
  }

  platform::audio::AudioClip clip;
  Quendrix::DataAssets::AudioEvent moan;
  Quendrix::DataAssets::PrefsToggle soundOn;
  testing_support::HeadlessWorld world;
  Quendrix::Audio::SoundManager* manager = nullptr;
  Moaner* moaner = nullptr;
};

TEST_F(MoanerTest, FirstMoanAfterTwoSecondsThenEveryTwoToFive) {
  moaner->Go();
  world.Step();  // the request is taken up
  EXPECT_NEAR(SecondsToNextMoan(3), 2, 0.05);
  for (int i = 0; i < 4; ++i) {
    const double gap = SecondsToNextMoan(6);
    EXPECT_GE(gap, 2 - 0.02);
    EXPECT_LE(gap, 5 + 0.05);
  }
}

TEST_F(MoanerTest, NoMoanWhilePausedOrStopped) {
  moaner->Go();
  world.Step();
  world.engine.Time().SetTimeScale(0);
  world.Step(300);
  EXPECT_EQ(Moans(), 0);
  world.engine.Time().SetTimeScale(1);
  moaner->Stop();
  world.Step();
  EXPECT_EQ(moaner->_state, Moaner::STATE::IDLE);
  EXPECT_EQ(SecondsToNextMoan(6), -1);
}

TEST_F(MoanerTest, AStopWhileIdleIsClearedByTheNextStart) {
  moaner->Stop();
  world.Step();
  moaner->Go();
  world.Step();
  EXPECT_EQ(moaner->_state, Moaner::STATE::MOANING);
  EXPECT_FALSE(moaner->_stop);
  EXPECT_GT(SecondsToNextMoan(3), 0);
}

}  // namespace
}  // namespace Hacklands
