/*
 * Fills a clip from a WAV file, from bytes or from ready samples, and gives each change of content
 * a new revision. The file overload passes its bytes to the memory overload, which ends in SetPcm
 * or Fail.
 */
#include "platform/audio/AudioClip.h"

#include <atomic>
#include <fstream>
#include <iterator>

#include "platform/core/Log.h"

namespace platform::audio {

namespace {
// Atomic, so clips changed on different threads still get distinct numbers.
uint64_t NextRevision() {
  static std::atomic<uint64_t> counter{0};
  return ++counter;
}
}  // namespace

AudioClip::AudioClip() : revision_(NextRevision()) {}

bool AudioClip::LoadWav(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    Fail(path, "cannot open the file");
    return false;
  }
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  return LoadWav(bytes, path);
}

bool AudioClip::LoadWav(std::span<const uint8_t> bytes, std::string_view sourceName) {
  PcmData pcm;
  std::string error;
  if (!DecodeWav(bytes, pcm, error)) {
    Fail(sourceName, error);
    return false;
  }
  SetPcm(std::move(pcm));
  return true;
}

void AudioClip::SetPcm(PcmData pcm) {
  pcm_ = std::move(pcm);
  // FrameCount divides by the channel count and Length by the rate, so neither may be zero.
  if (pcm_.channels < 1) pcm_.channels = 1;
  if (pcm_.sampleRate < 1) pcm_.sampleRate = 22050;
  revision_ = NextRevision();
}

void AudioClip::Fail(std::string_view sourceName, std::string_view reason) {
  core::Log::Warn("AudioClip: cannot load " + std::string(sourceName) + ": " + std::string(reason) +
                  "; the clip stays silent");
  pcm_.samples.clear();
  revision_ = NextRevision();
}

}  // namespace platform::audio
