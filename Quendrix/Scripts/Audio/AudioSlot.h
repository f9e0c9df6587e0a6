#pragma once
// One sound slot of a SoundManager: an audio source and the sound event last
// started on it. The event is kept after the sound ends, so a stop by slot
// index only reaches the slot while it still holds that event.
namespace platform::audio {
class AudioSource;
}
namespace platform::core {
class Random;
}

namespace Quendrix::DataAssets {
class AudioEvent;
}

namespace Quendrix::Audio {

class AudioSlot {
 public:
  using AudioEvent = DataAssets::AudioEvent;

  explicit AudioSlot(platform::audio::AudioSource* source) : _audioSource(source) {}

  // Never used, or its source exists and is not playing.
  bool IsFree() const;
  bool IsAudioEvent(const AudioEvent* audioEvent) const;
  // Records the event and starts its clip with the event's loop, pitch, volume and delay; a random pitch offset
  // is drawn from `pitchOffsets`.
  void Play(AudioEvent* audioEvent, platform::core::Random& pitchOffsets);
  void Stop();
  bool IsPlaying(const AudioEvent* audioEvent) const;

  // The source is gone (destroyed with its object); the slot stays, silent.
  void ForgetSource() { _audioSource = nullptr; }
  platform::audio::AudioSource* Source() const { return _audioSource; }

 private:
  AudioEvent* _audioEvent = nullptr;
  platform::audio::AudioSource* _audioSource;
};

}  // namespace Quendrix::Audio
