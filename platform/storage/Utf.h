#pragma once
// UTF-8 and UTF-32 little-endian text encodings. Decoding never fails: every
// invalid sequence, and every value that is not a Unicode scalar value
// (surrogates, anything above U+10FFFF), becomes U+FFFD.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform::storage {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// A code point that may appear in well-formed text: not a surrogate and at most U+10FFFF.
constexpr bool IsScalarValue(char32_t c) { return c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF); }

// Each maximal ill-formed subsequence decodes to one U+FFFD.
std::u32string DecodeUtf8(std::string_view bytes);
// Non-scalar values are written as U+FFFD.
std::string EncodeUtf8(std::u32string_view text);
void AppendUtf8(std::string& out, char32_t c);
// `bytes` with every invalid sequence replaced by U+FFFD.
std::string SanitizeUtf8(std::string_view bytes);

// Four bytes per character, no byte-order mark; non-scalar values are written as U+FFFD.
std::vector<uint8_t> EncodeUtf32Le(std::u32string_view text);
// A trailing group of fewer than four bytes decodes to one U+FFFD.
std::u32string DecodeUtf32Le(std::span<const uint8_t> bytes);

}  // namespace platform::storage
