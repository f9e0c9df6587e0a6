/*
 * Runs the audio system against OpenAL where a device exists, and checks the single warning where
 * none does. The two tests divide the machines between them: each asks which backend was chosen
 * and skips itself in the other's case.
 */
#include <AL/al.h>
#include <gtest/gtest.h>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/openal/OpenAlBackend.h"
#include "platform/core/Log.h"
#include "platform/scene/Scene.h"

namespace platform::audio {
namespace {

// Plays through a real OpenAL device. Machines without one skip it; running
// with ALSOFT_DRIVERS=null exercises the backend against OpenAL's silent output.
TEST(OpenAlDevice, PlaysStopsAndKeepsTimingOnARealDevice) {
  scene::Engine engine;
  auto& audio = engine.AddSystem<AudioSystem>(AudioSystemSettings{.oneShotVoices = 4});
  if (std::string(audio.BackendName()) != "OpenAL")
    GTEST_SKIP() << "no OpenAL output device on this machine (try ALSOFT_DRIVERS=null)";

  engine.Scenes().Register(0, "audio", [](scene::Scene&) {});
  scene::Scene& scene = engine.Scenes().LoadSceneNow(0);
  AudioClip mono, stereo;
  // 4000 samples at 8000 Hz are 0.5 s. The stereo clip's 16000 samples are shared by two channels,
  // so it lasts 1 s.
  mono.SetPcm(PcmData{1, 8000, std::vector<int16_t>(4000, 1000)});
  stereo.SetPcm(PcmData{2, 8000, std::vector<int16_t>(16000, -1000)});

  auto& a = scene.CreateObject("a").AddComponent<AudioSource>();
  auto& b = scene.CreateObject("b").AddComponent<AudioSource>();
  a.SetClip(&mono);
  b.SetClip(&stereo);
  b.SetLoop(true);
  a.Play();
  b.PlayDelayed(0.25f);
  EXPECT_TRUE(audio.PlayClipAtPoint(&mono, {3, 0, 5}));
  audio.SetListenerPosition({0, 0, -10});
  b.SetVolume(0.5f);
  // 0.625 s in all: past the end of the 0.5 s clip for both a and the one-shot, while b has
  // started after 0.25 s and loops on.
  for (int i = 0; i < 5; ++i) engine.RunFrame(0.125);
  EXPECT_FALSE(a.IsPlaying());
  EXPECT_TRUE(b.IsPlaying());
  EXPECT_EQ(audio.OneShotsPlaying(), 0);
  b.Stop();
  EXPECT_EQ(audio.ActiveVoiceCount(), 0);
  // OpenAL holds an error until it is read, so this also finds one left by an earlier call.
  EXPECT_EQ(alGetError(), AL_NO_ERROR);
}

// Without a sound device the player reads one line from the game, and nothing
// from the sound libraries underneath.
TEST(OpenAlDevice, WithoutADeviceTheGameWarnsOnceAndTheDriversSayNothing) {
  std::vector<std::string> warnings;
  core::Log::Sink previous = core::Log::SetSink([&](core::Log::Level level, std::string_view line) {
    if (level >= core::Log::Level::Warning) warnings.emplace_back(line);
  });
  // Sound libraries write straight to stderr, past the game's log, so that stream is captured as
  // well.
  testing::internal::CaptureStderr();
  std::string backend;
  {
    // The inner scope destroys the engine before the capture ends, so messages printed on shutdown
    // count too.
    scene::Engine engine;
    backend = engine.AddSystem<AudioSystem>(AudioSystemSettings{}).BackendName();
  }
  const std::string printed = testing::internal::GetCapturedStderr();
  // The sink refers to the local warnings, so the old one is put back before the skip below can
  // return.
  core::Log::SetSink(std::move(previous));
  if (backend == "OpenAL") GTEST_SKIP() << "this machine has a sound device";
  EXPECT_EQ(warnings, std::vector<std::string>{"no sound device: playing silently"});
  EXPECT_EQ(printed, "");
}

}  // namespace
}  // namespace platform::audio
