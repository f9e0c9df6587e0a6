#pragma once
// The engine's audio: it owns the backend (OpenAL when a device opens,
// otherwise the null backend), advances every playing voice by real time each
// frame, plays one-shots at a point from a fixed pool, and keeps the listener
// and the master gain: silent when muted or while the application is in the
// background (its window unfocused or hidden), heard again when it comes back.
// Sources register their voices while they play; once the lists have their
// reserved size a frame allocates nothing.
#include <memory>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/Voice.h"
#include "platform/scene/Engine.h"

namespace platform::audio {

struct AudioSystemSettings {
  // No device is opened (headless runs, tests, --mute).
  bool forceNull = false;
  // Voices for PlayClipAtPoint.
  int oneShotVoices = 16;
  // Voices playing at once that are tracked without growing a list.
  int reservedVoices = 128;
  // Distance up to which a positional voice is heard at full volume.
  float referenceDistance = 10;
};

class AudioSystem : public scene::EngineSystem {
 public:
  explicit AudioSystem(const AudioSystemSettings& settings = {});
  ~AudioSystem() override;

  const char* BackendName() const { return backend_->Name(); }

  // Plays `clip` once at a world position; false when every one-shot voice is busy.
  bool PlayClipAtPoint(const AudioClip* clip, const core::Vec3& position, float volume = 1);
  // One-shot voices playing now.
  int OneShotsPlaying() const;
  // Voices playing or waiting to start, sources and one-shots together.
  int ActiveVoiceCount() const { return int(active_.size()); }

  const core::Vec3& ListenerPosition() const { return listener_; }
  void SetListenerPosition(const core::Vec3& position);
  bool MasterMute() const { return masterMute_; }
  void SetMasterMute(bool mute);
  // The application went to the background (true) or came back; voices go on
  // playing unheard meanwhile.
  void SetInBackground(bool inBackground);
  bool InBackground() const { return inBackground_; }
  // The gain every voice is heard with: 0 when muted or in the background, else 1.
  float MasterGain() const { return masterMute_ || inBackground_ ? 0.0f : 1.0f; }

  // Voice control for sources: start now or after `delay` seconds of real time, stop.
  void Start(Voice& voice, double delay);
  void Stop(Voice& voice);
  // Settings of `voice` changed; they reach the backend at the end of the frame.
  void MarkDirty(Voice& voice) { voice.dirty = true; }

  void OnFrameStart(scene::Engine& engine) override;
  void OnFrameEnd(scene::Engine& engine) override;

 private:
  void Advance(Voice& voice, double dt);
  void Activate(Voice& voice);
  void Deactivate(Voice& voice);
  void StartAudible(Voice& voice);

  std::unique_ptr<AudioBackend> backend_;
  AudioSystemSettings settings_;
  std::vector<Voice*> active_;
  std::vector<Voice> oneShots_;
  core::Vec3 listener_{0, 0, 0};
  bool masterMute_ = false;
  bool inBackground_ = false;
};

}  // namespace platform::audio
