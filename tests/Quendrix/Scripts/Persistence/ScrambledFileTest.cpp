/*
 * Checks the byte container that hides saved text: a key byte, a four-byte little-endian payload
 * length, then UTF-32 text with each byte XORed with the key. Scramble is compared byte by byte,
 * while the reader gets hand-built containers with other keys, bad lengths and damaged text.
 */
#include <gtest/gtest.h>

#include "Quendrix/Scripts/Persistence/ScrambledFile.h"

namespace Quendrix::Persistence {
namespace {

std::vector<uint8_t> Container(uint8_t key, int32_t length, std::vector<uint8_t> payload) {
  std::vector<uint8_t> file = {key};
  // Emits the lowest byte first; the cast to unsigned lets negative lengths be written as their
  // bit pattern.
  for (int shift = 0; shift < 32; shift += 8) file.push_back(uint8_t(uint32_t(length) >> shift));
  for (uint8_t b : payload) file.push_back(b ^ key);
  return file;
}

TEST(ScrambledFile, LayoutIsKeyLengthAndXoredUtf32) {
  const std::vector<uint8_t> file = ScrambledFile::Scramble("<r>\xD0\x96</r>");
  // The text has eight characters, three before the two-byte one and four after it, so the payload
  // is 32 bytes.
  ASSERT_EQ(file.size(), 5u + 8 * 4);
  EXPECT_EQ(file[0], ScrambledFile::kKey);
  EXPECT_EQ(file[1], 32);
  EXPECT_EQ(file[2] | file[3] | file[4], 0);
  EXPECT_EQ(file[5], '<' ^ ScrambledFile::kKey);
  EXPECT_EQ(file[6], ScrambledFile::kKey);
  EXPECT_EQ(file[5 + 3 * 4], 0x16 ^ ScrambledFile::kKey);  // U+0416
  EXPECT_EQ(file[5 + 3 * 4 + 1], 0x04 ^ ScrambledFile::kKey);
  EXPECT_EQ(ScrambledFile::Unscramble(file), "<r>\xD0\x96</r>");
}

TEST(ScrambledFile, ReaderTakesTheKeyFromTheFileAndIgnoresTrailingBytes) {
  std::vector<uint8_t> file = Container(0x3C, 8, {'o', 0, 0, 0, 'k', 0, 0, 0});
  file.push_back(0x99);
  EXPECT_EQ(ScrambledFile::Unscramble(file), "ok");
  EXPECT_EQ(ScrambledFile::Unscramble(Container(0, 0, {})), "");
}

TEST(ScrambledFile, HeadersThatDoNotFitTheFileAreRefused) {
  struct Case {
    const char* name;
    std::vector<uint8_t> file;
  };
  const Case cases[] = {
      {"empty", {}},
      {"shorter than the header", {ScrambledFile::kKey, 4, 0, 0}},
      {"negative length", Container(1, -4, {'a', 0, 0, 0})},
      {"most negative length", Container(1, INT32_MIN, {})},
      {"length past the end", Container(1, 12, {'a', 0, 0, 0})},
      {"huge length", Container(1, INT32_MAX, {'a', 0, 0, 0})},
  };
  // A refusal is an empty result, distinct from the empty string that a valid zero length gives.
  for (const Case& c : cases) EXPECT_FALSE(ScrambledFile::Unscramble(c.file)) << c.name;
}

TEST(ScrambledFile, DamagedPayloadsDecodeWithReplacementCharacters) {
  // A surrogate, a value above U+10FFFF and two bytes of a character cut short.
  const auto file = Container(7, 10, {0x00, 0xD8, 0, 0, 0, 0, 0x20, 0, 'x', 0});
  EXPECT_EQ(ScrambledFile::Unscramble(file), "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");
}

}  // namespace
}  // namespace Quendrix::Persistence
