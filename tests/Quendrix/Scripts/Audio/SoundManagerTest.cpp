/*
 * Plays sounds through a SoundManager on an engine without an audio device and checks which slot
 * each request gets. Tests mostly call Play and Stop on the AudioEvent assets; the manager
 * subscribes to these on its first frame and answers with a slot index, or -1 when nothing starts.
 * Time moves only when a test runs frames, so the moment a sound ends is exact. The Music tests
 * build on the same fixture and check that a MusicManager ties a music source's volume to a
 * setting.
 */
#include <gtest/gtest.h>

#include "Quendrix/Scripts/Audio/MusicManager.h"
#include "Quendrix/Scripts/Audio/SoundManager.h"
#include "Quendrix/Scripts/DataAssets/AudioEvent.h"
#include "Quendrix/Scripts/DataAssets/PrefsToggle.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/scene/Scene.h"

namespace Quendrix::Audio {
namespace {

using DataAssets::AudioEvent;
using DataAssets::PrefsToggle;
using platform::audio::AudioSource;

constexpr double kFrame = 0.125;  // eight frames make the one-second clip

// One manager serving three events that share a clip, already past its first frame when a test
// body begins.
class SoundSlots : public ::testing::Test {
 protected:
  SoundSlots() {
    // Silences the log for the test and keeps the earlier sink, which the destructor puts back
    // because the sink is global.
    previous_ = platform::core::Log::SetSink([](std::string_view) {});
    engine_.AddSystem<platform::audio::AudioSystem>(platform::audio::AudioSystemSettings{.forceNull = true});
    engine_.Scenes().Register(0, "sounds", [](platform::scene::Scene&) {});
    scene_ = &engine_.Scenes().LoadSceneNow(0);
    // One channel of 1000 samples at 1000 per second: one second of sound.
    clip_.SetPcm({1, 1000, std::vector<int16_t>(1000, 50)});
    soundOn_ = &engine_.Assets().Create<PrefsToggle>("SoundOn");
    for (int i = 0; i < 3; ++i) {
      events_[i] = &engine_.Assets().Create<AudioEvent>("sound" + std::to_string(i));
      events_[i]->Clip = &clip_;
    }
    manager_ = &scene_->CreateObject("sounds").AddComponent<SoundManager>();
    manager_->SoundOn = soundOn_;
    manager_->SetAudioEvents({events_[0], events_[1], events_[2]});
    // The manager makes its slots and subscribes on its first frame. Without this one, Play on an
    // event would reach nobody.
    engine_.RunFrame(kFrame);
  }
  ~SoundSlots() override { platform::core::Log::SetSink(previous_); }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine_.RunFrame(kFrame);
  }
  // Dereferences the slot's source, so the slot must exist and its source must not have been
  // destroyed.
  const AudioSource& Source(int slot) const { return *manager_->Slots()[size_t(slot)].Source(); }
  // A slot without a source counts as silent.
  int Playing() const {
    int n = 0;
    for (const AudioSlot& s : manager_->Slots()) n += s.Source() && s.Source()->IsPlaying();
    return n;
  }

