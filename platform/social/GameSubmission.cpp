/*
 * Packs the head of a recorded game into bytes and parses such bytes back, field by field in the
 * same order. The writer checks the ids and the start before it writes, and returns an empty
 * string if one is out of range. The reader moves an offset through the bytes, checks that a field
 * is complete before taking it, and stops at the first problem with a reason.
 */
#include "platform/social/GameSubmission.h"

namespace platform::social {

namespace {

void PutLittleEndian(std::string& out, uint64_t value, size_t bytes) {
  // Lowest byte first: a length of 300 in two bytes becomes 0x2c, 0x01.
  for (size_t i = 0; i < bytes; ++i) out += char((value >> (8 * i)) & 0xff);
}

uint64_t GetLittleEndian(std::string_view in, size_t at, size_t bytes) {
  uint64_t value = 0;
  // Without the unsigned char cast, a byte of 0x80 or more would be sign-extended where char is
  // signed and set the higher bits of value.
  for (size_t i = 0; i < bytes; ++i) value |= uint64_t(static_cast<unsigned char>(in[at + i])) << (8 * i);
  return value;
}

}  // namespace

std::string WriteGameSubmissionHead(const GameSubmissionHead& head, std::string_view start) {
  for (const std::string* id : {&head.board, &head.build})
    if (id->empty() || id->size() > kMaxSubmissionIdBytes) return {};
  if (start.size() > kMaxGameStartBytes) return {};
  std::string out;

  out += kGameSubmissionMagic;
  // The cast keeps a negative score's bits, and the reader casts back: -1 travels as eight 0xff
  // bytes.
  PutLittleEndian(out, uint64_t(head.claimedScore), 8);
  for (const std::string* id : {&head.board, &head.build}) {
    PutLittleEndian(out, id->size(), 2);
    out += *id;
  }
  // Four bytes, because a start of the full 65536 bytes would not fit a two-byte length.
  PutLittleEndian(out, start.size(), 4);
  out += start;
  return out;
}

std::optional<GameSubmission> ReadGameSubmission(std::string_view bytes, std::string& why) {
  if (!bytes.starts_with(kGameSubmissionMagic)) {
    why = "not a recorded game";
    return std::nullopt;
  }
  size_t at = kClaimedScoreOffset;
  if (bytes.size() < at + 8) {
    why = "the recorded game is cut short (score)";
    return std::nullopt;
  }
  GameSubmission game;
  game.head.claimedScore = int64_t(GetLittleEndian(bytes, at, 8));
  at += 8;
  for (std::string* id : {&game.head.board, &game.head.build}) {
    const char* what = id == &game.head.board ? "board" : "build";
    const size_t length = bytes.size() >= at + 2 ? GetLittleEndian(bytes, at, 2) : 0;
    // The first test keeps the subtraction from wrapping; with 10 bytes left after the length
    // field, a length of 11 counts as cut short.
    if (bytes.size() < at + 2 || bytes.size() - at - 2 < length) {
      why = std::string("the recorded game is cut short (") + what + ")";
      return std::nullopt;
    }
    if (length == 0 || length > kMaxSubmissionIdBytes) {
      why = std::string("the recorded game's ") + what + " id is empty or too long";
      return std::nullopt;
    }
    id->assign(bytes.substr(at + 2, length));
    at += 2 + length;
  }
  const size_t startLength = bytes.size() >= at + 4 ? GetLittleEndian(bytes, at, 4) : 0;
  if (bytes.size() < at + 4 || bytes.size() - at - 4 < startLength) {
    why = "the recorded game is cut short (start)";
    return std::nullopt;
  }
  if (startLength > kMaxGameStartBytes) {
    why = "the recorded game's start is too long";
    return std::nullopt;
  }
  game.start = bytes.substr(at + 4, startLength);
  at += 4 + startLength;
  game.tape = bytes.substr(at);
  if (game.tape.empty()) {
    why = "the recorded game has no tape";
    return std::nullopt;
  }
  return game;
}

}  // namespace platform::social
