/*
 * Pairs one audio source with the event last started on it. Starting a sound records the event
 * first and then sets up the source; later queries and stops are matched against that record,
 * which outlives the sound.
 */
#include "Quendrix/Scripts/Audio/AudioSlot.h"

#include "Quendrix/Scripts/DataAssets/AudioEvent.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Random.h"

namespace Quendrix::Audio {

bool AudioSlot::IsFree() const {
  if (!_audioEvent) return true;
  // A used slot whose source is gone does not count as free, so the search for a slot passes over
  // it.
  return _audioSource && !_audioSource->IsPlaying();
}

bool AudioSlot::IsAudioEvent(const AudioEvent* audioEvent) const { return audioEvent && audioEvent == _audioEvent; }

void AudioSlot::Play(AudioEvent* audioEvent, platform::core::Random& pitchOffsets) {
  _audioEvent = audioEvent;
  if (!_audioSource) return;
  float pitch = audioEvent->Pitch;
  // With a pitch of 1 and a maximum offset of 0.1 the clip starts between 0.9 and 1.1.
  if (audioEvent->RandomPitchOffset)
    pitch += pitchOffsets.Range(-audioEvent->PitchMaxOffset, audioEvent->PitchMaxOffset);
  _audioSource->SetClip(audioEvent->Clip);
  _audioSource->SetLoop(audioEvent->Loop);
  _audioSource->SetPitch(pitch);
  _audioSource->SetVolume(audioEvent->Volume);
  if (audioEvent->Delay != 0) {
    _audioSource->PlayDelayed(audioEvent->Delay);
  } else {
    _audioSource->Play();
  }
}

void AudioSlot::Stop() {
  if (_audioSource) _audioSource->Stop();
}

bool AudioSlot::IsPlaying(const AudioEvent* audioEvent) const {
  return _audioEvent == audioEvent && _audioSource && _audioSource->IsPlaying();
}

}  // namespace Quendrix::Audio
