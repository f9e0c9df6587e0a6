#pragma once
#include <cstdint>

#include "Quendrix/Scripts/DataAssets/GameEvent.h"
#include "platform/core/CallbackList.h"

namespace platform::audio {
class AudioClip;
}

namespace Quendrix::DataAssets {

// One playable sound: clip, volume, pitch, loop, delay and whether only one
// copy may play. Playing raises the event and forwards the request to the
// sound managers that subscribed; the event itself plays nothing.
class AudioEvent : public GameEvent {
 public:
  platform::audio::AudioClip* Clip = nullptr;
  bool Singular = false;
  bool Loop = false;
  float Delay = 0;  // seconds
  float Pitch = 1;
  float Volume = 1;
  bool RandomPitchOffset = false;
  float PitchMaxOffset = 0.5f;

  // Filled by the sound managers at run time. OnPlay returns the play index
  // (the slot that started the sound) or -1.
  platform::core::CallbackList<int32_t(AudioEvent*)> OnPlay;
  platform::core::CallbackList<void(AudioEvent*)> OnStop;
  platform::core::CallbackList<void(AudioEvent*, int32_t)> OnStopByIndex;

  // Raises the event, then asks the OnPlay subscribers; the last one's play
  // index, or -1 without subscribers.
  int32_t Play();
  // Play() for authored callback lists, which take no result.
  void PlaySound() { Play(); }
  // Every slot holding this event stops.
  void Stop() { OnStop.Invoke(this); }
  // Only the slot `playIndex` stops, if it still holds this event.
  void Stop(int32_t playIndex) { OnStopByIndex.Invoke(this, playIndex); }
  // Pitch, plus a fresh uniform offset in [-PitchMaxOffset, +PitchMaxOffset] when RandomPitchOffset is set.
  float GetPitch() const;
  // Authoring aid: plays Clip once at the origin through the engine's audio
  // system, outside the sound managers and ignoring every other field.
  void Test();
};

}  // namespace Quendrix::DataAssets
