/*
 * Checks that playing an AudioEvent both raises it for its game event listeners and asks the
 * OnPlay subscribers for a sound index, and that stopping goes out through two separate delegates,
 * one with an index and one without. The tests stand in for a sound manager by subscribing
 * lambdas. The pitch calculation and the direct Test playback through the engine's audio system
 * are covered on their own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Quendrix/Scripts/Core/GameEventListener.h"
#include "Quendrix/Scripts/DataAssets/AudioEvent.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "tests/support/HeadlessWorld.h"

namespace Quendrix::DataAssets {
namespace {

TEST(AudioEvent, DefaultsWhenCreated) {
  AudioEvent e;
  EXPECT_EQ(e.Clip, nullptr);
  EXPECT_FALSE(e.Singular);
  EXPECT_FALSE(e.Loop);
  EXPECT_EQ(e.Delay, 0.0f);
  EXPECT_EQ(e.Pitch, 1.0f);
  EXPECT_EQ(e.Volume, 1.0f);
  EXPECT_FALSE(e.RandomPitchOffset);
  EXPECT_EQ(e.PitchMaxOffset, 0.5f);
}

TEST(AudioEvent, PlayRaisesAndReturnsTheLastSubscribersIndex) {
  testing_support::HeadlessWorld world;
  auto& e = world.engine.Assets().Create<AudioEvent>("moan");
  int heard = 0;
  world.Scene().BeginBuild();
  auto& listener = world.Create("l").AddComponent<Core::GameEventListener>();
  listener.Event = &e;
  listener.Response.AddOwned([&] { ++heard; });
  world.Scene().EndBuild();

  EXPECT_EQ(e.Play(), -1);  // no sound manager: not started, but listeners ran
  EXPECT_EQ(heard, 1);

  std::vector<AudioEvent*> asked;
  e.OnPlay.AddOwned([&](AudioEvent* ev) {
    asked.push_back(ev);
    return 3;
  });
  e.OnPlay.AddOwned([&](AudioEvent* ev) {
    asked.push_back(ev);
    return 5;
  });
  // Both subscribers run, in order of subscription, but only the last result comes back: the 3 is
  // dropped and 5 is returned.
  EXPECT_EQ(e.Play(), 5);
  EXPECT_EQ(asked, (std::vector<AudioEvent*>{&e, &e}));
  e.PlaySound();
  // Two Play calls and one PlaySound make three raises.
  EXPECT_EQ(heard, 3);
}

TEST(AudioEvent, StopsReachTheirSubscribers) {
  AudioEvent e;
  e.Stop();  // nothing subscribed: nothing happens
  std::vector<int> stopped;
  e.OnStop.AddOwned([&](AudioEvent*) { stopped.push_back(99); });
  e.OnStopByIndex.AddOwned([&](AudioEvent*, int index) { stopped.push_back(index); });
  e.Stop();
  // A negative index is passed on unchanged and does not turn into a plain stop.
  e.Stop(-1);
  e.Stop(2);
  EXPECT_EQ(stopped, (std::vector<int>{99, -1, 2}));
}

TEST(AudioEvent, PitchWithAndWithoutRandomOffset) {
  AudioEvent e;
  e.Pitch = 1.25f;
  EXPECT_EQ(e.GetPitch(), 1.25f);
  e.RandomPitchOffset = true;
  bool varied = false;
  for (int i = 0; i < 200; ++i) {
    const float p = e.GetPitch();
    // The offset reaches at most PitchMaxOffset, 0.5 by default, to either side: 1.25 gives 0.75
    // to 1.75.
    EXPECT_GE(p, 0.75f);
    EXPECT_LE(p, 1.75f);
    varied |= p != 1.25f;
  }
  EXPECT_TRUE(varied);
}

TEST(AudioEvent, TestPlaysTheClipOnceThroughTheEnginesAudio) {
  testing_support::HeadlessWorld world;
  std::vector<std::string> lines;
  platform::core::Log::SetSink([&](std::string_view line) { lines.emplace_back(line); });
  auto& e = world.engine.Assets().Create<AudioEvent>("test");
  e.Test();  // no clip
  platform::audio::AudioClip clip;
  clip.SetPcm({1, 8000, std::vector<int16_t>(8000, 0)});
  e.Clip = &clip;
  e.Test();  // no audio system
  EXPECT_EQ(lines.size(), 2u);

  auto& audio = world.engine.AddSystem<platform::audio::AudioSystem>(platform::audio::AudioSystemSettings{true});
  // Counted after the audio system is added, so lines logged while adding it do not matter.
  const size_t before = lines.size();
  e.Test();
  EXPECT_EQ(audio.OneShotsPlaying(), 1);
  EXPECT_EQ(lines.size(), before);
  // The sink writes to a local vector that is destroyed before the world, so it has to be removed
  // before the test ends.
  platform::core::Log::SetSink({});
}

}  // namespace
}  // namespace Quendrix::DataAssets
