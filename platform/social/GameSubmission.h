#pragma once
// A recorded game, as the board server takes it and the data folder keeps
// the last one: a head, then the input tape of that one game, from its first
// frame to the frame it ended in. The server replays the tape and compares
// what it reaches with the head.
//
// Head: "HKLGAME2", the claimed score (i64, little-endian, at
// kClaimedScoreOffset), the board id and the build id (each a u16 length,
// little-endian, then its bytes), then the game's start (a u32 length,
// little-endian, then its bytes: what the game needs to begin the replay in
// the state the game began in, in the game's own form); the tape's bytes
// follow to the end. Knows nothing of the start's or the tape's own form.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform::social {

struct GameSubmissionHead {
  int64_t claimedScore = 0;
  std::string board;
  std::string build;
};

struct GameSubmission {
  GameSubmissionHead head;
  std::string_view start;  // the game's start; this and the tape point into the bytes they were read from
  std::string_view tape;
};

inline constexpr std::string_view kGameSubmissionMagic = "HKLGAME2";
inline constexpr size_t kClaimedScoreOffset = 8;
// Ids are 1 to this many bytes, both ways.
inline constexpr size_t kMaxSubmissionIdBytes = 255;
// A game's start is at most this long, both ways.
inline constexpr size_t kMaxGameStartBytes = 1 << 16;

// The head of a submission with the game's start, for the tape's bytes to
// follow; empty when an id is empty or too long, or the start too long.
std::string WriteGameSubmissionHead(const GameSubmissionHead& head, std::string_view start = {});
// The head and the tape that follows it; nullopt with `why` set when the
// bytes are not a submission or are cut short. The start and the tape
// themselves are not checked.
std::optional<GameSubmission> ReadGameSubmission(std::string_view bytes, std::string& why);

}  // namespace platform::social
