#pragma once
// Backend without output (headless runs, tests, --mute, no device).
// Implements: everything as no-ops; the audio system still keeps each
// voice's state and timing, so sounds start, end and loop as with a device.
#include "platform/audio/AudioBackend.h"

namespace platform::audio {

class NullAudioBackend final : public AudioBackend {
 public:
  const char* Name() const override { return "null"; }
  int Start(const Voice&) override { return -1; }
  void Update(const Voice&) override {}
  void Stop(const Voice&) override {}
  void SetListener(const core::Vec3&, float) override {}
};

}  // namespace platform::audio
