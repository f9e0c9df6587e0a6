/*
 * Serves the play and stop requests of the audio events by handing them to slots. The first frame
 * creates the sources and slots and subscribes to the events; from then on requests arrive through
 * those subscriptions or by direct call. A play scans the slots from index 0, and the index it
 * returns can later be used to stop just that slot.
 */
#include "Quendrix/Scripts/Audio/SoundManager.h"

#include "Quendrix/Scripts/DataAssets/AudioEvent.h"
#include "Quendrix/Scripts/DataAssets/PrefsToggle.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Random.h"
#include "platform/scene/Links.h"
#include "platform/scene/SceneObject.h"

namespace Quendrix::Audio {

namespace {
// The casts select one overload of Stop each, since the bare name is ambiguous as a template
// argument.
constexpr auto kStopEvent = static_cast<void (SoundManager::*)(DataAssets::AudioEvent*)>(&SoundManager::Stop);
constexpr auto kStopSlot = static_cast<void (SoundManager::*)(DataAssets::AudioEvent*, int32_t)>(&SoundManager::Stop);
}  // namespace

int32_t SoundManager::Play(AudioEvent* sound) {
  // Checked before the setting, so a request without a sound still stops everything while sound is
  // off.
  if (!sound) {
    StopAll();
    return -1;
  }
  if (!SoundOn->On()) return -1;

  // A singular event that is still playing keeps its running copy; the new request is refused, not
  // restarted.
  if (sound->Singular && IsPlaying(sound)) return -1;
  int32_t index = -1;
  AudioSlot* slot = FirstAvailableSlot(index);
  if (!slot) return -1;
  slot->Play(sound, _pitchOffsets);
  return index;
}

void SoundManager::Stop(AudioEvent* sound, int32_t slotIndex) {
  if (slotIndex < 0 || size_t(slotIndex) >= _audioSlots.size()) return;
  AudioSlot& slot = _audioSlots[size_t(slotIndex)];
  // The slot may have been reused since the index was handed out; this check keeps an old index
  // from stopping another sound.
  if (slot.IsAudioEvent(sound)) slot.Stop();
}

void SoundManager::Stop(AudioEvent* sound) {
  for (AudioSlot& slot : _audioSlots)
    if (slot.IsAudioEvent(sound)) slot.Stop();
}

void SoundManager::StopAll() {
  for (AudioSlot& slot : _audioSlots) slot.Stop();
}

bool SoundManager::IsPlaying(const AudioEvent* audioEvent) const {
  for (const AudioSlot& slot : _audioSlots)
    if (slot.IsPlaying(audioEvent)) return true;
  return false;
}

AudioSlot* SoundManager::FirstAvailableSlot(int32_t& index) {
  for (size_t i = 0; i < _audioSlots.size(); ++i) {
    if (_audioSlots[i].IsFree()) {
      index = int32_t(i);
      return &_audioSlots[i];
    }
  }
  index = -1;
  return nullptr;
}

void SoundManager::PlayRandomSound() {
  if (_audioEvents.empty()) return;
  Play(_audioEvents[size_t(platform::core::Random::Shared().Range(0, int(_audioEvents.size())))]);
}

void SoundManager::SetEvents() {
  for (AudioEvent* e : _audioEvents) {
    if (!e) continue;
    e->Pitch = 1;
    e->PitchMaxOffset = 0.1f;
    e->RandomPitchOffset = true;
  }
}

void SoundManager::OnFirstFrame() {
  // A negative maximum counts as 0; cast to size_t it would become a huge reservation.
  const int32_t count = MaxAudioSlots > 0 ? MaxAudioSlots : 0;
  _audioSlots.reserve(size_t(count));
  // One subscription per source and three per event: 10 slots and 4 events reserve 22.
  _subscriptions.reserve(size_t(count) + 3 * _audioEvents.size());
  for (int32_t i = 0; i < count; ++i) {
    auto& source = Object().AddComponent<platform::audio::AudioSource>();
    _subscriptions.push_back(source.OnSourceDestroyed.Subscribe<&SoundManager::SourceDestroyed>(this));
    _audioSlots.emplace_back(&source);
  }
  for (AudioEvent* e : _audioEvents) {
    if (!e) continue;
    _subscriptions.push_back(e->OnPlay.template Subscribe<&SoundManager::Play>(this));
    _subscriptions.push_back(e->OnStop.template Subscribe<kStopEvent>(this));
    _subscriptions.push_back(e->OnStopByIndex.template Subscribe<kStopSlot>(this));
  }
}

void SoundManager::SourceDestroyed(platform::audio::AudioSource* source) {
  // The slot stays in the list, so the indices already handed out for other slots remain valid.
  for (AudioSlot& slot : _audioSlots)
    if (slot.Source() == source) slot.ForgetSource();
}

void SoundManager::DeclareLinks(platform::scene::Links& links) const { links.Required("SoundOn", SoundOn); }

}  // namespace Quendrix::Audio
