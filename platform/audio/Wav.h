#pragma once
// 16-bit PCM in RIFF WAVE form: decoding with a reason for every rejected
// file, and encoding for the tools that write the game's sounds.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace platform::audio {

// Interleaved 16-bit samples.
struct PcmData {
  int channels = 1;
  int sampleRate = 22050;
  std::vector<int16_t> samples;
};

// Decodes a RIFF WAVE file of 16-bit PCM, mono or stereo. On failure returns
// false, leaves `out` untouched and says why in `error`.
bool DecodeWav(std::span<const uint8_t> bytes, PcmData& out, std::string& error);

std::vector<uint8_t> EncodeWav(const PcmData& pcm);

// Writes the file through a temporary file in the same folder renamed into place.
bool WriteWavFile(const std::string& path, const PcmData& pcm, std::string& error);

}  // namespace platform::audio
