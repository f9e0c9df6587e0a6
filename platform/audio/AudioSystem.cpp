/*
 * Tracks every started voice in active_ and moves it along by unscaled frame time, while the
 * backend only makes it heard. Start registers a voice, Advance takes it from delayed to playing
 * to its end, and Stop releases its channel and slot. Setting changes wait as a dirty flag until
 * OnFrameEnd, so several in one frame cost one backend update.
 */
#include "platform/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioClip.h"
#include "platform/audio/null/NullAudioBackend.h"
#include "platform/audio/openal/OpenAlBackend.h"
#include "platform/core/Log.h"

namespace platform::audio {

AudioSystem::AudioSystem(const AudioSystemSettings& settings) : settings_(settings) {
  if (!settings_.forceNull) backend_ = OpenAlBackend::Open(settings_.referenceDistance);
  if (backend_) {
    core::Log::Write("Audio: OpenAL backend on \"" + static_cast<OpenAlBackend&>(*backend_).DeviceName() + "\"");
  } else {
    backend_ = std::make_unique<NullAudioBackend>();
    if (settings_.forceNull)
      core::Log::Write("Audio: null backend (output switched off)");
    else
      core::Log::Warn("no sound device: playing silently");
  }
  active_.reserve(size_t(std::max(settings_.reservedVoices, settings_.oneShotVoices)));
  // active_ holds pointers into this pool, so it gets its final size here and must not be resized
  // later.
  oneShots_.resize(size_t(std::max(settings_.oneShotVoices, 0)));
  for (Voice& v : oneShots_) v.spatial = true;
}

AudioSystem::~AudioSystem() {
  for (Voice* v : active_) {
    if (v->channel >= 0) backend_->Stop(*v);
    v->state = Voice::State::Stopped;
    v->channel = -1;
    v->activeIndex = -1;
  }
}

// Takes the first stopped voice of the pool. A null or empty clip also returns true, but Start
// leaves that voice stopped and free.
bool AudioSystem::PlayClipAtPoint(const AudioClip* clip, const core::Vec3& position, float volume) {
  for (Voice& v : oneShots_) {
    if (v.state != Voice::State::Stopped) continue;
    v.clip = clip;
    v.position = position;
    v.volume = volume;
    Start(v, 0);
    return true;
  }
  return false;
}

int AudioSystem::OneShotsPlaying() const {
  return int(std::count_if(oneShots_.begin(), oneShots_.end(),
                           [](const Voice& v) { return v.state != Voice::State::Stopped; }));
}

void AudioSystem::SetListenerPosition(const core::Vec3& position) {
  listener_ = position;
  backend_->SetListener(listener_, MasterGain());
}

void AudioSystem::SetMasterMute(bool mute) {
  masterMute_ = mute;
  backend_->SetListener(listener_, MasterGain());
}

void AudioSystem::SetInBackground(bool inBackground) {
  if (inBackground == inBackground_) return;
  inBackground_ = inBackground;
  backend_->SetListener(listener_, MasterGain());
}

void AudioSystem::Start(Voice& voice, double delay) {
  // A restart first gives back the old channel and slot, so a voice never holds two.
  Stop(voice);
  voice.time = 0;
  voice.dirty = false;
  if (!voice.clip || voice.clip->Empty()) return;  // nothing to play: it has already ended
  Activate(voice);
  if (delay > 0) {
    voice.state = Voice::State::Delayed;
    voice.delayLeft = delay;
    return;
  }
  StartAudible(voice);
}

void AudioSystem::Stop(Voice& voice) {
  if (voice.channel >= 0) backend_->Stop(voice);
  voice.channel = -1;
  voice.state = Voice::State::Stopped;
  voice.delayLeft = 0;
  Deactivate(voice);
}

void AudioSystem::StartAudible(Voice& voice) {
  voice.state = Voice::State::Playing;
  // With -1 the voice still counts as playing and runs its full time unheard.
  voice.channel = backend_->Start(voice);
}

void AudioSystem::Activate(Voice& voice) {
  if (voice.activeIndex >= 0) return;
  voice.activeIndex = int(active_.size());
  active_.push_back(&voice);
}

void AudioSystem::Deactivate(Voice& voice) {
  if (voice.activeIndex < 0) return;
  const size_t i = size_t(voice.activeIndex);
  // Fills the gap with the last entry: removing slot 1 of 4 moves slot 3 there. A voice that is
  // itself last is copied onto itself, so its own index is set to -1 only at the end.
  active_[i] = active_.back();
  active_[i]->activeIndex = int(i);
  active_.pop_back();
  voice.activeIndex = -1;
}

void AudioSystem::Advance(Voice& voice, double dt) {
  if (voice.state == Voice::State::Delayed) {
    voice.delayLeft -= dt;
    if (voice.delayLeft > 0) return;
    // Frame time beyond the delay counts as playing time: with 0.01 s left, a 0.03 s frame puts
    // the clip at 0.02 s at pitch 1.
    dt = -voice.delayLeft;
    voice.delayLeft = 0;
    StartAudible(voice);
  }
  const double length = voice.clip->Length();
  voice.time += dt * std::max(voice.pitch, kMinPitch);
  if (!voice.loop && voice.time >= length) {
    Stop(voice);
  } else if (voice.loop) {
    voice.time = std::fmod(voice.time, length);
  }
}

void AudioSystem::OnFrameStart(scene::Engine& engine) {
  const double dt = std::max(0.0, double(engine.Time().UnscaledDeltaTime()));
  // Walk backwards: a voice that ends swaps the last active one into its slot.
  for (size_t i = active_.size(); i-- > 0;) Advance(*active_[i], dt);
}

void AudioSystem::OnFrameEnd(scene::Engine&) {
  for (Voice* v : active_) {
    if (!v->dirty) continue;
    v->dirty = false;
    // A delayed voice has no channel yet; dropping its flag loses nothing, since the backend gets
    // the whole voice when it starts.
    if (v->channel >= 0) backend_->Update(*v);
  }
}

}  // namespace platform::audio
