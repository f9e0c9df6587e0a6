#pragma once
// A sound as 16-bit PCM samples in memory (mono or stereo), kept as a data
// asset so that sound events and sources can point at it. It holds CPU data
// only: the audio backend makes its own buffers from it when it first plays
// it, so a clip may be loaded before the device opens and outlive it.
// A clip that failed to load is empty and plays as silence of no length.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/Wav.h"
#include "platform/scene/DataAsset.h"

namespace platform::audio {

class AudioClip : public scene::DataAsset {
 public:
  AudioClip();

  // Loads a 16-bit PCM WAV file. On failure logs one line naming the file and
  // the reason, empties the clip and returns false.
  bool LoadWav(const std::string& path);
  // The same from bytes in memory; `sourceName` names them in the log line.
  bool LoadWav(std::span<const uint8_t> bytes, std::string_view sourceName);
  void SetPcm(PcmData pcm);

  int Channels() const { return pcm_.channels; }
  int SampleRate() const { return pcm_.sampleRate; }
  size_t FrameCount() const { return pcm_.samples.size() / size_t(pcm_.channels); }
  // Length in seconds at pitch 1.
  float Length() const { return float(double(FrameCount()) / pcm_.sampleRate); }
  bool Empty() const { return pcm_.samples.empty(); }
  std::span<const int16_t> Samples() const { return pcm_.samples; }

  // Changes whenever the samples change; unique across all clips of the run,
  // so a backend can key its buffers on it.
  uint64_t Revision() const { return revision_; }

 private:
  void Fail(std::string_view sourceName, std::string_view reason);

  PcmData pcm_;
  uint64_t revision_;
};

}  // namespace platform::audio
