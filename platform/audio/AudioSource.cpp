/*
 * Wraps one Voice and passes it to the engine's AudioSystem, which is looked up at the first play
 * and kept. Setters write the voice at once, and Changed flags it only while it plays, because the
 * next Start reads all settings anyway.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/scene/Scene.h"

namespace platform::audio {

AudioSource::~AudioSource() { Gone(); }

void AudioSource::Gone() {
  // Both OnDestroy and the destructor come here; the flag keeps the callback to one call.
  if (gone_) return;
  gone_ = true;
  Stop();
  OnSourceDestroyed.Invoke(this);
}

void AudioSource::SetLoop(bool loop) {
  voice_.loop = loop;
  Changed();
}
void AudioSource::SetPitch(float pitch) {
  voice_.pitch = pitch;
  Changed();
}
void AudioSource::SetVolume(float volume) {
  voice_.volume = volume;
  Changed();
}
void AudioSource::SetMute(bool mute) {
  voice_.mute = mute;
  Changed();
}
void AudioSource::SetSpatial(bool spatial) {
  voice_.spatial = spatial;
  Changed();
}

void AudioSource::Changed() {
  if (system_ && IsPlaying()) system_->MarkDirty(voice_);
}

void AudioSource::PlayDelayed(float seconds) {
  if (!system_) system_ = GetEngine().Get<AudioSystem>();
  if (!system_) {
    if (!warnedNoSystem_) core::Log::Warn("AudioSource \"" + Object().Name() + "\": the engine has no AudioSystem");
    warnedNoSystem_ = true;
    return;
  }
  // OnUpdate follows the object only while the voice plays, so the position must be fresh before
  // the start.
  if (voice_.spatial) voice_.position = GetTransform().Position();
  system_->Start(voice_, seconds);
}

void AudioSource::Stop() {
  if (system_) system_->Stop(voice_);
}

void AudioSource::OnUpdate() {
  if (!voice_.spatial || !IsPlaying()) return;
  const core::Vec3 p = GetTransform().Position();
  if (p == voice_.position) return;
  voice_.position = p;
  system_->MarkDirty(voice_);
}

void AudioSource::OnDisable() { Stop(); }
void AudioSource::OnDestroy() { Gone(); }

}  // namespace platform::audio
