/*
 * Turns untrusted request text and bytes into checked values, with an empty optional for what does
 * not fit. The tape reader first has the submission's envelope parsed, then reads fixed offsets of
 * the tape inside it; it does not replay anything.
 */
#include "server/board/Requests.h"

#include <charconv>
#include <cstring>
#include <nlohmann/json.hpp>

#include "platform/social/GameSubmission.h"
#include "server/board/PlayerName.h"

namespace board {

std::optional<std::string> ParseNewPlayer(std::string_view body, std::string& why) {
  const auto json = nlohmann::json::parse(body, nullptr, false);
  // With exceptions turned off, a body that is not JSON parses to a discarded value, which is not
  // an object. The key must be tested before it is read, since indexing a const object by a
  // missing key is undefined.
  if (!json.is_object() || !json.contains("name") || !json["name"].is_string()) {
    why = "the body must be {\"name\": \"...\"}";
    return std::nullopt;
  }
  return CheckPlayerName(json["name"].get_ref<const std::string&>(), why);
}

std::optional<std::string> ParseBearer(std::string_view header) {
  constexpr std::string_view kScheme = "Bearer ";
  if (!header.starts_with(kScheme)) return std::nullopt;
  header.remove_prefix(kScheme.size());
  if (header.size() != 64) return std::nullopt;
  for (const char c : header) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return std::nullopt;
  }
  return std::string(header);
}

std::optional<int64_t> ParseLimit(std::string_view text) {
  if (text.empty()) return kDefaultListLimit;
  int64_t n = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
  // The end must be reached, so "10x" is refused; a number too large for 64 bits comes back as an
  // error.
  if (error != std::errc() || end != text.data() + text.size() || n < 1 || n > kMaxListLimit) return std::nullopt;
  return n;
}

std::optional<TapeHead> ReadTapeHead(std::string_view bytes, uint32_t maxFrames, std::string& why) {
  const auto game = platform::social::ReadGameSubmission(bytes, why);
  if (!game) return std::nullopt;
  // The game's input tape: "HKLTAPE" and a version digit, the seed (u64),
  // the first screen size (2 x u16) and the frame count (u32), little-endian.
  const std::string_view tape = game->tape;
  constexpr size_t kHead = 8 + 8 + 4 + 4;
  // The size is tested first, so the version digit and the reads below stay inside the tape.
  if (tape.size() < kHead || !tape.starts_with("HKLTAPE") || tape[7] < '2' || tape[7] > '9') {
    why = "the recorded game holds no input tape";
    return std::nullopt;
  }
  const auto read = [&](size_t at, size_t count) {
    uint64_t value = 0;
    // The lowest byte comes first: 10 27 00 00 reads as 0x2710, or 10000.
    for (size_t i = 0; i < count; ++i) value |= uint64_t(static_cast<unsigned char>(tape[at + i])) << (8 * i);
    return value;
  };
  // The seed starts at byte 8 and the frame count at byte 20; the screen size at 16 is skipped.
  TapeHead head{game->head.board, game->head.build, game->head.claimedScore, read(8, 8), uint32_t(read(20, 4))};
  if (head.frames == 0) {
    why = "the tape has no frames";
    return std::nullopt;
  }
  if (head.frames > maxFrames) {
    why = "the tape has " + std::to_string(head.frames) + " frames, more than the " + std::to_string(maxFrames) +
          " a board replays";
    return std::nullopt;
  }
  return head;
}

}  // namespace board
