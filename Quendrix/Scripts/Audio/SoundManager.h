#pragma once
// Plays the sound events it serves on a fixed set of slots (audio sources on
// its own object), always on the lowest free one. A request that finds no
// free slot is dropped; nothing playing is cut off. The sound setting refuses
// new sounds while off. The slots and the subscriptions to the events are made
// on the first frame and the subscriptions are removed when the manager goes,
// since the events outlive it.
#include <cstdint>
#include <vector>

#include "Quendrix/Scripts/Audio/AudioSlot.h"
#include "platform/core/Random.h"
#include "platform/core/Subscription.h"
#include "platform/scene/SceneComponent.h"

namespace Quendrix::DataAssets {
class PrefsToggle;
}

namespace Quendrix::Audio {

class SoundManager : public platform::scene::SceneComponent {
 public:
  using AudioEvent = DataAssets::AudioEvent;

  // Authored.
  DataAssets::PrefsToggle* SoundOn = nullptr;

  void DeclareLinks(platform::scene::Links& links) const override;
  int32_t MaxAudioSlots = 10;
  void SetAudioEvents(std::vector<AudioEvent*> events) { _audioEvents = std::move(events); }
  const std::vector<AudioEvent*>& AudioEvents() const { return _audioEvents; }

  // The slot index the sound started on, or -1. No sound (none) stops every slot.
  int32_t Play(AudioEvent* sound);
  // Stops slot `slotIndex` if it was last started with `sound`.
  void Stop(AudioEvent* sound, int32_t slotIndex);
  // Stops every slot last started with `sound`.
  void Stop(AudioEvent* sound);
  void StopAll();
  bool IsPlaying(const AudioEvent* audioEvent) const;
  // The lowest free slot and its index; nullptr and -1 when every slot is busy.
  AudioSlot* FirstAvailableSlot(int32_t& index);
  // Plays one of the served events, chosen uniformly; nothing without events.
  void PlayRandomSound();
  // Authoring step: every served event gets pitch 1 with a random offset of up to 0.1.
  void SetEvents();

  const std::vector<AudioSlot>& Slots() const { return _audioSlots; }

  void OnFirstFrame() override;

 private:
  void SourceDestroyed(platform::audio::AudioSource* source);

  std::vector<AudioSlot> _audioSlots;
  std::vector<AudioEvent*> _audioEvents;
  // To every slot's source and every served event, made on the first frame.
  std::vector<platform::core::Subscription> _subscriptions;
  // The pitch offsets' own generator: whether a sound starts depends on the sound setting and on how long
  // earlier sounds play, so drawing from the game's generator would let them change the game.
  platform::core::Random _pitchOffsets;
};

}  // namespace Quendrix::Audio
