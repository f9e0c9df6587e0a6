#pragma once
// Backend on an OpenAL output device.
// Implements: a fixed set of sources used as channels, one buffer per clip
// made on first play and owned here, non-positional voices relative to the
// listener, positional ones with an inverse-distance roll-off, listener
// position and gain (the master mute).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"

namespace platform::audio {

class OpenAlBackend final : public AudioBackend {
 public:
  // Opens the default device; nullptr (with the reason logged) when there is none.
  static std::unique_ptr<OpenAlBackend> Open(float referenceDistance);
  ~OpenAlBackend() override;

  const std::string& DeviceName() const { return deviceName_; }
  const char* Name() const override { return "OpenAL"; }
  int Start(const Voice& voice) override;
  void Update(const Voice& voice) override;
  void Stop(const Voice& voice) override;
  void SetListener(const core::Vec3& position, float gain) override;

  int ChannelCount() const { return int(sources_.size()); }
  int BufferCount() const { return int(buffers_.size()); }

 private:
  struct Buffer {
    uint64_t revision;
    unsigned id;
  };
  OpenAlBackend() = default;
  // The buffer of the clip, made on first use; 0 when the clip cannot be played.
  unsigned BufferFor(const AudioClip& clip);
  void Apply(unsigned source, const Voice& voice);

  void* device_ = nullptr;
  void* context_ = nullptr;
  std::string deviceName_;
  float referenceDistance_ = 10;
  std::vector<unsigned> sources_;
  std::vector<bool> busy_;
  std::vector<Buffer> buffers_;
};

}  // namespace platform::audio
