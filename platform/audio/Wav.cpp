/*
 * Turns RIFF WAVE bytes into samples and back. DecodeWav walks the chunks from offset 12, takes
 * the layout from the format chunk and returns at the first data chunk, stepping over unknown
 * ones. It writes to the output only after every check has passed. Numbers are put together byte
 * by byte, so the result does not depend on the machine's byte order.
 */
#include "platform/audio/Wav.h"

#include "platform/core/FileReplace.h"

namespace platform::audio {

namespace {

// Widening before the shifts keeps a top byte of 128 or more out of the sign bit of int. The bytes
// 44 AC 00 00 in hex give 44100.
uint32_t U32(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t U16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }
bool Tag(const uint8_t* p, const char* tag) {
  return p[0] == tag[0] && p[1] == tag[1] && p[2] == tag[2] && p[3] == tag[3];
}

void Put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
}
void Put16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(uint8_t(v));
  out.push_back(uint8_t(v >> 8));
}
void PutTag(std::vector<uint8_t>& out, const char* tag) {
  for (int i = 0; i < 4; ++i) out.push_back(uint8_t(tag[i]));
}

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatExtensible = 0xFFFE;
constexpr uint32_t kMaxSampleRate = 384000;

}  // namespace

bool DecodeWav(std::span<const uint8_t> bytes, PcmData& out, std::string& error) {
  if (bytes.size() < 12 || !Tag(bytes.data(), "RIFF") || !Tag(bytes.data() + 8, "WAVE")) {
    error = "not a RIFF WAVE file";
    return false;
  }
  bool haveFormat = false;
  int channels = 0;
  uint32_t sampleRate = 0;
  size_t pos = 12;
  while (pos + 8 <= bytes.size()) {
    const uint8_t* chunk = bytes.data() + pos;
    const uint32_t size = U32(chunk + 4);
    const size_t body = pos + 8;
    // Cannot wrap, as the loop condition keeps body within the input. Sizes read from the file are
    // compared with this before the chunk's body is read.
    const size_t available = bytes.size() - body;
    if (Tag(chunk, "fmt ")) {
      if (size < 16 || size > available) {
        error = "damaged format chunk";
        return false;
      }
      const uint8_t* f = chunk + 8;
      uint16_t format = U16(f);
      if (format == kFormatExtensible && size >= 40) format = U16(f + 24);  // sub-format GUID starts with the code
      channels = U16(f + 2);
      sampleRate = U32(f + 4);
      const uint16_t blockAlign = U16(f + 12);
      const uint16_t bits = U16(f + 14);
      if (format != kFormatPcm) {
        error = "unsupported encoding " + std::to_string(format) + " (only PCM is read)";
        return false;
      }
      if (bits != 16) {
        error = "unsupported sample size of " + std::to_string(bits) + " bits (only 16-bit is read)";
        return false;
      }
      if (channels != 1 && channels != 2) {
        error = "unsupported channel count " + std::to_string(channels);
        return false;
      }
      if (sampleRate == 0 || sampleRate > kMaxSampleRate) {
        error = "invalid sample rate " + std::to_string(sampleRate);
        return false;
      }
      // A frame is one 16-bit sample per channel, so only 2 for mono and 4 for stereo pass.
      if (blockAlign != channels * 2) {
        error = "inconsistent block alignment";
        return false;
      }
      haveFormat = true;
    } else if (Tag(chunk, "data")) {
      if (!haveFormat) {
        error = "data chunk before the format chunk";
        return false;
      }
      if (size > available) {
        error = "truncated data chunk (" + std::to_string(size) + " bytes announced, " + std::to_string(available) +
                " present)";
        return false;
      }
      // Rounds down to whole frames: 10 bytes of stereo give 2 frames, or 4 samples, and the last
      // 2 bytes are dropped.
      const size_t frames = size / size_t(channels * 2);
      out.channels = channels;
      out.sampleRate = int(sampleRate);
      out.samples.resize(frames * size_t(channels));
      const uint8_t* s = chunk + 8;
      for (size_t i = 0; i < out.samples.size(); ++i) out.samples[i] = int16_t(U16(s + 2 * i));
      return true;
    }
    if (size > available) break;
    // A 5-byte chunk at 36 has its body at 44 and the next header at 44 + 5 + 1 = 50.
    pos = body + size + (size & 1u);  // chunks are padded to an even size
  }
  error = haveFormat ? "no data chunk" : "no format chunk";
  return false;
}

std::vector<uint8_t> EncodeWav(const PcmData& pcm) {
  const uint32_t dataBytes = uint32_t(pcm.samples.size() * 2);
  std::vector<uint8_t> out;
  out.reserve(44 + dataBytes);
  PutTag(out, "RIFF");
  // This size leaves out the first 8 bytes of the 44-byte header. Two stereo frames make 8 data
  // bytes, so 44 is written here and the file has 52. Data of 16-bit samples has an even length
  // and needs no padding.
  Put32(out, 36 + dataBytes);
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  Put32(out, 16);
  Put16(out, kFormatPcm);
  Put16(out, uint16_t(pcm.channels));
  Put32(out, uint32_t(pcm.sampleRate));
  Put32(out, uint32_t(pcm.sampleRate * pcm.channels * 2));
  Put16(out, uint16_t(pcm.channels * 2));
  Put16(out, 16);
  PutTag(out, "data");
  Put32(out, dataBytes);
  for (int16_t s : pcm.samples) Put16(out, uint16_t(s));
  return out;
}

bool WriteWavFile(const std::string& path, const PcmData& pcm, std::string& error) {
  return core::ReplaceFile(path, EncodeWav(pcm), error);
}

}  // namespace platform::audio
