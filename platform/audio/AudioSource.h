#pragma once
// A sound source on a scene object: a clip with loop, pitch, volume and mute,
// played now or after a delay of real time. By default it is not positional
// (heard at the listener); a positional source is heard from its object.
// Playing and ending are tracked by the engine's AudioSystem, so IsPlaying()
// ends when the clip would have ended, with or without an output device.
#include "platform/audio/Voice.h"
#include "platform/core/CallbackList.h"
#include "platform/scene/SceneComponent.h"

namespace platform::audio {

class AudioClip;
class AudioSystem;

class AudioSource : public scene::SceneComponent {
 public:
  ~AudioSource() override;

  const AudioClip* Clip() const { return voice_.clip; }
  // Takes effect at the next Play.
  void SetClip(const AudioClip* clip) { voice_.clip = clip; }
  bool Loop() const { return voice_.loop; }
  void SetLoop(bool loop);
  float Pitch() const { return voice_.pitch; }
  void SetPitch(float pitch);
  float Volume() const { return voice_.volume; }
  void SetVolume(float volume);
  bool Mute() const { return voice_.mute; }
  void SetMute(bool mute);
  bool Spatial() const { return voice_.spatial; }
  void SetSpatial(bool spatial);

  // Starts the clip from its beginning (restarting it if it plays).
  void Play() { PlayDelayed(0); }
  // Starts the clip after `seconds` of real time; it counts as playing while it waits.
  void PlayDelayed(float seconds);
  void Stop();
  bool IsPlaying() const { return voice_.state != Voice::State::Stopped; }
  // Seconds into the clip.
  float Time() const { return float(voice_.time); }

  void OnUpdate() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Called once when the source goes, so holders of a pointer to it can drop it.
  core::CallbackList<void(AudioSource*)> OnSourceDestroyed;

 private:
  void Changed();
  void Gone();

  Voice voice_;
  AudioSystem* system_ = nullptr;
  bool warnedNoSystem_ = false;
  bool gone_ = false;
};

}  // namespace platform::audio