  platform::core::Log::Sink previous_;
  platform::scene::Engine engine_;
  platform::scene::Scene* scene_;
  platform::audio::AudioClip clip_;
  PrefsToggle* soundOn_;
  AudioEvent* events_[3];
  SoundManager* manager_;
};

TEST_F(SoundSlots, SlotsAndSubscriptionsAppearOnTheFirstFrame) {
  auto& late = scene_->CreateObject("late").AddComponent<SoundManager>();
  late.MaxAudioSlots = 4;
  late.SetAudioEvents({events_[0]});
  EXPECT_TRUE(late.Slots().empty());
  // The one subscriber so far is the fixture's own manager; the late one makes it two after its
  // first frame.
  EXPECT_EQ(events_[0]->OnPlay.Count(), 1u);
  engine_.RunFrame(kFrame);
  EXPECT_EQ(late.Slots().size(), 4u);
  EXPECT_EQ(events_[0]->OnPlay.Count(), 2u);
  // Ten slots is the default, which the tests below rely on: valid indices are 0 to 9.
  EXPECT_EQ(manager_->Slots().size(), 10u);
  for (const AudioSlot& s : manager_->Slots()) EXPECT_TRUE(s.IsFree());
}

TEST_F(SoundSlots, AllSlotsBusyDropsTheRequestAndCutsNothingOff) {
  for (int i = 0; i < 10; ++i) EXPECT_EQ(events_[0]->Play(), i);
  EXPECT_EQ(events_[1]->Play(), -1);
  EXPECT_EQ(Playing(), 10);
  for (int i = 0; i < 10; ++i) EXPECT_TRUE(manager_->Slots()[size_t(i)].IsAudioEvent(events_[0]));
}

TEST_F(SoundSlots, TheLowestFreeSlotIsReusedOnceItsSoundStopsOrEnds) {
  EXPECT_EQ(events_[0]->Play(), 0);
  EXPECT_EQ(events_[1]->Play(), 1);
  EXPECT_EQ(events_[2]->Play(), 2);
  events_[1]->Stop();
  // Slots 0 and 2 are still playing, so the freed slot 1 is the lowest. After eight more frames
  // every clip has run its second and the search begins at 0 again.
  EXPECT_EQ(events_[2]->Play(), 1);
  Frames(8);
  EXPECT_EQ(Playing(), 0);
  EXPECT_EQ(events_[1]->Play(), 0);
}

TEST_F(SoundSlots, ASingularEventPlaysOneCopyAtATime) {
  events_[0]->Singular = true;
  EXPECT_EQ(events_[1]->Play(), 0);
  EXPECT_EQ(events_[0]->Play(), 1);
  // The event is still sounding in slot 1, so a second copy is refused although eight slots are
  // free.
  EXPECT_EQ(events_[0]->Play(), -1);
  EXPECT_EQ(events_[2]->Play(), 2);  // a non-singular one takes another slot
  EXPECT_EQ(events_[2]->Play(), 3);
  Frames(8);
  EXPECT_EQ(events_[0]->Play(), 0);
}

TEST_F(SoundSlots, SoundOffRefusesNewSoundsOnly) {
  events_[0]->Loop = true;
  EXPECT_EQ(events_[0]->Play(), 0);
  soundOn_->SetOn(false);
  EXPECT_EQ(events_[1]->Play(), -1);
  // Twenty frames are 2.5 seconds, longer than the clip, so only the loop can explain that the
  // sound is still playing.
  Frames(20);
  EXPECT_EQ(Playing(), 1);
  EXPECT_TRUE(Source(0).IsPlaying());
  soundOn_->SetOn(true);
  EXPECT_EQ(events_[1]->Play(), 1);
}

TEST_F(SoundSlots, StopByIndexReachesOnlyASlotStillHoldingTheEvent) {
  for (int i = 0; i < 4; ++i) events_[0]->Play();
  events_[0]->Stop(3);
  EXPECT_FALSE(Source(3).IsPlaying());
  EXPECT_EQ(events_[1]->Play(), 3);  // slot 3 now holds another event
  // Slot 3 belongs to the other event, and -1, 10 and 11 lie outside the ten slots. None of these
  // may stop anything, which leaves three copies of the first event and one of the second.
  for (int index : {3, -1, 10, 11}) events_[0]->Stop(index);
  EXPECT_EQ(Playing(), 4);
  manager_->Stop(events_[1], 3);
  EXPECT_EQ(Playing(), 3);
}

TEST_F(SoundSlots, StopByEventStopsEverySlotOfThatEventAndNoneElse) {
  events_[0]->Play();
  events_[1]->Play();
  events_[0]->Play();
  events_[0]->Stop();
  EXPECT_FALSE(Source(0).IsPlaying());
  EXPECT_TRUE(Source(1).IsPlaying());
  EXPECT_FALSE(Source(2).IsPlaying());
  EXPECT_TRUE(manager_->Slots()[0].IsAudioEvent(events_[0]));  // the event stays on the slot
  // Event 1 was still playing in slot 1. Asking for no event starts nothing, returns -1 and
  // silences it.
  EXPECT_EQ(manager_->Play(nullptr), -1);                      // none stops everything
  EXPECT_EQ(Playing(), 0);
}

TEST_F(SoundSlots, SlotsTakeTheEventsSettings) {
  events_[0]->Delay = 0.5f;
  events_[0]->Volume = 0.25f;
  events_[0]->Pitch = 1.5f;
  events_[0]->Loop = true;
  EXPECT_EQ(events_[0]->Play(), 0);
  const AudioSource& s = Source(0);
  EXPECT_EQ(s.Clip(), &clip_);
  EXPECT_EQ(s.Volume(), 0.25f);
  EXPECT_EQ(s.Pitch(), 1.5f);
  EXPECT_TRUE(s.Loop());
  // Four frames use up the 0.5 second delay exactly. The fifth is the first to advance the clip,
  // by 0.125 s times the pitch of 1.5, which is 0.1875 s.
  Frames(4);
  EXPECT_TRUE(s.IsPlaying());
  EXPECT_EQ(s.Time(), 0.0f);  // still waiting out the delay
  Frames(1);
  EXPECT_FLOAT_EQ(s.Time(), 0.125f * 1.5f);
}

TEST_F(SoundSlots, ARandomPitchOffsetStaysWithinItsRange) {
  events_[0]->Pitch = 2;
  events_[0]->Play();
  EXPECT_EQ(Source(0).Pitch(), 2.0f);
  events_[0]->RandomPitchOffset = true;
  // Both start outside the possible range, so the first draw replaces them.
  float low = 10, high = 0;
  for (int i = 0; i < 200; ++i) {
    // Stopping first frees slot 0, so each new sound lands there and Source(0) shows the pitch
    // just drawn.
    manager_->Stop(events_[0]);
    events_[0]->Play();
    low = std::min(low, Source(0).Pitch());
    high = std::max(high, Source(0).Pitch());
  }
  EXPECT_GE(low, 1.5f);
  EXPECT_LE(high, 2.5f);
  // The draws must also come near both ends; an offset stuck at zero would pass the two checks
  // above.
  EXPECT_LT(low, 1.6f);
  EXPECT_GT(high, 2.4f);
}

TEST_F(SoundSlots, PitchOffsetsLeaveTheGamesGeneratorAlone) {
  // Whether a sound starts depends on the setting and the slots, so it must not move the game's draws.
  events_[0]->RandomPitchOffset = true;
  const uint64_t before = platform::core::Random::Shared().StateHash();
  for (int i = 0; i < 5; ++i) events_[0]->Play();
  // All five started, so an unchanged generator cannot be put down to sounds that never played.
  EXPECT_EQ(Playing(), 5);
  EXPECT_EQ(platform::core::Random::Shared().StateHash(), before);
}

TEST_F(SoundSlots, RandomSoundsComeFromTheServedEvents) {
  for (int i = 0; i < 10; ++i) manager_->PlayRandomSound();
  bool seen[3] = {};
  // A slot keeps the event it was given, so the slots together tell which events were drawn.
  for (const AudioSlot& slot : manager_->Slots())
    for (int e = 0; e < 3; ++e) seen[e] |= slot.IsAudioEvent(events_[e]);
  EXPECT_TRUE(seen[0] && seen[1] && seen[2]);

  // A manager without events has nothing to draw from; the call must leave every slot free.
  auto& empty = scene_->CreateObject("empty").AddComponent<SoundManager>();
  engine_.RunFrame(kFrame);
  empty.PlayRandomSound();
  for (const AudioSlot& slot : empty.Slots()) EXPECT_TRUE(slot.IsFree());
}

TEST_F(SoundSlots, SetEventsGivesEveryEventASmallRandomPitch) {
  // Writes to the event assets themselves, so the new values hold for whoever else plays them.
  manager_->SetEvents();
  for (AudioEvent* e : events_) {
    EXPECT_EQ(e->Pitch, 1.0f);
    EXPECT_EQ(e->PitchMaxOffset, 0.1f);
    EXPECT_TRUE(e->RandomPitchOffset);
  }
}

TEST_F(SoundSlots, AGoneManagerLeavesNoSubscriptionBehind) {
  events_[0]->Play();
  scene_->Destroy(manager_->Object());
  // The frame lets the destruction take effect. With no subscriber left, Play has nobody to give
  // it a slot and returns -1.
  engine_.RunFrame(kFrame);
  for (AudioEvent* e : events_) {
    EXPECT_TRUE(e->OnPlay.Empty());
    EXPECT_TRUE(e->OnStop.Empty());
    EXPECT_TRUE(e->OnStopByIndex.Empty());
    EXPECT_EQ(e->Play(), -1);
  }
}

TEST_F(SoundSlots, ASlotWhoseSourceIsGoneIsNeverFreeOnceUsed) {
  events_[0]->Play();
  // Both pointers are fetched before either source is destroyed, since Source() needs a living
  // one. The cast is there because Source() returns a const reference.
  auto* first = const_cast<AudioSource*>(&Source(0));
  auto* second = const_cast<AudioSource*>(&Source(1));
  scene_->Destroy(*first);
  scene_->Destroy(*second);
  engine_.RunFrame(kFrame);
  EXPECT_FALSE(manager_->Slots()[0].IsFree());
  EXPECT_TRUE(manager_->Slots()[1].IsFree());  // never used
  EXPECT_EQ(events_[1]->Play(), 1);            // records the event, plays nothing
  EXPECT_FALSE(manager_->Slots()[1].IsFree());
  // Slot 1 now holds an event and no longer counts as free, so the next request moves on to slot
  // 2.
  EXPECT_EQ(events_[1]->Play(), 2);
}

// Adds a looping music source that is already playing and the setting meant to mute it.
class Music : public SoundSlots {
 protected:
  Music() {
    musicOn_ = &engine_.Assets().Create<PrefsToggle>("MusicOn");
    music_ = &scene_->CreateObject("music").AddComponent<AudioSource>();
    music_->SetClip(&clip_);
    music_->SetLoop(true);
    music_->Play();
  }
  // Runs no frame, so a test can look at the music before the manager has acted.
  MusicManager& NewManager() {
    auto& m = scene_->CreateObject("musicManager").AddComponent<MusicManager>();
    m.MusicOn = musicOn_;
    m.SetMusic(music_);
    return m;
  }
  PrefsToggle* musicOn_;
  AudioSource* music_;
};

TEST_F(Music, TheSettingMutesAndUnmutesAtOnceWhileTheMusicPlaysOn) {
  musicOn_->SetOn(false);
  MusicManager& manager = NewManager();
  EXPECT_EQ(music_->Volume(), 1.0f);  // nothing before its first frame
  engine_.RunFrame(kFrame);
  EXPECT_EQ(music_->Volume(), 0.0f);
  EXPECT_TRUE(music_->IsPlaying());
  // No frame runs between the change and the check: the manager acts inside the setting's
  // notification, not on its next update.
  musicOn_->SetOn(true);
  EXPECT_EQ(music_->Volume(), 1.0f);
  musicOn_->Toggle();
  EXPECT_EQ(music_->Volume(), 0.0f);

  scene_->Destroy(manager.Object());
  engine_.RunFrame(kFrame);
  EXPECT_TRUE(musicOn_->OnChanged.Empty());
}

TEST_F(Music, ASourceThatGoesFirstIsNotTouchedAgain) {
  NewManager();
  engine_.RunFrame(kFrame);
  scene_->Destroy(music_->Object());
  engine_.RunFrame(kFrame);
  musicOn_->SetOn(false);  // would reach a destroyed source otherwise
  // The manager is still alive and subscribed, so the change did reach it and it had to notice
  // that its source was gone.
  EXPECT_EQ(musicOn_->OnChanged.Count(), 1u);
}

}  // namespace
}  // namespace Quendrix::Audio
