/*
 * Trims a proposed name, then walks it one code point at a time and stops at the first that is
 * malformed, not printed or past the limit. The decoder moves the caller's index only when it
 * succeeds, so the loop ends at the end of the text or with a refusal. The limit counts code
 * points and not bytes, so an accepted name can take up to 96 bytes.
 */
#include "server/board/PlayerName.h"

#include <cstdint>

namespace board {

namespace {

// The next code point of valid UTF-8 (shortest form, no surrogates), or -1.
int32_t NextCodePoint(std::string_view text, size_t& at) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  int length = 0;
  int32_t point = 0;
  if (lead < 0x80) {
    ++at;
    return lead;
  }
  if ((lead & 0xE0) == 0xC0) {
    length = 2;
    point = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3;
    point = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4;
    point = lead & 0x07;
  } else {
    return -1;
  }
  // A sequence cut short by the end of the text is refused before its continuation bytes are read.
  if (at + size_t(length) > text.size()) return -1;
  for (int i = 1; i < length; ++i) {
    const unsigned char next = byte(at + size_t(i));
    if ((next & 0xC0) != 0x80) return -1;
    point = point << 6 | (next & 0x3F);
  }
  // Indexed by length: the smallest point that needs that many bytes. C0 80 decodes to 0, below
  // 0x80, and is refused as overlong; E2 82 AC decodes to 0x20AC, above 0x800, and passes.
  constexpr int32_t kShortest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (point < kShortest[length] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) return -1;
  at += size_t(length);
  return point;
}

bool Unprinted(int32_t c) {
  if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) return true;                        // C0 and C1 controls, DEL
  if (c == 0x061C || c == 0x200E || c == 0x200F) return true;                   // direction marks
  if (c >= 0x202A && c <= 0x202E) return true;                                  // embeddings and overrides
  if (c >= 0x2066 && c <= 0x2069) return true;                                  // isolates
  if ((c >= 0x200B && c <= 0x200D) || c == 0x2060 || c == 0xFEFF) return true;  // invisible joiners
  if (c == 0x2028 || c == 0x2029) return true;                                  // line and paragraph separators
  if ((c >= 0xE000 && c <= 0xF8FF) || c >= 0xF0000) return true;                // private use
  // The mask ignores the lowest bit and the plane, so it matches the last two points of each
  // plane, such as 0xFFFF and 0x1FFFE.
  if ((c & 0xFFFE) == 0xFFFE || (c >= 0xFDD0 && c <= 0xFDEF)) return true;      // noncharacters
  return false;
}

}  // namespace

std::optional<std::string> CheckPlayerName(std::string_view name, std::string& why) {
  while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
  while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
  if (name.empty()) {
    why = "the name is empty";
    return std::nullopt;
  }
  size_t characters = 0;
  for (size_t at = 0; at < name.size();) {
    const int32_t c = NextCodePoint(name, at);
    if (c < 0) {
      why = "the name is not valid UTF-8";
      return std::nullopt;
    }
    if (Unprinted(c)) {
      why = "the name holds a character that is not printed";
      return std::nullopt;
    }
    if (++characters > kMaxNameCharacters) {
      why = "the name is longer than " + std::to_string(kMaxNameCharacters) + " characters";
      return std::nullopt;
    }
  }
  return std::string(name);
}

}  // namespace board
