#pragma once
// A game sent to the board server: a head, then the session's input tape
// up to the frame the game ended in. The server replays the tape and
// compares what it reaches with the head.
//
// Head: "HKLGAME1", the claimed score (i64, little-endian, at
// kClaimedScoreOffset), the board id and the build id (each a u16 length,
// little-endian, then its bytes); the tape's bytes follow to the end.
// Knows nothing of the tape's own form.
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
  std::string_view tape;  // points into the bytes it was read from
};

inline constexpr std::string_view kGameSubmissionMagic = "HKLGAME1";
inline constexpr size_t kClaimedScoreOffset = 8;
// Ids are 1 to this many bytes, both ways.
inline constexpr size_t kMaxSubmissionIdBytes = 255;

// The head of a submission, for the tape's bytes to follow; empty when an id is empty or too long.
std::string WriteGameSubmissionHead(const GameSubmissionHead& head);
// The head and the tape that follows it; nullopt with `why` set when the
// bytes are not a submission or are cut short. The tape itself is not checked.
std::optional<GameSubmission> ReadGameSubmission(std::string_view bytes, std::string& why);

}  // namespace platform::social
