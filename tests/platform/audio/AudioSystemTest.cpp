/*
 * Runs the audio system on its null backend, so sounds are timed by the frames alone and need no
 * device. The fixture sets up an engine, an AudioSystem with two one-shot voices, an empty scene
 * and a clip of one second. Tests start sources, run frames of 1/8 s and see when playing stops,
 * so the clip lasts 8 frames at pitch 1. The log sink is swapped before the system is added, which
 * is how the line naming the backend gets captured.
 */
#include <gtest/gtest.h>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/scene/Scene.h"

namespace platform::audio {
namespace {

// 1/8 s frames add up exactly, so the tests can name the frame a sound ends in.
constexpr double kFrame = 0.125;

class NullAudio : public ::testing::Test {
 protected:
  NullAudio() {
    previous_ = core::Log::SetSink([this](std::string_view line) { lines_.emplace_back(line); });
    audio_ = &engine_.AddSystem<AudioSystem>(AudioSystemSettings{.forceNull = true, .oneShotVoices = 2});
    engine_.Scenes().Register(0, "audio", [](scene::Scene&) {});
    scene_ = &engine_.Scenes().LoadSceneNow(0);
    clip_.SetPcm(PcmData{1, 1000, std::vector<int16_t>(1000, 100)});  // exactly 1 s
  }
  // The sink captures this. It is taken out before the members are destroyed, so a line logged
  // while the engine shuts down does not reach a dead lines_.
  ~NullAudio() override { core::Log::SetSink(previous_); }

  AudioSource& NewSource() {
    auto& source = scene_->CreateObject("source").AddComponent<AudioSource>();
    source.SetClip(&clip_);
    return source;
  }
  // Frames run until the source stops, at most `limit`.
  int FramesUntilStopped(const AudioSource& source, int limit = 100) {
    for (int frame = 1; frame <= limit; ++frame) {
      engine_.RunFrame(kFrame);
      if (!source.IsPlaying()) return frame;
    }
    // No expected count is -1, so a sound that outlasts the limit fails the comparison.
    return -1;
  }

