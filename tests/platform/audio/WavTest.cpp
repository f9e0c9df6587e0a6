/*
 * Tests the WAV codec in memory and then the loading of clips from disk. Tone makes a ramp of
 * known samples and EncodeWav turns it into bytes, which the tests decode as they are or after
 * editing them at fixed offsets. Those offsets rely on the encoder's plain layout: a 12-byte RIFF
 * header, the format chunk up to byte 36, then the data chunk. The clip tests also capture the
 * log, since that is where a failed load gives its reason.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/Wav.h"
#include "platform/core/Log.h"

namespace platform::audio {
namespace {

PcmData Tone(int channels, int frames) {
  PcmData pcm;
  pcm.channels = channels;
  pcm.sampleRate = 8000;
  // Neighbouring samples differ by 37, so a lost sample or swapped channels would show. Fifty
  // stereo frames run from -20000 to 99 * 37 - 20000 = -16337. Much longer tones wrap round in the
  // cast; the test using one looks only at its length.
  for (int i = 0; i < frames * channels; ++i) pcm.samples.push_back(int16_t(i * 37 - 20000));
  return pcm;
}

// WAV numbers are little-endian, so the low byte goes first; Set32 follows the same order.
void Set16(std::vector<uint8_t>& b, size_t at, uint16_t v) {
  b[at] = uint8_t(v);
  b[at + 1] = uint8_t(v >> 8);
}
void Set32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + size_t(i)] = uint8_t(v >> (8 * i));
}

TEST(Wav, EncodeThenDecodeGivesTheSamplesBack) {
  for (int channels : {1, 2}) {
    const PcmData in = Tone(channels, 50);
    PcmData out;
    std::string error;
    ASSERT_TRUE(DecodeWav(EncodeWav(in), out, error)) << error;
    EXPECT_EQ(out.channels, channels);
    EXPECT_EQ(out.sampleRate, 8000);
    EXPECT_EQ(out.samples, in.samples);
  }
}

TEST(Wav, SkipsOtherChunksIncludingOddSizedOnes) {
  std::vector<uint8_t> wav = EncodeWav(Tone(1, 4));
  // A 3-byte LIST chunk (padded to 4) between the format and the data chunk.
  const std::vector<uint8_t> list = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
  // Byte 36 is 12 of RIFF header plus 8 + 16 of format chunk. The inserted chunk says 3 bytes but
  // occupies 4, so a reader that skipped only 3 would look for the data chunk one byte early. The
  // RIFF size is not updated, and decoding must succeed all the same.
  wav.insert(wav.begin() + 36, list.begin(), list.end());
  PcmData out;
  std::string error;
  ASSERT_TRUE(DecodeWav(wav, out, error)) << error;
  EXPECT_EQ(out.samples, Tone(1, 4).samples);
}

TEST(Wav, RejectsWhatItCannotPlayWithAReason) {
  // Four mono samples make 8 data bytes, so cutting off 3 leaves a size field that claims more
  // than is there.
  const std::vector<uint8_t> good = EncodeWav(Tone(1, 4));
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* reason;
  };
  // Edits a fresh copy, so each case has one fault and its reason can be told apart. The offsets
  // are 8 for the form type, 12 and 16 for the format chunk's name and size, 20 for the encoding,
  // 22 for channels, 24 for the sample rate and 34 for bits per sample.
  auto with = [&](auto edit) {
    std::vector<uint8_t> b = good;
    edit(b);
    return b;
  };
  const std::vector<Case> cases = {
      {"empty", {}, "not a RIFF WAVE"},
      {"other container", with([](auto& b) { b[8] = 'A'; }), "not a RIFF WAVE"},
      {"float samples", with([](auto& b) { Set16(b, 20, 3); }), "unsupported encoding 3"},
      {"8-bit samples", with([](auto& b) { Set16(b, 34, 8); }), "8 bits"},
      {"three channels", with([](auto& b) { Set16(b, 22, 3); }), "channel count 3"},
      {"zero sample rate", with([](auto& b) { Set32(b, 24, 0); }), "invalid sample rate"},
      {"truncated data", with([](auto& b) { b.resize(b.size() - 3); }), "truncated data chunk"},
      {"header only", std::vector<uint8_t>(good.begin(), good.begin() + 36), "no data chunk"},
      {"no format", with([](auto& b) { b[12] = 'x'; }), "data chunk before the format chunk"},
      {"damaged format size", with([](auto& b) { Set32(b, 16, 1000); }), "damaged format chunk"},
  };
  for (const Case& c : cases) {
    PcmData out;
    std::string error;
    EXPECT_FALSE(DecodeWav(c.bytes, out, error)) << c.name;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
  }
}

class ClipLoading : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = core::Log::SetSink([this](std::string_view line) { lines_.emplace_back(line); });
    // The folder carries the test's name, so tests of this fixture running side by side do not
    // share files.
    dir_ = std::filesystem::temp_directory_path() /
           ("hl_wav_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override {
    core::Log::SetSink(previous_);
    std::filesystem::remove_all(dir_);
  }
  core::Log::Sink previous_;
  std::vector<std::string> lines_;
  std::filesystem::path dir_;
};

TEST_F(ClipLoading, ReadsAFileWrittenInPlace) {
  const std::string path = (dir_ / "tone.wav").string();
  std::string error;
  ASSERT_TRUE(WriteWavFile(path, Tone(2, 8000), error)) << error;
  EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
  AudioClip clip;
  ASSERT_TRUE(clip.LoadWav(path));
  EXPECT_EQ(clip.Channels(), 2);
  // Frames, not samples: the 16000 stereo samples are 8000 frames, or 1 s at 8000 Hz.
  EXPECT_EQ(clip.FrameCount(), 8000u);
  EXPECT_FLOAT_EQ(clip.Length(), 1.0f);
  EXPECT_TRUE(lines_.empty());
}

TEST_F(ClipLoading, AFailedLoadIsSilentAndNamesTheFile) {
  AudioClip clip;
  // The clip holds sound first, so the failed load is seen to empty it. Its revision must change
  // as well, so that a user comparing revisions notices.
  clip.SetPcm(Tone(1, 100));
  const uint64_t before = clip.Revision();
  const std::string missing = (dir_ / "missing.wav").string();
  EXPECT_FALSE(clip.LoadWav(missing));
  EXPECT_TRUE(clip.Empty());
  EXPECT_EQ(clip.Length(), 0.0f);
  EXPECT_NE(clip.Revision(), before);
  ASSERT_EQ(lines_.size(), 1u);
  EXPECT_NE(lines_[0].find(missing), std::string::npos) << lines_[0];

  // Starts like a RIFF file but ends before the form type at byte 8, so the length has to be
  // checked before that is read.
  const std::vector<uint8_t> junk = {'R', 'I', 'F', 'F', 0, 0};
  EXPECT_FALSE(clip.LoadWav(junk, "junk.wav"));
  ASSERT_EQ(lines_.size(), 2u);
  EXPECT_NE(lines_[1].find("junk.wav: not a RIFF WAVE file"), std::string::npos) << lines_[1];
}

}  // namespace
}  // namespace platform::audio
