/*
 * Converts text between UTF-8, UTF-32 little-endian bytes and code points. One walker decodes
 * UTF-8 for both DecodeUtf8 and SanitizeUtf8, and AppendUtf8 does the encoding for both EncodeUtf8
 * and SanitizeUtf8, so decoding and encoding share the same handling of bad input wherever they
 * are used.
 */
#include "platform/storage/Utf.h"

namespace platform::storage {

namespace {

template <typename Emit>
void WalkUtf8(std::string_view s, Emit&& emit) {
  const size_t n = s.size();
  size_t i = 0;
  while (i < n) {
    const auto b0 = static_cast<uint8_t>(s[i]);
    if (b0 < 0x80) {
      emit(char32_t(b0));
      ++i;
      continue;
    }
    size_t length = 0;
    char32_t cp = 0;
    // The allowed range of the second byte excludes overlong forms, surrogates and values above U+10FFFF.
    uint8_t lo = 0x80, hi = 0xBF;
    // C0 and C1 could only begin overlong forms, so they fall to the last branch with stray
    // continuation bytes and F5 to FF.
    if (b0 >= 0xC2 && b0 <= 0xDF) {
      length = 2;
      cp = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
      length = 3;
      cp = b0 & 0x0F;
      if (b0 == 0xE0) lo = 0xA0;
      if (b0 == 0xED) hi = 0x9F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
      length = 4;
      cp = b0 & 0x07;
      if (b0 == 0xF0) lo = 0x90;
      if (b0 == 0xF4) hi = 0x8F;
    } else {
      emit(kReplacementCharacter);
      ++i;
      continue;
    }
    // Counts the bytes accepted so far, the lead byte included; it reaches the full length only
    // for a complete sequence.
    size_t j = 1;
    for (; j < length && i + j < n; ++j) {
      const auto b = static_cast<uint8_t>(s[i + j]);
      if (b < lo || b > hi) break;
      // Each byte adds six bits: E2 82 AC goes 2, 0x82, 0x20AC.
      cp = (cp << 6) | (b & 0x3F);
      // The narrowed range applies to the second byte only.
      lo = 0x80;
      hi = 0xBF;
    }
    emit(j == length ? cp : kReplacementCharacter);
    // The byte that broke the sequence is not consumed: E2 82 41 gives one U+FFFD and then 'A'.
    i += j;
  }
}

}  // namespace

std::u32string DecodeUtf8(std::string_view bytes) {
  std::u32string out;
  // A byte yields at most one character, so this never has to grow.
  out.reserve(bytes.size());
  WalkUtf8(bytes, [&](char32_t c) { out.push_back(c); });
  return out;
}

void AppendUtf8(std::string& out, char32_t c) {
  if (!IsScalarValue(c)) c = kReplacementCharacter;
  if (c < 0x80) {
    out.push_back(char(c));
  } else if (c < 0x800) {
    out.push_back(char(0xC0 | (c >> 6)));
    out.push_back(char(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(char(0xE0 | (c >> 12)));
    out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(char(0x80 | (c & 0x3F)));
  } else {
    out.push_back(char(0xF0 | (c >> 18)));
    out.push_back(char(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(char(0x80 | (c & 0x3F)));
  }
}

std::string EncodeUtf8(std::u32string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char32_t c : text) AppendUtf8(out, c);
  return out;
}

std::string SanitizeUtf8(std::string_view bytes) {
  std::string out;
  // Only a first guess: a single bad byte becomes the three bytes of U+FFFD.
  out.reserve(bytes.size());
  WalkUtf8(bytes, [&](char32_t c) { AppendUtf8(out, c); });
  return out;
}

std::vector<uint8_t> EncodeUtf32Le(std::u32string_view text) {
  std::vector<uint8_t> out;
  out.reserve(text.size() * 4);
  for (char32_t c : text) {
    if (!IsScalarValue(c)) c = kReplacementCharacter;
    // Lowest byte first: U+20AC becomes AC 20 00 00.
    for (int shift = 0; shift < 32; shift += 8) out.push_back(uint8_t(c >> shift));
  }
  return out;
}

std::u32string DecodeUtf32Le(std::span<const uint8_t> bytes) {
  std::u32string out;
  // The extra one leaves room for the U+FFFD of an incomplete last group.
  out.reserve(bytes.size() / 4 + 1);
  size_t i = 0;
  for (; i + 4 <= bytes.size(); i += 4) {
    const char32_t c =
        char32_t(bytes[i]) | char32_t(bytes[i + 1]) << 8 | char32_t(bytes[i + 2]) << 16 | char32_t(bytes[i + 3]) << 24;
    out.push_back(IsScalarValue(c) ? c : kReplacementCharacter);
  }
  if (i < bytes.size()) out.push_back(kReplacementCharacter);
  return out;
}

}  // namespace platform::storage
