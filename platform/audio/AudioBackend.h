#pragma once
// What the audio system needs from an output: channels that play a voice's
// clip with its settings, and a listener. The system keeps every voice's
// state and timing itself; a backend only makes it audible.
#include "platform/audio/Voice.h"

namespace platform::audio {

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual const char* Name() const = 0;
  // Starts `voice` from `voice.time` on a free channel and returns the channel, or -1 when none is free.
  virtual int Start(const Voice& voice) = 0;
  // Hands changed settings (volume, pitch, loop, mute, position) of a started voice to its channel.
  virtual void Update(const Voice& voice) = 0;
  // Silences the voice's channel and frees it.
  virtual void Stop(const Voice& voice) = 0;
  virtual void SetListener(const core::Vec3& position, float gain) = 0;
};

}  // namespace platform::audio
