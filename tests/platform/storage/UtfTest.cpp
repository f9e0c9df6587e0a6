/*
 * Checks the conversions between UTF-32 text and its UTF-8 and little-endian UTF-32 bytes. Valid
 * text must survive the round trip, while damaged bytes and values that are no Unicode scalar
 * values turn into replacement characters without ending the conversion.
 */
#include <gtest/gtest.h>

#include "platform/storage/Utf.h"

namespace platform::storage {
namespace {

constexpr char32_t R = kReplacementCharacter;

TEST(Utf8, RoundTripsEveryLengthOfSequence) {
  // Covers sequences of 1, 2, 2, 3, 4 and 4 bytes; the last character, U+10FFFF, is the highest
  // there is.
  const std::u32string text = U"a\u00e9\u0416\u4e2d\U0001F9DF\U0010FFFF";
  EXPECT_EQ(EncodeUtf8(text), "a\xC3\xA9\xD0\x96\xE4\xB8\xAD\xF0\x9F\xA7\x9F\xF4\x8F\xBF\xBF");
  EXPECT_EQ(DecodeUtf8(EncodeUtf8(text)), text);
}

TEST(Utf8, InvalidSequencesDecodeToReplacement) {
  struct Case {
    const char* name;
    std::string bytes;
    std::u32string expected;
  };
  // A valid start that breaks off gives one replacement for all its bytes, so E4 B8 yields one.
  // Bytes that cannot belong together count singly: A0 may not follow ED, so ED A0 80 yields
  // three.
  const Case cases[] = {
      {"lone continuation", "a\x80z", {U'a', R, U'z'}},
      {"truncated at end", "a\xE4\xB8", {U'a', R}},
      {"truncated before ascii", "\xE4\xB8z", {R, U'z'}},
      {"overlong two bytes", "\xC0\xAF", {R, R}},
      {"overlong three bytes", "\xE0\x80\xAF", {R, R, R}},
      {"surrogate", "\xED\xA0\x80", {R, R, R}},
      {"above U+10FFFF", "\xF4\x90\x80\x80", {R, R, R, R}},
      {"invalid lead byte", "\xFF\xFE", {R, R}},
      {"embedded nul kept", std::string("a\0b", 3), {U'a', U'\0', U'b'}},
  };
  for (const Case& c : cases) EXPECT_EQ(DecodeUtf8(c.bytes), c.expected) << c.name;
}

TEST(Utf8, EncodingReplacesNonScalarValues) {
  EXPECT_EQ(EncodeUtf8(std::u32string{U'a', char32_t(0xD800), char32_t(0x110000)}), "a\xEF\xBF\xBD\xEF\xBF\xBD");
  EXPECT_EQ(SanitizeUtf8("ok\xC3"), "ok\xEF\xBF\xBD");
}

TEST(Utf32Le, RoundTripsAndIsLittleEndian) {
  const std::u32string text = U"r\U0001F9DF";
  const std::vector<uint8_t> bytes = EncodeUtf32Le(text);
  // U+1F9DF is 0x0001F9DF, stored lowest byte first as DF F9 01 00.
  EXPECT_EQ(bytes, (std::vector<uint8_t>{'r', 0, 0, 0, 0xDF, 0xF9, 0x01, 0x00}));
  EXPECT_EQ(DecodeUtf32Le(bytes), text);
}

TEST(Utf32Le, DamagedInputDecodesSafely) {
  // A surrogate, a value above U+10FFFF, a negative-looking value and three stray bytes.
  const std::vector<uint8_t> bytes = {0x00, 0xD8, 0, 0, 0x00, 0x00, 0x11, 0, 0xFF, 0xFF, 0xFF, 0xFF, 'a', 0, 0};
  // Fifteen bytes make three whole units, each invalid, and a rest of three bytes that gives one
  // replacement in all.
  EXPECT_EQ(DecodeUtf32Le(bytes), (std::u32string{R, R, R, R}));
  EXPECT_EQ(DecodeUtf32Le({}), U"");
  EXPECT_EQ(EncodeUtf32Le(std::u32string{char32_t(0xDFFF)}), (std::vector<uint8_t>{0xFD, 0xFF, 0, 0}));
}

}  // namespace
}  // namespace platform::storage