  core::Log::Sink previous_;
  std::vector<std::string> lines_;
  scene::Engine engine_;
  AudioSystem* audio_;
  scene::Scene* scene_;
  AudioClip clip_;
};

TEST_F(NullAudio, SaysOnceWhichBackendIsUsed) {
  EXPECT_STREQ(audio_->BackendName(), "null");
  ASSERT_EQ(lines_.size(), 1u);
  EXPECT_EQ(lines_[0], "Audio: null backend (output switched off)");
}

TEST_F(NullAudio, ASoundEndsAfterItsLengthOverPitch) {
  struct Case {
    float pitch;
    int frames;
  };
  // One second at pitch p lasts 1 / p seconds, or 8 / p frames: 8, 4 and 16.
  for (const Case c : {Case{1, 8}, Case{2, 4}, Case{0.5f, 16}}) {
    AudioSource& source = NewSource();
    source.SetPitch(c.pitch);
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_EQ(FramesUntilStopped(source), c.frames) << "pitch " << c.pitch;
  }
}

TEST_F(NullAudio, APitchOfZeroStillEnds) {
  AudioSource& source = NewSource();
  source.SetPitch(0);
  source.Play();
  // A pitch of 0 would stretch the clip for ever, so kMinPitch stands in for it: the clip takes 1
  // / kMinPitch seconds, divided by kFrame to get frames. One frame of slack covers an end that
  // falls between two frames.
  EXPECT_NEAR(FramesUntilStopped(source, 1000), 1.0 / kMinPitch / kFrame, 1.0);
}

TEST_F(NullAudio, SoundsRunOnRealTimeWhateverTheTimeScale) {
  // If sounds followed scaled time, half speed would make this one last 16 frames.
  engine_.Time().SetTimeScale(0.5f);
  AudioSource& source = NewSource();
  source.Play();
  EXPECT_EQ(FramesUntilStopped(source), 8);
}

TEST_F(NullAudio, ADelayedSoundCountsAsPlayingWhileItWaits) {
  AudioSource& source = NewSource();
  source.PlayDelayed(0.5f);
  EXPECT_TRUE(source.IsPlaying());
  // Four frames use up the 0.5 s delay exactly, leaving the playing time at 0. The fifth moves it
  // to 0.125 s, and the remaining 0.875 s take 7 more.
  for (int i = 0; i < 4; ++i) engine_.RunFrame(kFrame);
  EXPECT_EQ(source.Time(), 0.0f);
  engine_.RunFrame(kFrame);
  EXPECT_FLOAT_EQ(source.Time(), 0.125f);
  EXPECT_EQ(FramesUntilStopped(source), 7);
}

TEST_F(NullAudio, ALoopNeverEndsAndWrapsItsTime) {
  AudioSource& source = NewSource();
  source.SetLoop(true);
  source.Play();
  // 43 * 0.125 = 5.375 s, which is five full rounds and 0.375 s of the sixth.
  for (int i = 0; i < 43; ++i) engine_.RunFrame(kFrame);
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_FLOAT_EQ(source.Time(), 0.375f);
  source.Stop();
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_EQ(audio_->ActiveVoiceCount(), 0);
}

TEST_F(NullAudio, PlayRestartsAndStopEndsAtOnce) {
  AudioSource& source = NewSource();
  source.Play();
  // Only 2 frames would be left after these 6, so the 8 counted below prove a restart from the
  // beginning.
  for (int i = 0; i < 6; ++i) engine_.RunFrame(kFrame);
  source.Play();
  EXPECT_EQ(source.Time(), 0.0f);
  EXPECT_EQ(FramesUntilStopped(source), 8);
  source.Play();
  source.Stop();
  EXPECT_FALSE(source.IsPlaying());
}

TEST_F(NullAudio, AnEmptyClipNeverPlays) {
  AudioClip failed;
  AudioSource& source = NewSource();
  // Both a missing clip and one without samples are refused by Play, so no voice is taken for
  // them.
  for (const AudioClip* clip : std::initializer_list<const AudioClip*>{nullptr, &failed}) {
    source.SetClip(clip);
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
  }
  audio_->PlayClipAtPoint(&failed, {0, 0, 0});
  EXPECT_EQ(audio_->OneShotsPlaying(), 0);
}

TEST_F(NullAudio, ADestroyedOrDisabledSourceLeavesNoVoiceBehind) {
  AudioSource& destroyed = NewSource();
  AudioSource& disabled = NewSource();
  destroyed.Play();
  disabled.Play();
  engine_.RunFrame(kFrame);
  EXPECT_EQ(audio_->ActiveVoiceCount(), 2);
  scene_->Destroy(destroyed.Object());
  disabled.SetEnabled(false);
  EXPECT_FALSE(disabled.IsPlaying());
  // The destroyed source must not be touched after this frame, so the voice count speaks for both.
  engine_.RunFrame(kFrame);
  EXPECT_EQ(audio_->ActiveVoiceCount(), 0);
  // Runs past the second the clips would have lasted, so a voice left behind would reach its end
  // with its source gone.
  for (int i = 0; i < 10; ++i) engine_.RunFrame(kFrame);
}

TEST_F(NullAudio, OneShotsComeFromAFixedPool) {
  EXPECT_TRUE(audio_->PlayClipAtPoint(&clip_, {1, 2, 3}));
  EXPECT_TRUE(audio_->PlayClipAtPoint(&clip_, {1, 2, 3}, 0.5f));
  // Both voices of the pool are busy, so the third sound is refused and the first two play on.
  // After 8 frames they have ended and a voice can be taken again.
  EXPECT_FALSE(audio_->PlayClipAtPoint(&clip_, {1, 2, 3}));
  EXPECT_EQ(audio_->OneShotsPlaying(), 2);
  for (int i = 0; i < 8; ++i) engine_.RunFrame(kFrame);
  EXPECT_EQ(audio_->OneShotsPlaying(), 0);
  EXPECT_TRUE(audio_->PlayClipAtPoint(&clip_, {0, 0, 0}));
}

TEST_F(NullAudio, MasterMuteAndListenerAreKept) {
  audio_->SetMasterMute(true);
  audio_->SetListenerPosition({0, 1, -10});
  EXPECT_TRUE(audio_->MasterMute());
  EXPECT_EQ(audio_->ListenerPosition(), core::Vec3(0, 1, -10));
}

TEST_F(NullAudio, TheBackgroundSilencesEverythingUntilTheApplicationComesBackAndKeepsTheMute) {
  EXPECT_EQ(audio_->MasterGain(), 1.0f);
  // The gain is 0 while either flag is set. The fourth row matters most: returning from the
  // background with the mute on must stay silent.
  struct Step {
    bool mute, background;
    float gain;
  } steps[] = {{false, true, 0}, {false, false, 1}, {true, true, 0}, {true, false, 0}, {false, false, 1}};
  for (const Step& s : steps) {
    audio_->SetMasterMute(s.mute);
    audio_->SetInBackground(s.background);
    EXPECT_EQ(audio_->MasterGain(), s.gain) << "mute " << s.mute << ", background " << s.background;
    EXPECT_EQ(audio_->MasterMute(), s.mute);
  }
}

}  // namespace
}  // namespace platform::audio
